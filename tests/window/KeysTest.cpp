#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "WindowFixture.h"
#include "engine/ProgressTimer.h"
#include "model/Combo.h"
#include "model/Counter.h"
#include "screens/AchievementLayer.h"
#include "screens/GUILayer.h"
#include "screens/MenuLayer.h"
#include "screens/OptionLayer.h"
#include "screens/SettingsLayer.h"
#include "screens/StatisticsLayer.h"
#include "screens/UpgradeLayer.h"
#include "sound/SoundModel.h"

namespace {

using apptest::text;
using windowtest::WindowTest;

// The count goes through text(), so it is compared with strings such as "30" and not with numbers.
std::string taps() {
    return text(GameModel::getInstance()->getCounter()->getTouchNumbers());
}

// Climbs the parent links from the node, which itself counts as inside when it is the ancestor. A
// null node gives false.
bool inside(const engine::Node* node, const engine::Node* ancestor) {
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

// Esc backs out of every state by the button a player would press there.
TEST_F(WindowTest, EscapeBacksOutOfEachBoardTheWayItsButtonDoes) {
    open(960, 640);
    startGame();
    ASSERT_EQ(state(), GAME_STATE_PLAYING);
    keyAndFrame(SDLK_ESCAPE);
    EXPECT_EQ(state(), GAME_STATE_PAUSE_MENU);
    EXPECT_EQ(gameScene()->getAdCounter(), 1) << "pressed as the pause button, which counts toward ads";
    keyAndFrame(SDLK_ESCAPE);
    EXPECT_EQ(state(), GAME_STATE_PLAYING);

    // The posted event opens the board without a button, and the frame after it lets the board
    // show itself before Esc arrives.
    post(EVT_OPEN_UPGRADE_BOARD);
    frames(1);
    keyAndFrame(SDLK_ESCAPE);
    EXPECT_EQ(state(), GAME_STATE_PLAYING);

    const struct {
        int open;
        const char* name;
    } boards[] = {{EVT_OPEN_ACHIEVEMENT_BOARD, "achievements"},
                  {EVT_OPEN_STATISTICS_BOARD, "statistics"},
                  {EVT_OPEN_NUMBER_LEGEND, "number legend"},
                  {EVT_OPEN_OPTIONS, "options"}};
    // The first round starts from play and the later ones from the pause menu that the round
    // before ended in, so the pause event must also be harmless when the menu is already open.
    for (const auto& board : boards) {
        SCOPED_TRACE(board.name);
        post(EVT_OPEN_PAUSE_MENU);
        post(board.open);
        frames(1);
        keyAndFrame(SDLK_ESCAPE);
        EXPECT_EQ(state(), GAME_STATE_PAUSE_MENU)
            << "closing a board opened from the pause menu goes back there";
    }
    // Esc on the title screen has nothing to close.
    keyAndFrame(SDLK_ESCAPE);
    // The loop ended in the pause menu, so the press before this one resumed play and this one
    // pauses again.
    keyAndFrame(SDLK_ESCAPE);
    EXPECT_EQ(state(), GAME_STATE_PAUSE_MENU);
}

// Esc peels off one layer per press: first the pop-up with the board still open, then the board
// itself.
TEST_F(WindowTest, EscapeClosesTheUpgradePopUpBeforeTheBoard) {
    open(960, 640);
    startGame();
    post(EVT_OPEN_UPGRADE_BOARD);
    frames(2);
    UpgradeLayer* board = gameScene()->getUpgradeLayer();
    // Either button opens the pop-up. The hire button is taken while it is visible, and the
    // level-up button otherwise, since the click lands on whatever is at that spot.
    engine::MenuItem* hire =
        board->getHireButton()->isVisible() ? board->getHireButton() : board->getLevelUpButton();
    click(hire);
    frames(1);
    // Without a pop-up the first Esc would close the board, and the checks below would be about
    // something else.
    ASSERT_TRUE(board->isPopUpShown());
    keyAndFrame(SDLK_ESCAPE);
    EXPECT_FALSE(board->isPopUpShown());
    EXPECT_EQ(state(), GAME_STATE_UPGRADE_BOARD);
    keyAndFrame(SDLK_ESCAPE);
    EXPECT_EQ(state(), GAME_STATE_PLAYING);
}

TEST_F(WindowTest, SpaceAndEnterTapTheMachineOncePerPress) {
    open(960, 640);
    startGame();
    // The press is a whole touch, begun and ended inside the event handling, so the count can be
    // read without a frame.
    key(SDLK_SPACE);
    EXPECT_EQ(taps(), "1");
    EXPECT_NE(text(GameModel::getInstance()->getScore()), "0") << "the tap was paid";
    EXPECT_TRUE(engine::TouchDispatcher::getInstance()->getTouches().empty()) << "the touch ended";
    // The third argument marks the event as a repeat, which SDL sends while a key is held down.
    key(SDLK_SPACE, KMOD_NONE, true);
    EXPECT_EQ(taps(), "1") << "a held key is no auto-clicker";
    key(SDLK_RETURN);
    EXPECT_EQ(taps(), "2");
    frames(1);
    EXPECT_TRUE(gameScene()->isTouched()) << "a key tap clears the tutorial like any first touch";
    // Past the warm-up taps the combo climbs as it does under a finger.
    for (int i = 0; i < Combo::COMBO_WARM_UP_TAPS + 5; ++i) key(SDLK_SPACE);
    EXPECT_GT(GameModel::getInstance()->getCombo()->getCurrentCombo(), 0);
    // The 2 stands for the Space and Enter presses above; the repeat added nothing. With a warm-up
    // of 10 taps, for example, the total would be 2 + 10 + 5 = 17.
    const std::string tapped = std::to_string(2 + Combo::COMBO_WARM_UP_TAPS + 5);
    EXPECT_EQ(taps(), tapped);

    // Off the play area Space taps nothing.
    keyAndFrame(SDLK_ESCAPE);
    // The pause menu is open and nothing has been focused in it, so neither key has a button to
    // press or a machine to tap.
    key(SDLK_SPACE);
    key(SDLK_RETURN);
    frames(1);
    EXPECT_EQ(taps(), tapped);
}

TEST_F(WindowTest, SpaceTapsOnlyInPlayEvenRightAfterTheBoardThatClosed) {
    open(960, 640);
    startGame();
    keyAndFrame(SDLK_ESCAPE);
    ASSERT_EQ(state(), GAME_STATE_PAUSE_MENU);
    engine::KeyFocus* focus = engine::KeyFocus::getInstance();
    key(SDLK_TAB);
    ASSERT_EQ(focus->getFocused(), gameScene()->getMenuLayer()->getResumeButton());
    key(SDLK_SPACE);
    EXPECT_EQ(state(), GAME_STATE_PAUSE_MENU) << "Space presses no button";
    // Enter and three Spaces within one frame, before the menu hides itself.
    key(SDLK_RETURN);
    ASSERT_EQ(state(), GAME_STATE_PLAYING);
    for (int i = 0; i < 3; ++i) key(SDLK_SPACE);
    EXPECT_EQ(taps(), "3");
    EXPECT_EQ(text(GameModel::getInstance()->getScore()), "3");
}

TEST_F(WindowTest, KeyTapsRaiseTheComboExactlyAsClicksDo) {
    open(960, 640);
    startGame();
    const int count = Combo::COMBO_WARM_UP_TAPS + 12;
    float byKey = 0, byClick = 0;
    for (float* combo : {&byKey, &byClick}) {
        GameModel::getInstance()->setCombo(Combo::create());
        for (int i = 0; i < count; ++i) {
            if (combo == &byKey) {
                key(SDLK_SPACE);
            } else {
                click(gameScene()->getAtmFace());
            }
        }
        *combo = GameModel::getInstance()->getCombo()->getCurrentCombo();
    }
    EXPECT_GT(byKey, 0);
    EXPECT_FLOAT_EQ(byKey, byClick);
    EXPECT_EQ(taps(), std::to_string(2 * count));
}

TEST_F(WindowTest, CtrlQQuitsAsClosingTheWindowDoes) {
    open(960, 640);
    startGame();
    key(SDLK_q);
    frames(1);
    key(SDLK_q, KMOD_LCTRL);
    EXPECT_FALSE(platform_->runFrame());
}

TEST_F(WindowTest, TabAndArrowsMoveAVisibleFocusAndEnterPressesIt) {
    open(960, 640);
    startGame();
    keyAndFrame(SDLK_ESCAPE);
    ASSERT_EQ(state(), GAME_STATE_PAUSE_MENU);
    MenuLayer* pause = gameScene()->getMenuLayer();
    engine::KeyFocus* focus = engine::KeyFocus::getInstance();

    // With nothing focused yet, the first Tab has to pick a starting point. The moves that follow
    // depend on each other, so a step added here shifts the ones after it.
    key(SDLK_TAB);
    EXPECT_EQ(focus->getFocused(), pause->getResumeButton()) << "the top button first";
    key(SDLK_DOWN);
    EXPECT_EQ(focus->getFocused(), pause->getAchievementButton());
    key(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(focus->getFocused(), pause->getResumeButton());
    key(SDLK_UP);
    EXPECT_EQ(focus->getFocused(), pause->getResumeButton()) << "nothing above the top button";
    key(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_NE(focus->getFocused(), pause->getResumeButton()) << "Shift+Tab wraps to the last button";
    EXPECT_FALSE(inside(focus->getFocused(), gameScene()->getGuiLayer()))
        << "the HUD is switched off under the menu";
    // The focus is on the last button, so the first Tab wraps round to resume and the second goes
    // on to achievements.
    key(SDLK_TAB);
    key(SDLK_TAB);
    ASSERT_EQ(focus->getFocused(), pause->getAchievementButton());

    // The focus shows as a gold frame just outside the button.
    const std::string path = testenv::outputDir() + "keyboard-focus.png";
    // A picture left by an earlier run would load just as well, so it is removed to make sure the
    // one read below is new.
    std::filesystem::remove(path);
    platform_->requestScreenshot(path);
    frames(1);
    const engine::Rect box = engine::KeyFocus::worldBox(pause->getAchievementButton());
    // The sample lies 2.5 world units left of the button's left edge at half its height, which is
    // outside the button but within the frame drawn round it.
    const engine::Vec2 edge = windowPoint(engine::Vec2(box.getMinX() - 2.5f, box.getMidY()));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, so p[0] to p[2]
    // can be read as colours.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // Rows are stepped by pitch, since they may be padded, and pixels by 4 bytes. A point at (100,
    // 200) is read at 200 * pitch + 400.
    const uint8_t* p =
        static_cast<const uint8_t*>(rgba->pixels) + int(edge.y) * rgba->pitch + int(edge.x) * 4;
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 214);
    EXPECT_EQ(p[2], 0);
    SDL_FreeSurface(rgba);

    keyAndFrame(SDLK_RETURN);
    EXPECT_EQ(state(), GAME_STATE_ACHIEVEMENT_BOARD);
    EXPECT_EQ(focus->getFocused(), nullptr) << "the pressed button went out of reach with its menu";
}

// From the title screen to a staff member's level-up and back, with no mouse at all.
TEST_F(WindowTest, TheGameIsPlayableWithoutAMouse) {
    open(960, 640);
    engine::KeyFocus* focus = engine::KeyFocus::getInstance();
    // Presses Tab until the target has the focus and tells whether it got there. A target already
    // focused costs no press, and the limit turns one out of reach into a failure instead of an
    // endless loop.
    auto tabTo = [&](engine::Node* target) {
        for (int i = 0; i < 40 && focus->getFocused() != target; ++i) key(SDLK_TAB);
        return focus->getFocused() == target;
    };
    // Whichever of start and continue the title shows: the item under the middle of the row.
    frames(1);
    key(SDLK_TAB);
    // Picks the item whose middle is nearest to x = 480, half of the 960 wide scene. Of items
    // centred at 200, 470 and 800 the second wins with a distance of 10. On a tie the earlier one
    // stays.
    engine::Node* start = nullptr;
    for (engine::Node* item : focus->focusableItems())
        if (!start || std::abs(engine::KeyFocus::worldBox(item).getMidX() - 480) <
                          std::abs(engine::KeyFocus::worldBox(start).getMidX() - 480))
            start = item;
    ASSERT_TRUE(tabTo(start));
    keyAndFrame(SDLK_RETURN);
    frames(2);
    // gameScene() is null while another scene runs, so this guards the calls through it below.
    ASSERT_NE(gameScene(), nullptr);

    // No frames run between the presses; the count matches because each tap is finished before the
    // next key comes.
    for (int i = 0; i < 30; ++i) key(SDLK_SPACE);
    EXPECT_EQ(taps(), "30");

    ASSERT_TRUE(tabTo(gameScene()->getGuiLayer()->getCharacterButton()));
    keyAndFrame(SDLK_RETURN);
    ASSERT_EQ(state(), GAME_STATE_UPGRADE_BOARD);
    UpgradeLayer* board = gameScene()->getUpgradeLayer();
    engine::MenuItem* hire =
        board->getHireButton()->isVisible() ? board->getHireButton() : board->getLevelUpButton();
    ASSERT_TRUE(tabTo(hire));
    keyAndFrame(SDLK_RETURN);
    ASSERT_TRUE(board->isPopUpShown());
    // In the pop-up, Tab reaches its buttons and Enter on OK answers it.
    ASSERT_TRUE(tabTo(board->getOkButton()));
    keyAndFrame(SDLK_RETURN);
    EXPECT_FALSE(board->isPopUpShown());
    keyAndFrame(SDLK_ESCAPE);
    EXPECT_EQ(state(), GAME_STATE_PLAYING);
}

// The pictures of the boards answer the keyboard too: the avatar column, the pages of cards and
// the statistics tabs.
TEST_F(WindowTest, BoardPicturesAndPagesAnswerTheKeyboard) {
    open(960, 640);
    startGame();
    engine::KeyFocus* focus = engine::KeyFocus::getInstance();
    // The same walk as in the test above, with a higher limit for boards that hold more to step
    // through.
    auto tabTo = [&](engine::Node* target) {
        for (int i = 0; i < 60 && focus->getFocused() != target; ++i) key(SDLK_TAB);
        return focus->getFocused() == target;
    };

    post(EVT_OPEN_UPGRADE_BOARD);
    frames(2);
    UpgradeLayer* upgrade = gameScene()->getUpgradeLayer();
    // Avatars are looked up by the id of the one they stand for, the same id that getCurrentId()
    // reports after the press.
    auto* finger = upgrade->getAvatarDict()->getObjectForKey<engine::Node>(FINGER_ID);
    ASSERT_NE(finger, nullptr);
    ASSERT_TRUE(tabTo(finger)) << "the finger's avatar is in reach";
    keyAndFrame(SDLK_RETURN);
    frames(1);
    EXPECT_EQ(upgrade->getCurrentId(), FINGER_ID);
    ASSERT_GT(upgrade->getCardArray()->count(), 0u);
    auto* card = upgrade->getCardArray()->getObjectAtIndex<engine::Node>(0);
    ASSERT_TRUE(tabTo(card));
    platform_->requestScreenshot(testenv::outputDir() + "keyboard-focus-card.png");
    frames(1);
    keyAndFrame(SDLK_RETURN);
    // A card carries the id of its upgrade as its tag, which is how the selection is matched to
    // the card pressed.
    EXPECT_EQ(upgrade->getSelectedUpgrade(), card->getTag());
    // With a single page there is nothing to turn to, so the paging checks are left out.
    if (upgrade->getPageButton()->count() > 1) {
        keyAndFrame(SDLK_PAGEDOWN);
        // The page slides into place over several frames; sixty give it time to settle before the
        // page number is read.
        frames(60);
        EXPECT_EQ(upgrade->getCurrentPage(), 1) << "Page Down shows the finger's next cards";
        EXPECT_EQ(upgrade->getSelectedUpgrade(), card->getTag()) << "a flick is not a tap";
    }
    keyAndFrame(SDLK_ESCAPE);
    ASSERT_EQ(state(), GAME_STATE_PLAYING);

    post(EVT_OPEN_PAUSE_MENU);
    post(EVT_OPEN_ACHIEVEMENT_BOARD);
    frames(2);
    AchievementLayer* achievements = gameScene()->getAchievementLayer();
    ASSERT_EQ(achievements->getCurrentPage(), 0);
    keyAndFrame(SDLK_PAGEDOWN);
    frames(60);
    EXPECT_EQ(achievements->getCurrentPage(), 1);
    keyAndFrame(SDLK_PAGEUP);
    frames(60);
    EXPECT_EQ(achievements->getCurrentPage(), 0);
    const int before = achievements->getSelectedAchievement();
    // The focusable items mix cards with buttons. The buttons are MenuItems, so what is left after
    // leaving those out are the cards. They are collected after paging back, to get those of the
    // first page.
    std::vector<engine::Node*> cards;
    for (engine::Node* target : focus->focusableItems())
        if (!dynamic_cast<engine::MenuItem*>(target)) cards.push_back(target);
    ASSERT_GE(cards.size(), 2u) << "the page's cards are in reach";
    // The check below needs the selection to change, so the card pressed must differ from the one
    // selected at the start.
    ASSERT_TRUE(tabTo(cards[1]));
    keyAndFrame(SDLK_RETURN);
    EXPECT_NE(achievements->getSelectedAchievement(), before);
    keyAndFrame(SDLK_ESCAPE);
    ASSERT_EQ(state(), GAME_STATE_PAUSE_MENU);

    post(EVT_OPEN_STATISTICS_BOARD);
    frames(2);
    StatisticsLayer* statistics = gameScene()->getStatisticsLayer();
    ASSERT_TRUE(statistics->getGeneralLayer()->isVisible());
    auto* secondTab = statistics->getAvatarDict()->getObjectForKey<engine::Node>(1);
    ASSERT_NE(secondTab, nullptr);
    ASSERT_TRUE(tabTo(secondTab));
    keyAndFrame(SDLK_RETURN);
    EXPECT_FALSE(statistics->getGeneralLayer()->isVisible()) << "the staff tab is shown";
    keyAndFrame(SDLK_ESCAPE);
    ASSERT_EQ(state(), GAME_STATE_PAUSE_MENU);

    // The volume knobs: Left and Right drag the focused one, a tenth of its bar a press.
    post(EVT_OPEN_OPTIONS);
    frames(2);
    OptionLayer* options = gameScene()->getOptionLayer();
    const float effects = options->getSfxBar()->getPercentage();
    ASSERT_TRUE(tabTo(options->getSfxKnob()));
    keyAndFrame(SDLK_LEFT);
    keyAndFrame(SDLK_LEFT);
    // Two presses of a tenth each take 20 off a bar that counts in percent: from 70 it would go to
    // about 50. The margin allows for the knob's position being rounded.
    EXPECT_NEAR(options->getSfxBar()->getPercentage(), effects - 20, 1.5);
    EXPECT_EQ(focus->getFocused(), options->getSfxKnob()) << "the focus stays on the knob";
    // The model keeps the volume from 0 to 1 and the bar shows 0 to 100, hence the division.
    EXPECT_NEAR(SoundModel::getInstance()->getEffectsVolume(), options->getSfxBar()->getPercentage() / 100,
                1e-3);
    key(SDLK_TAB);
    EXPECT_EQ(focus->getFocused(), options->getBgmKnob()) << "Tab still moves on, to the music knob below";
}

// Focus inside a pop-up: it starts on OK, stays inside, and goes back where it was.
TEST_F(WindowTest, APopUpHoldsTheFocusFromTheMomentItOpens) {
    open(960, 640);
    startGame();
    engine::KeyFocus* focus = engine::KeyFocus::getInstance();
    auto tabTo = [&](engine::Node* target) {
        for (int i = 0; i < 40 && focus->getFocused() != target; ++i) key(SDLK_TAB);
        return focus->getFocused() == target;
    };
    post(EVT_OPEN_UPGRADE_BOARD);
    frames(2);
    UpgradeLayer* board = gameScene()->getUpgradeLayer();
    engine::MenuItem* hire =
        board->getHireButton()->isVisible() ? board->getHireButton() : board->getLevelUpButton();
    ASSERT_TRUE(tabTo(hire));
    keyAndFrame(SDLK_RETURN);
    ASSERT_TRUE(board->isPopUpShown());
    frames(1);
    EXPECT_EQ(focus->getFocused(), board->getOkButton()) << "framed on OK as it opens";
    for (int i = 0; i < 6; ++i) {
        key(SDLK_TAB);
        ASSERT_NE(focus->getFocused(), nullptr);
        EXPECT_TRUE(inside(focus->getFocused(), board->getOkButton()->getParent()->getParent()))
            << "nothing beneath the pop-up takes the focus";
    }
    keyAndFrame(SDLK_ESCAPE);
    ASSERT_FALSE(board->isPopUpShown());
    frames(1);
    EXPECT_EQ(focus->getFocused(), hire) << "back on the button that opened it";
    keyAndFrame(SDLK_ESCAPE);

    // The achievements board, opened from the pause menu by the keyboard and closed by Esc.
    keyAndFrame(SDLK_ESCAPE);
    ASSERT_EQ(state(), GAME_STATE_PAUSE_MENU);
    MenuLayer* pause = gameScene()->getMenuLayer();
    ASSERT_TRUE(tabTo(pause->getAchievementButton()));
    keyAndFrame(SDLK_RETURN);
    ASSERT_EQ(state(), GAME_STATE_ACHIEVEMENT_BOARD);
    frames(1);
    keyAndFrame(SDLK_ESCAPE);
    ASSERT_EQ(state(), GAME_STATE_PAUSE_MENU);
    frames(1);
    EXPECT_EQ(focus->getFocused(), pause->getAchievementButton());
}

TEST_F(WindowTest, TabReachesEveryStopOfTheBoardsInAnOrderThatReads) {
    open(960, 640);
    startGame();
    engine::KeyFocus* focus = engine::KeyFocus::getInstance();

    // The avatar column first, top to bottom, then the panel: never to and fro.
    post(EVT_OPEN_UPGRADE_BOARD);
    frames(2);
    UpgradeLayer* board = gameScene()->getUpgradeLayer();
    std::vector<bool> inColumn;
    for (engine::Node* item : focus->focusableItems())
        inColumn.push_back(inside(item, board->getAvatarScrollView()));
    ASSERT_GE(std::count(inColumn.begin(), inColumn.end(), true), 2);
    int switches = 0;
    for (size_t i = 1; i < inColumn.size(); ++i) switches += inColumn[i] != inColumn[i - 1];
    EXPECT_LE(switches, 2) << "the column is one run of stops";
    keyAndFrame(SDLK_ESCAPE);

    // The options board's Animation switch is a stop like its Reset button.
    post(EVT_OPEN_PAUSE_MENU);
    post(EVT_OPEN_OPTIONS);
    frames(2);
    OptionLayer* options = gameScene()->getOptionLayer();
    bool animationSwitch = false;
    for (engine::Node* item : focus->focusableItems())
        animationSwitch |= !dynamic_cast<engine::MenuItem*>(item) && item != options->getSfxKnob() &&
                           item != options->getBgmKnob() && inside(item, options->getBoard());
    EXPECT_TRUE(animationSwitch);

    // Esc closes the settings board like every other.
    post(EVT_OPEN_SETTINGS);
    frames(2);
    ASSERT_EQ(state(), GAME_STATE_SETTINGS);
    for (engine::Node* item : focus->focusableItems()) {
        const engine::Rect box = engine::KeyFocus::worldBox(item);
        EXPECT_TRUE(item->isVisible() && box.size.width > 0) << "every stop shows";
        EXPECT_FALSE(inside(item, options->getBoard())) << "nothing of the board beneath";
    }
    keyAndFrame(SDLK_ESCAPE);
    EXPECT_EQ(state(), GAME_STATE_OPTIONS);
}

}  // namespace
