#include <algorithm>
#include <string>

#include "ScreenFixture.h"
#include "data/AtmBonus.h"
#include "data/AtmInformation.h"
#include "engine/Array.h"
#include "engine/Label.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "model/GameListener.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "screens/GUILayer.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "screens/ScreenUtils.h"
#include "world/Face.h"

namespace {

using apptest::num;
using engine::TouchPhase;
using engine::Vec2;

class GameSceneTest : public screentest::ScreenTest {
protected:
    GameScene* showGame() {
        scene_ = GameScene::create();
        show(scene_);
        return scene_;
    }
    // Counts from the last clearing of the recorder, so a test that clears the events starts again
    // from zero.
    int count(int id) const {
        const auto ids = recorder_->ids();
        return int(std::count(ids.begin(), ids.end(), id));
    }
    // Amounts are recognised by their leading plus sign. The pointers are not owned and the labels
    // leave after a while, so the list has to be fetched again after time has been stepped.
    std::vector<engine::Label*> amountLabels() {
        std::vector<engine::Label*> out;
        for (engine::Node* child : scene_->getMachineLayer()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                if (label->getString().rfind("+", 0) == 0) out.push_back(label);
        return out;
    }
    // Taps around the machine's feet (machine-layer points) and checks which of them hit.
    void expectHitBox() {
        Face* face = scene_->getAtmFace();
        ASSERT_NE(face, nullptr);
        const Vec2 foot = face->getPosition();
        // The box is centred on the feet, not on the picture, and is 150 taller than the face. A
        // face 250 tall gives (250 + 150) / 2 = 200 above and below the feet, so its top 50 cannot
        // be hit.
        const float halfHeight = (face->getContentSize().height + 150) / 2;
        const float halfWidth = face->getContentSize().width / 2;
        const struct {
            Vec2 at;
            bool hit;
        } cases[] = {
            {foot, true},
            {foot + Vec2(0, -halfHeight + 2), true},  // below the feet, still in the box
            {foot + Vec2(0, halfHeight - 2), true},
            {foot + Vec2(0, halfHeight + 5), false},  // the top of a tall face is out of it
            {foot + Vec2(halfWidth - 2, 0), true},
            {foot + Vec2(halfWidth + 5, 0), false},
            {foot + Vec2(-halfWidth - 5, 0), false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
            // Hits of earlier cases stay in the recorder, so each case looks at the difference its
            // own tap makes.
            const int before = count(EVT_HIT_ATM);
            // The cases are in machine-layer points. The tap adds the offset that the scene takes
            // off again, so on a wide screen a scene that skipped this step would miss the box
            // sideways.
            tap(c.at + model_->getVectorMove());
            EXPECT_EQ(count(EVT_HIT_ATM) - before, c.hit ? 1 : 0);
        }
    }

    // Faces called "main" at a z of the machine layer: hit effects lie at 3, coins at 4.
    int childrenAtZ(int z) const {
        int n = 0;
        // The condition is a bool added as 0 or 1. Asking for the name as well as the z keeps
        // other children at the same depth out of the count.
        for (engine::Node* child : scene_->getMachineLayer()->getChildren())
            n += child->getLocalZOrder() == z && child->getName() == "main";
        return n;
    }

    // Does not own the scene and is null until showGame has run, so the helpers that read it must
    // not be called earlier.
    GameScene* scene_ = nullptr;
};

// On a wide screen the design area sits in the middle: touches are moved back by the offset.
class WideGameSceneTest : public GameSceneTest {
protected:
    engine::Size frameSize() const override { return engine::Size(1136, 640); }
};

Face* firstFace(Obj* obj) {
    return obj->getFaces()->getObjectAtIndex<Face>(0);
}

TEST_F(GameSceneTest, MachineStandsOnItsFeetWithTheStaffAroundIt) {
    showGame();
    Face* face = scene_->getAtmFace();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getParent(), scene_->getMachineLayer());
    // The anchor is the middle of the lower edge, so the position is the point where the machine
    // stands. The hit-box helper depends on this when it takes the position as the foot.
    EXPECT_EQ(face->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(face->getPosition(), Vec2(480, 20));
    EXPECT_GT(face->getContentSize().height, 0);

    // The staff are spread over three layers. Characters 0 and 3 share the machine's layer, so
    // between these two it is the z order, compared below, that decides who stands in front.
    const struct {
        int id;
        engine::Node* layer;
    } places[] = {{7, scene_->getBackObjectLayer()},
                  {8, scene_->getFrontObjectLayer()},
                  {0, scene_->getMachineLayer()},
                  {3, scene_->getMachineLayer()}};
    for (const auto& p : places) {
        Character* character = model_->getCharacter(p.id);
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(firstFace(character)->getParent(), p.layer) << p.id;
    }
    EXPECT_GT(firstFace(model_->getCharacter(0))->getLocalZOrder(),
              firstFace(model_->getCharacter(3))->getLocalZOrder());
}

TEST_F(GameSceneTest, HitBoxReachesBelowTheFeetButNotAboveHalfTheHeightPlus150) {
    showGame();
    expectHitBox();
}

TEST_F(WideGameSceneTest, TouchesAreTakenBackToDesignPointsOnAWideScreen) {
    // Without an offset this test would repeat the plain one and show nothing about the
    // conversion.
    ASSERT_GT(model_->getVectorMove().x, 0);
    showGame();
    expectHitBox();
    EXPECT_TRUE(screenshot("game-scene-wide.png"));
}

TEST_F(GameSceneTest, AHitPaysSquashesTheMachineAndShowsTheAmount) {
    model_->getFinger()->setUpgradeLevel(1);  // a finger with a hit effect
    showGame();
    const Vec2 machine = scene_->getAtmFace()->getPosition() + Vec2(0, 40);
    // Began and ended are sent separately because the squash lasts only while the finger is down:
    // the scale is 0.95 now and must be back at 1 after the release.
    engine::TouchDispatcher::getInstance()->dispatchTouch(TouchPhase::BEGAN, 0, machine);
    EXPECT_FLOAT_EQ(scene_->getAtmFace()->getScale(), 0.95f);
    // Comparing whole vectors fixes the order too, the hit before its effect, and rules out
    // further events.
    EXPECT_EQ(recorder_->ids(), (std::vector<int>{EVT_HIT_ATM, EVT_HIT_EFFECT}));
    EXPECT_GT(model_->getCounter()->getTotalMoney()->compare(num("0")), 0);
    ASSERT_EQ(amountLabels().size(), 1u);
    EXPECT_EQ(amountLabels()[0]->getColor(), engine::Color3B(91, 255, 0));

    EXPECT_EQ(childrenAtZ(3), 1) << "the hit effect";
    EXPECT_GE(childrenAtZ(4), 1) << "the coin";

    engine::TouchDispatcher::getInstance()->dispatchTouch(TouchPhase::ENDED, 0, machine);
    EXPECT_FLOAT_EQ(scene_->getAtmFace()->getScale(), 1.0f);
    step(0.1f);
    EXPECT_EQ(childrenAtZ(3), 1);
    // The effect was still there at 0.1 s; three steps of 0.25 s bring the time to 0.85 s, well
    // past its 0.3 s.
    step(0.25f, 3);
    EXPECT_EQ(childrenAtZ(3), 0) << "the hit effect lasts 0.3 s";
    // The amount rises, fades and goes after 2.5 s; the coin times out and leaves after 5 s.
    step(0.5f, 6);
    EXPECT_TRUE(amountLabels().empty());
    // The amount was checked at 3.85 s, past its 2.5 s. Six more half seconds make 6.85 s, past
    // the 5 s of the coin.
    step(0.5f, 6);
    EXPECT_EQ(childrenAtZ(4), 0);
}

// Amounts that have gone are used again for later ones: a later amount still starts opaque, at
// the start, with its own text, and looks like the first.
TEST_F(GameSceneTest, ALaterAmountStartsAfreshWithItsOwnText) {
    showGame();
    const Vec2 machine = scene_->getAtmFace()->getPosition() + Vec2(0, 40);
    // Hides the fixture's tap inside this test. It touches the same point each time, so the start
    // positions of the amounts can be compared.
    auto tap = [&] {
        engine::TouchDispatcher::getInstance()->dispatchTouch(TouchPhase::BEGAN, 0, machine);
        engine::TouchDispatcher::getInstance()->dispatchTouch(TouchPhase::ENDED, 0, machine);
    };
    tap();
    ASSERT_EQ(amountLabels().size(), 1u);
    const engine::Label* first = amountLabels()[0];
    // Position, text and box are copied now, because the label behind the pointer may be gone or
    // in use for another amount once time has passed.
    const Vec2 start = first->getPosition();
    const std::string firstText = first->getString();
    const engine::Size box = first->getDimensions();
    step(0.5f, 6);
    ASSERT_TRUE(amountLabels().empty());

    // A long amount follows the first and a very short one follows that, so a label that is used
    // again has to cope with its text growing and shrinking.
    for (const char* dpt : {"123456789", "5"}) {
        model_->getFinger()->setDpt(num(dpt));
        tap();
        ASSERT_EQ(amountLabels().size(), 1u) << dpt;
        const engine::Label* later = amountLabels()[0];
        EXPECT_EQ(later->getString(), "+" + Utils::displayText(num(dpt))) << dpt;
        EXPECT_NE(later->getString(), firstText) << dpt;
        EXPECT_EQ(later->getOpacity(), 255) << dpt;
        EXPECT_TRUE(later->getPosition().equals(start, 0.01f)) << dpt;
        EXPECT_EQ(later->getColor(), engine::Color3B(91, 255, 0));
        EXPECT_EQ(later->getDimensions().width, box.width);
        step(0.5f, 6);
        EXPECT_TRUE(amountLabels().empty());
    }
}

TEST_F(GameSceneTest, ABoughtMachineBonusChangesTheMachinesPicture) {
    showGame();
    engine::SpriteFrame* before = scene_->getAtmFace()->getSpriteFrame();
    // The bonus at index 1 is read below, so the data must hold at least two.
    ASSERT_GE(model_->getAtmInformation()->getBonusInfo()->count(), 2u);
    model_->getAtm()->setBonusLevel(1);
    // The event carries no level, so the model must already hold the new one when it is fired.
    model_->fireUpgradeAtmFace();
    const std::string expected =
        model_->getAtmInformation()->getBonusInfo()->getObjectAtIndex<AtmBonus>(1)->getBonusFace();
    // The comparison after this one would also hold for an unchanged machine if both levels had
    // the same picture, so the change is checked by itself.
    EXPECT_NE(scene_->getAtmFace()->getSpriteFrame(), before);
    EXPECT_EQ(scene_->getAtmFace()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(expected));
}

TEST_F(GameSceneTest, TwoFingersOnTheMachineInOneBatchAreTwoHits) {
    showGame();
    const Vec2 machine = scene_->getAtmFace()->getPosition() + Vec2(0, 40);
    // Both touches arrive in a single call, with ids 0 and 1. A handler that looked at just the
    // first touch of a batch would report one hit here.
    engine::TouchDispatcher::getInstance()->dispatchTouches(TouchPhase::BEGAN,
                                                            {{0, machine}, {1, machine + Vec2(5, 5)}});
    EXPECT_EQ(count(EVT_HIT_ATM), 2);
    EXPECT_EQ(count(EVT_HIT_EFFECT), 2);
}

TEST_F(GameSceneTest, TouchesWhileABoardIsOpenEarnNothingButEndTheTutorial) {
    model_->setSavedGame(false);
    showGame();
    step(0);
    EXPECT_TRUE(scene_->getTutorialLayer()->isVisible());
    EXPECT_TRUE(scene_->getDimLayer()->isVisible());

    model_->setGameState(GAME_STATE_UPGRADE_BOARD);
    const Vec2 machine = scene_->getAtmFace()->getPosition() + Vec2(0, 40);
    // The board keeps this touch from being a hit, but it still counts as the first touch, so the
    // tutorial must be gone after the next step.
    engine::TouchDispatcher::getInstance()->dispatchTouch(TouchPhase::BEGAN, 0, machine);
    EXPECT_EQ(count(EVT_HIT_ATM), 0);
    EXPECT_FLOAT_EQ(scene_->getAtmFace()->getScale(), 1.0f);
    step(0);
    EXPECT_FALSE(scene_->getTutorialLayer()->isVisible());
    EXPECT_FALSE(scene_->getDimLayer()->isVisible());
}

// The hint lies over the play field only: a board opened before the first touch (from the keys,
// or kept open while the screens are made again in another language) is not covered by it.
TEST_F(GameSceneTest, TheFirstTimeHintGivesWayToAnOpenBoardUntilItCloses) {
    model_->setSavedGame(false);
    showGame();
    for (int state : {GAME_STATE_PAUSE_MENU, GAME_STATE_UPGRADE_BOARD}) {
        model_->setGameState(state);
        step(0);
        EXPECT_FALSE(scene_->getTutorialLayer()->isVisible()) << state;
        EXPECT_FALSE(scene_->getDimLayer()->isVisible()) << state;
        model_->setGameState(GAME_STATE_PLAYING);
        step(0);
        EXPECT_TRUE(scene_->getTutorialLayer()->isVisible()) << state;
        EXPECT_TRUE(scene_->getDimLayer()->isVisible()) << state;
    }
}

TEST_F(GameSceneTest, NothingBeneathAnOpenBoardReactsNoticeCloseButtonsIncluded) {
    model_->setSavedGame(true);
    showGame();
    model_->fireShowAchievementNoti(0);
    step(0);
    engine::Array* notices = scene_->getGuiLayer()->getNotiBoards();
    ASSERT_EQ(notices->count(), 1u);
    auto* notice = notices->getObjectAtIndex<engine::Node>(0);
    engine::Node* close = nullptr;
    for (engine::Node* child : notice->getChildren())
        if (engine::Node* button = child->getChildByTag(3)) close = button;
    ASSERT_NE(close, nullptr);
    for (int state : {GAME_STATE_PAUSE_MENU, GAME_STATE_UPGRADE_BOARD, GAME_STATE_ACHIEVEMENT_BOARD,
                      GAME_STATE_STATISTICS_BOARD, GAME_STATE_NUMBER_LEGEND, GAME_STATE_OPTIONS}) {
        SCOPED_TRACE(state);
        model_->setGameState(state);
        // The HUD switches its buttons while stepping; without this the taps would meet it still
        // set up for the state before.
        step(0);
        tapNode(close);
        tapNode(scene_->getGuiLayer()->getPauseButton());
        EXPECT_EQ(notices->count(), 1u);
        EXPECT_EQ(model_->getGameState(), state);
    }
    // Back in play (the achievement pop-up the taps above opened stays with its closed board).
    model_->setGameState(GAME_STATE_PLAYING);
    step(0);
    // The same tap that did nothing under the boards now closes the notice, which shows that it
    // was the open board that stopped it and not a wrong tap point.
    tapNode(close);
    EXPECT_EQ(notices->count(), 0u);
}

TEST_F(GameSceneTest, TheTutorialDimsThePlayFieldUntilTheFirstTouch) {
    model_->setSavedGame(false);
    showGame();
    render::SoftwareTarget target(960, 640);
    ASSERT_TRUE(target.ok());
    engine::Director::getInstance()->setRenderer(&target.renderer());
    // A spot of the background at the left edge, away from the tutorial picture and the HUD.
    auto brightness = [&] {
        const engine::Color4B c = target.pixel(10, 400);
        // The sum of the three colour channels runs from 0 to 765 and serves as a simple measure
        // of brightness.
        return c.r + c.g + c.b;
    };
    // The step has to come before each reading, since the target holds the picture of the last
    // frame drawn.
    step(0);
    const int dimmed = brightness();
    tap(Vec2(10, 240));
    step(0);
    const int clear = brightness();
    // The target is local to this test, so the director must let go of its renderer before the
    // target is destroyed.
    engine::Director::getInstance()->setRenderer(nullptr);
    // The margin of 30 keeps a tiny difference between two frames from passing as the dimming
    // being lifted.
    EXPECT_GT(clear, dimmed + 30);
}

TEST_F(GameSceneTest, AFirstTouchOnAHudButtonEndsTheTutorialToo) {
    model_->setSavedGame(false);
    showGame();
    step(0);
    ASSERT_NE(scene_->getGuiLayer(), nullptr);
    tapNode(scene_->getGuiLayer()->getCharacterButton());
    // The touch does both jobs: it ends the tutorial and still reaches the button, which opens its
    // board.
    EXPECT_EQ(model_->getGameState(), GAME_STATE_UPGRADE_BOARD);
    step(0);
    EXPECT_FALSE(scene_->getTutorialLayer()->isVisible());
}

TEST_F(GameSceneTest, WithASaveTheTutorialNeverShows) {
    model_->setSavedGame(true);
    showGame();
    step(0);
    EXPECT_FALSE(scene_->getTutorialLayer()->isVisible());
    EXPECT_FALSE(scene_->getDimLayer()->isVisible());
}

TEST_F(GameSceneTest, EveryFourthCountedPressShowsAFullScreenAd) {
    showGame();
    GUILayer* hud = scene_->getGuiLayer();
    ASSERT_NE(hud, nullptr);
    // Calls made while the scene was being built are thrown away, so that the count covers the
    // presses below.
    host_->clearCalls();
    auto ads = [&] {
        return std::count(host_->calls().begin(), host_->calls().end(), "openURL :setFullAdVisible:");
    };

    model_->setGameState(GAME_STATE_PLAYING);
    // Calling the handler directly goes round the touch path and the button's enabled flag, which
    // is what makes a press outside play possible two lines further on.
    scene_->onButtonClick(hud->getPauseButton());  // 1, opens the pause menu
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PAUSE_MENU);
    scene_->onButtonClick(hud->getPauseButton());      // not counted outside play
    // The state is still the pause menu. Unlike the pause button, this one is counted there as
    // well.
    scene_->onButtonClick(hud->getCharacterButton());  // 2
    model_->setGameState(GAME_STATE_PLAYING);
    scene_->onButtonClick(hud->getPauseButton());  // 3
    EXPECT_EQ(ads(), 0);
    scene_->onButtonClick(hud->getCharacterButton());  // 4
    EXPECT_EQ(ads(), 1);
    // The counter starts over with the ad, so the next one is again four counted presses away.
    EXPECT_EQ(scene_->getAdCounter(), 0);
    // Five presses were made and four had an effect, two on each button; the pause press outside
    // play leaves no event either.
    EXPECT_EQ(count(EVT_OPEN_PAUSE_MENU), 2);
    EXPECT_EQ(count(EVT_OPEN_UPGRADE_BOARD), 2);
    EXPECT_EQ(
        std::count(analytics_->calls().begin(), analytics_->calls().end(), "logEvent Show Upgrade Table"), 2);
}

TEST_F(GameSceneTest, PauseMenuButtonsOpenTheirBoards) {
    showGame();
    MenuLayer* menu = scene_->getMenuLayer();
    ASSERT_NE(menu, nullptr);
    const struct {
        engine::MenuItem* button;
        int event;
        int state;
        const char* logged;
    } cases[] = {
        {menu->getResumeButton(), EVT_RESUME_PLAY, GAME_STATE_PLAYING, nullptr},
        {menu->getAchievementButton(), EVT_OPEN_ACHIEVEMENT_BOARD, GAME_STATE_ACHIEVEMENT_BOARD,
         "logEvent Show Achievement Table"},
        {menu->getStatButton(), EVT_OPEN_STATISTICS_BOARD, GAME_STATE_STATISTICS_BOARD,
         "logEvent Show Statistics Table"},
        {menu->getOptionButton(), EVT_OPEN_OPTIONS, GAME_STATE_OPTIONS, nullptr},
        {menu->getConversionButton(), EVT_OPEN_NUMBER_LEGEND, GAME_STATE_NUMBER_LEGEND, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // The tap of the case before has left the pause menu, so each case has to go back to it.
        model_->setGameState(GAME_STATE_PAUSE_MENU);
        step(0);  // the menu shows itself
        // Cleared after the step and just before the tap, so that what is compared below comes
        // from the tap alone.
        recorder_->events.clear();
        analytics_->clearCalls();
        tapNode(c.button);
        EXPECT_EQ(recorder_->ids(), std::vector<int>{c.event});
        EXPECT_EQ(model_->getGameState(), c.state);
        // A null entry means that the analytics calls are not looked at, not that there must be
        // none.
        if (c.logged) {
            EXPECT_EQ(analytics_->calls(), std::vector<std::string>{c.logged});
        }
    }
}

TEST_F(GameSceneTest, StaffNotHiredAreInvisibleWhilePlaying) {
    showGame();
    Character* hired = model_->getCharacter(0);
    Character* notHired = model_->getCharacter(3);
    hired->setLevel(1);
    notHired->setLevel(0);
    model_->setGameState(GAME_STATE_PLAYING);
    step(0);
    EXPECT_EQ(firstFace(hired)->getOpacity(), 255);
    // A level of 0 means not hired. The face stays in the scene and is hidden by its opacity, not
    // by being removed.
    EXPECT_EQ(firstFace(notHired)->getOpacity(), 0);

    // Outside play the opacities stay as they were.
    model_->setGameState(GAME_STATE_PAUSE_MENU);
    notHired->setLevel(2);
    step(0);
    // At level 2 the character would have become visible if the opacities were refreshed in the
    // pause menu too.
    EXPECT_EQ(firstFace(notHired)->getOpacity(), 0);
}

TEST_F(GameSceneTest, AmountsOfDifferentPayersStartAtDifferentHeights) {
    showGame();
    scene_->processPointFly(num("12"), 0);
    scene_->processPointFly(num("12"), 8);
    const auto labels = amountLabels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->getString(), "+12");
    // Only the distance between payers 0 and 8 is fixed here, not the height at which either
    // amount starts.
    EXPECT_FLOAT_EQ(labels[1]->getPosition().y - labels[0]->getPosition().y, 200);
    EXPECT_FLOAT_EQ(labels[0]->getPosition().x, scene_->getAtmFace()->getPosition().x - 30);
}

TEST_F(GameSceneTest, ScreenshotOfThePlayField) {
    model_->setSavedGame(true);
    // Characters 0 and 8 stand in the machine layer and the front layer, so hired staff from both
    // are in the picture.
    model_->getCharacter(0)->setLevel(1);
    model_->getCharacter(8)->setLevel(1);
    showGame();
    step(1.0f / 60, 5);
    tap(scene_->getAtmFace()->getPosition() + Vec2(0, 40));
    // Three frames are 0.05 s, so the amount is still on its way up when the picture is taken.
    step(1.0f / 60, 3);
    EXPECT_TRUE(screenshot("game-scene.png"));
}

}  // namespace

namespace {

TEST_F(GameSceneTest, ASceneThatIsGoneHearsNoMoreNewsFromTheModel) {
    engine::Array* listeners = model_->getListeners();
    const size_t before = listeners->count();
    // This reference keeps one record alive after the scene is gone, so that its handler can be
    // looked at once it has left the model's list.
    engine::RefPtr<GameListener> record;
    {
        engine::ScopedAutoreleasePool pool;
        GameScene::create();
        // Starting at the old count limits the search to records added by this scene; the last one
        // found is kept.
        for (size_t i = before; i < listeners->count(); ++i)
            if (auto* l = listeners->getObjectAtIndex<GameListener>(i)) record = l;
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->getHandlerObj(), nullptr);
    }
    EXPECT_EQ(listeners->count(), before) << "its records and its boards' leave with it";
    EXPECT_EQ(record->getHandlerObj(), nullptr) << "and call nobody, even while someone still holds it";
    // A paid hit throws a coin and tells the listeners; nobody is left to show it.
    model_->createCoins(num("5"), FINGER_ID);
}

}  // namespace
