// Every screen in each of its states, in every language at the window sizes players use: every text shown
// lies inside its panel and inside the visible area, no two texts touch, and every button can be reached.
// Screenshots of each go to the test output folder (layout/) for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "data/AbstractAchievement.h"
#include "data/FileStore.h"
#include "data/SaveCodec.h"
#include "data/SaveReport.h"
#include "data/Settings.h"
#include "data/Snapshots.h"
#include "engine/Array.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextLayout.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "screens/AchievementLayer.h"
#include "screens/BestBuyHint.h"
#include "screens/GUILayer.h"
#include "screens/GameScene.h"
#include "screens/HistoryPanel.h"
#include "screens/HomeScene.h"
#include "screens/KeysLayer.h"
#include "screens/LanguageArtCheck.h"
#include "screens/RestoreLayer.h"
#include "screens/SaveNotice.h"
#include "screens/ScreenFixture.h"
#include "screens/SettingsLayer.h"
#include "screens/StatisticsLayer.h"
#include "screens/UpgradeLayer.h"
#include "text/FontFallback.h"
#include "text/Translations.h"

using apptest::num;
using engine::Label;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// Points a text may stray over an edge before it counts (anti-aliased glyph edges).
constexpr float SLACK = 1.0f;

// Names a node for a failure message as a path from the outermost ancestor down to the node, with
// labels given by the first 40 bytes of their text. The climb stops once the path passes 160
// characters, so a deep node loses its far ancestors, not its own name.
std::string describe(const Node* node) {
    std::string path;
    for (const Node* n = node; n; n = n->getParent()) {
        std::string name = typeid(*n).name();
        if (auto* label = dynamic_cast<const Label*>(n))
            name = "\"" + label->getString().substr(0, 40) + "\"";
        path = name + (path.empty() ? "" : "/" + path);
        if (path.size() > 160) break;
    }
    return path;
}

// A node shows only when it and every ancestor are visible; a null node counts as shown because
// the loop has nothing to refuse.
bool shownInTree(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Boxes that are apart or merely touch give an empty Rect: 0 to 10 against 10 to 15 has x0 = x1 =
// 10. Callers test the size, so a negative one must not come out.
Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Each side is let off by SLACK on its own: ink starting at -0.8 still lies inside a box starting
// at 0, ink starting at -1.5 does not.
bool contains(const Rect& outer, const Rect& inner) {
    return inner.getMinX() >= outer.getMinX() - SLACK && inner.getMaxX() <= outer.getMaxX() + SLACK &&
           inner.getMinY() >= outer.getMinY() - SLACK && inner.getMaxY() <= outer.getMaxY() + SLACK;
}

std::string rectText(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f,%.0f %.0fx%.0f)", r.getMinX(), r.getMinY(), r.size.width,
                  r.size.height);
    return text;
}

// The world rectangle the label's ink can cover: each drawn line from its left to its width, as
// high as the font's line, kept within the label's own box (lines beyond a fixed box are cut).
Rect inkBox(Label* label) {
    const engine::TextLayout& layout = label->getLayout();
    const Size box = label->getContentSize();
    // Line tops count downwards from the top of the box, so the highest line has the smallest top.
    // The limits start inside out for the first drawn line to replace.
    float x0 = 1e9f, x1 = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const auto& line : layout.getLines()) {
        if (line.segments.empty()) continue;
        x0 = std::min(x0, line.segments.front().x);
        x1 = std::max(x1, line.segments.front().x + line.width);
        top = std::min(top, line.top);
        bottom = std::max(bottom, line.top + layout.getLineHeight());
    }
    if (x1 <= x0) return Rect();
    const int outline = label->getStyle().outlineSize;
    // Turns the layout's downward y into the node's upward y, widened by the outline on all sides.
    // In a box 40 high, a line with top 5, height 20 and outline 2 has bottom 25 and covers 13 to
    // 37.
    Rect local(x0 - outline, box.height - bottom - outline, x1 - x0 + 2 * outline,
               bottom - top + 2 * outline);
    local = intersection(local, Rect(Vec2::ZERO, box));
    return label->getNodeToWorldTransform().apply(local);
}

// The pointer is borrowed from the scene tree and is good only while that tree stands; ink is in
// world points, already cut to the scroll views around the label.
struct Found {
    Label* label;
    Rect ink;
};

// Everything shown of the tree, under the front-most modal node when one shows.
struct Shown {
    std::vector<Found> labels;
    std::vector<engine::MenuItem*> buttons;
};

// Walks the tree in depth, with views holding the scroll views that enclose the current node. A
// hidden or fully transparent node ends its branch, children included. Returning before the push
// keeps pushes and pops paired, so a view never cuts its siblings.
void collect(Node* node, Shown& out, std::vector<engine::ScrollView*>& views) {
    if (!node->isVisible() || node->getDisplayedOpacity() == 0) return;
    auto* view = dynamic_cast<engine::ScrollView*>(node);
    if (view) views.push_back(view);
    if (auto* label = dynamic_cast<Label*>(node); label && !label->getString().empty()) {
        Rect ink = inkBox(label);
        // Only the part inside every enclosing view counts, so a row scrolled halfway out is
        // judged by what is left, and one scrolled out entirely is dropped.
        for (engine::ScrollView* v : views) ink = intersection(ink, v->getViewRect());
        if (ink.size.width > 0 && ink.size.height > 0) out.labels.push_back({label, ink});
    }
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        bool inView = true;
        for (engine::ScrollView* v : views) inView = inView && v->isNodeVisible(item);
        if (inView) out.buttons.push_back(item);
    }
    for (Node* child : node->getChildren()) collect(child, out, views);
    if (view) views.pop_back();
}

// Finds the visible modal node in front: a modal child beats its parent, and a later sibling beats
// an earlier one, since each hit overwrites the last. A modal board with a modal popup inside
// yields the popup. Null means that no modal node shows.
Node* frontModal(Node* node) {
    if (!node->isVisible()) return nullptr;
    Node* found = node->isModal() ? node : nullptr;
    for (Node* child : node->getChildren())
        if (Node* inner = frontModal(child)) found = inner;
    return found;
}

// The panel a label sits on: the nearest picture that holds it.
const engine::Sprite* panelOf(const Label* label) {
    // Starts at the parent and climbs. Labels are ruled out even if they pass as sprites, and a
    // sprite without width is passed over, having no area to hold a text.
    for (const Node* n = label->getParent(); n; n = n->getParent())
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(n); sprite && !dynamic_cast<const Label*>(n))
            if (sprite->getContentSize().width > 0) return sprite;
    return nullptr;
}

// The boxes drawn inside board pictures, in the picture's own points: a text that starts in one
// of them stays in it (the upgrade board's picture is the achievement board's too).
struct InnerBoxes {
    const char* frame;
    std::vector<Rect> boxes;
};
const InnerBoxes INNER_BOXES[] = {
    {"GUI-BG.png", {Rect(150, 438, 346, 116), Rect(36, 46, 392, 360), Rect(470, 178, 372, 206)}},
};

// Returns the first breach found, or an empty string when the panel shows another picture, the
// text's middle lies in no box, or the text stays inside.
std::string innerBoxProblem(const Label* label, const Rect& ink, const engine::Sprite* panel) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(panel);
    for (const auto& inner : INNER_BOXES) {
        if (!sprite->isFrameDisplayed(
                engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(inner.frame)))
            continue;
        const engine::AffineTransform toWorld = panel->getNodeToWorldTransform();
        for (const Rect& local : inner.boxes) {
            const Rect box = toWorld.apply(local);
            // The middle of the ink decides which box the text belongs to. With the board unscaled
            // at 0,0, the first box runs from x 150 to 496; ink from 400 to 510 at a height inside
            // it has its middle at 455, so it belongs there, and 510 is beyond 496 + 1: a problem.
            if (box.containsPoint(Vec2(ink.getMidX(), ink.getMidY())) && !contains(box, ink))
                return "leaves the box " + rectText(box) + " it starts in, at " + rectText(ink) + ": " +
                       describe(label);
        }
    }
    return "";
}

// Collects what is shown, then tests each text against the screen, its panel and inner box, then
// the texts against one another, then the buttons. Each problem becomes one string, so an empty
// list means the layout passed. With a modal node in front only its branch is judged, since it may
// well cover texts behind it.
std::vector<std::string> problemsOf(engine::Scene* scene, const Size& visible) {
    std::vector<std::string> problems;
    Node* root = frontModal(scene);
    Shown shown;
    std::vector<engine::ScrollView*> views;
    if (root) {
        // The modal node's own line of ancestors must show, or it would not be in front.
        if (shownInTree(root)) collect(root, shown, views);
    } else {
        collect(scene, shown, views);
    }
    const Rect screen(0, 0, visible.width, visible.height);
    for (const auto& [label, ink] : shown.labels) {
        if (!contains(screen, ink))
            problems.push_back("off screen " + rectText(ink) + ": " + describe(label));
        if (const engine::Sprite* panel = panelOf(label)) {
            const Rect box =
                panel->getNodeToWorldTransform().apply(Rect(Vec2::ZERO, panel->getContentSize()));
            if (!contains(box, ink))
                problems.push_back("leaves its panel " + rectText(box) + " at " + rectText(ink) + ": " +
                                   describe(label));
            const std::string inner = innerBoxProblem(label, ink, panel);
            if (!inner.empty()) problems.push_back(inner);
        }
    }
    // Texts on pictures of their own that overlap (notices stacked one over another) are the
    // pictures' business: only texts on one panel, or on panels one inside the other, are compared.
    auto related = [](const Label* a, const Label* b) {
        const Node* pa = panelOf(a);
        const Node* pb = panelOf(b);
        // A text without a panel could lie over anything, so it is compared with every other text.
        if (!pa || !pb || pa == pb) return true;
        for (const Node* n = pa; n; n = n->getParent())
            if (n == pb) return true;
        for (const Node* n = pb; n; n = n->getParent())
            if (n == pa) return true;
        return false;
    };
    for (size_t i = 0; i < shown.labels.size(); ++i)
        for (size_t j = i + 1; j < shown.labels.size(); ++j) {
            if (!related(shown.labels[i].label, shown.labels[j].label)) continue;
            const Rect both = intersection(shown.labels[i].ink, shown.labels[j].ink);
            // Both directions must exceed SLACK: texts sharing a strip 50 wide but 0.8 high only
            // brush each other.
            if (both.size.width > SLACK && both.size.height > SLACK)
                problems.push_back("overlap " + rectText(both) + ": " + describe(shown.labels[i].label) +
                                   " and " + describe(shown.labels[j].label));
        }
    for (engine::MenuItem* button : shown.buttons) {
        if (!button->isEnabled()) continue;
        // The bounding box is in the parent's points, so the parent's transform takes it to the
        // world; the button's own would apply its position twice.
        const Rect box = button->getParent()->getNodeToWorldTransform().apply(button->getBoundingBox());
        if (!contains(screen, box))
            problems.push_back("button off screen " + rectText(box) + ": " + describe(button));
    }
    return problems;
}

class LayoutTest : public screentest::ScreenTest,
                   public testing::WithParamInterface<std::tuple<Size, Language, int>> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::setGlyphFallback(glyphFallbackFont);
        ASSERT_TRUE(Translations::getInstance()->setLanguage(language()));
        // Before any screen is made: the screens size their texts as they make them.
        SettingsStore::current().textSize = textSize();
    }
    void TearDown() override {
        ScreenTest::TearDown();
        Translations::destroyInstance();
        engine::setGlyphFallback(nullptr);
    }
    Size frameSize() const override { return std::get<0>(GetParam()); }
    Language language() const { return std::get<1>(GetParam()); }
    int textSize() const { return std::get<2>(GetParam()); }
    std::string sizeName() const {
        const Size size = frameSize();
        std::string name = std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
        if (textSize() != 100) name = "text" + std::to_string(textSize()) + "-" + name;
        return language() == Language::EN ? name : Languages::code(language()) + std::string("-") + name;
    }

    // Checks the running scene as it stands and takes its picture. Pictures are what takes the
    // time: every one at the design size, the main screens of the first and last stage elsewhere.
    void check(const std::string& name, bool picture = true) {
        static const char* const MAIN[] = {"-playing",
                                           "-state10",
                                           "-legend-letters",
                                           "-notice",
                                           "-state3",
                                           "-statistics-general",
                                           "-statistics-characters-end",
                                           "-statistics-history",
                                           "-statistics-income",
                                           "-achievements-page0",
                                           "-achievements-popup",
                                           "-upgrade-0-card1-",
                                           "-upgrade-10-card1-",
                                           "-upgrade-popup-upgrade",
                                           "-upgrade-hint",
                                           "home-"};
        // Other languages: every picture at the design size, the main ones of the longest (German)
        // and the other script (Russian) at a 4:3 and the widest window.
        const bool pictured = language() == Language::EN ||
                              ((language() == Language::DE || language() == Language::RU) &&
                               (frameSize() == Size(1024, 768) || frameSize() == Size(2560, 1080)));
        // The save boards and notices also at the smallest window, where they are tightest.
        const bool smallest =
            frameSize() == Size(800, 600) && name.rfind("save-", 0) == 0 &&
            (language() == Language::EN || language() == Language::DE || language() == Language::RU);
        if (textSize() != 100) {
            // Larger text: every screen in German, the longest, at the smallest and a large window,
            // and at the design size.
            picture = picture && language() == Language::DE &&
                      (frameSize() == Size(800, 600) || frameSize() == Size(1920, 1080) ||
                       frameSize() == Size(960, 640));
        } else if (frameSize() != Size(960, 640) && !pictured && !smallest) {
            picture = false;
        }
        if (frameSize() != Size(960, 640) && textSize() == 100 && !smallest) {
            bool main = name.rfind("late-", 0) == 0 || name.rfind("home-", 0) == 0 ||
                        name == "fresh-playing" || name.rfind("fresh-upgrade-0-", 0) == 0;
            bool listed = false;
            for (const char* part : MAIN) listed = listed || name.find(part) != std::string::npos;
            picture = picture && main && listed;
        }
        step(0);
        SCOPED_TRACE(sizeName() + " " + name);
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        const auto problems = problemsOf(scene, model_->getDisplayResolutionSize());
        std::string all;
        for (const auto& p : problems) all += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all;
        // Words painted into the art speak the language too.
        EXPECT_EQ(screentest::englishArtShown(scene, language()), std::vector<std::string>{});
        ++checked_;
        if (picture) {
            std::filesystem::create_directories(testenv::outputDir() + "layout");
            EXPECT_TRUE(screenshot("layout/" + sizeName() + "-" + name + ".png"));
        }
    }

    GameScene* startGame() {
        model_->setSavedGame(true);
        auto* scene = GameScene::create();
        show(scene);
        return scene;
    }

    // A past of `minutes` samples a minute apart up to now, this session's, money growing from
    // `fromDigits` to `toDigits` digits, a purchase every seventh minute; then the older sessions'
    // days before that.
    void fillHistory(int minutes, int fromDigits, int toDigits, int days) {
        std::vector<HistorySample> samples;
        const std::int64_t now = model_->getHistory().now();
        const int total = days + minutes;
        for (int i = 0; i < total; ++i) {
            HistorySample s;
            const bool old = i < days;
            s.time = old ? now - std::int64_t(days - i) * 86400 - 3600 : now - std::int64_t(total - i) * 60;
            s.session = old ? 1 + i / 10 : 1 + days / 10 + 1;
            const int digits = fromDigits + (toDigits - fromDigits) * i / std::max(1, total - 1);
            s.money = std::string(size_t(std::max(1, digits)), char('1' + i % 9));
            s.totalMoney = s.money + "0";
            s.income = std::string(size_t(std::max(1, digits - 2)), '7');
            s.tapsPerMinute = 100 + i % 50;
            s.purchases = i % 7 == 0 ? 2 : 0;
            samples.push_back(s);
        }
        model_->getHistory().setSamples(std::move(samples), 1 + days / 10 + 1);
    }

    // Mid game: a few staff, money in millions.
    void midGame() {
        fillHistory(180, 3, 7, 0);
        model_->setScore(num("1234567"));
        model_->getCounter()->setTotalMoney(num("98765432"));
        for (int id : {0, 1, 2}) {
            model_->getCharacter(id)->setLevel(12);
            model_->getCharacter(id)->setUpgradeLevel(1);
        }
        model_->getFinger()->setLevel(8);
        model_->getFinger()->setUpgradeLevel(1);
        model_->getAtm()->setBonusLevel(1);
    }
    // Late game: the largest money there is, every staff member hired and far along.
    void lateGame() {
        fillHistory(1500, 30, 99, 200);
        const std::string most(99, '9');
        model_->setScore(num(most));
        Counter* counter = model_->getCounter();
        counter->setTotalMoney(num(most));
        counter->setTouchMoney(num(most));
        counter->setTouchNumbers(num(std::string(60, '9')));
        counter->setTimePlay(3600.0 * 999);
        counter->setTimeSession(3600.0 * 99);
        for (const auto& entry : model_->getCharacters()->entries()) {
            auto* character = static_cast<Character*>(entry.object);
            character->setLevel(999);
            character->setUpgradeLevel(2);
            character->setCharacterMoney(num(most));
        }
        model_->getFinger()->setLevel(999);
        model_->getFinger()->setUpgradeLevel(2);
        model_->getAtm()->setBonusLevel(2);
        for (engine::Ref* a : *model_->getAchievements()) static_cast<AbstractAchievement*>(a)->setStatus(2);
    }

    // Every screen of the game scene in every state worth a look; `all` adds the full tour of
    // upgrade targets and cards.
    void tourGame(const std::string& stage, bool all) {
        GameScene* scene = startGame();
        // The floating amount of a tap, as large as the money goes.
        scene->processPointFly(model_->getScore(), FINGER_ID);
        check(stage + "-playing");
        model_->fireShowAchievementNoti(0);
        check(stage + "-notice");

        for (int state : {GAME_STATE_PAUSE_MENU, GAME_STATE_OPTIONS, GAME_STATE_NUMBER_LEGEND,
                          GAME_STATE_SETTINGS, GAME_STATE_KEYS}) {
            model_->setGameState(state);
            check(stage + "-state" + std::to_string(state));
        }
        // The letters' legend, the longest: two columns of names up to 10^96.
        SettingsStore::current().notation = Notation::LETTERS;
        model_->setGameState(GAME_STATE_NUMBER_LEGEND);
        check(stage + "-legend-letters");
        SettingsStore::current().notation = Notation::WORDS;

        model_->setGameState(GAME_STATE_STATISTICS_BOARD);
        StatisticsLayer* statistics = scene->getStatisticsLayer();
        statistics->setTypeInfo(0);
        check(stage + "-statistics-general");
        statistics->setTypeInfo(1);
        check(stage + "-statistics-characters");
        engine::ScrollView* list = statistics->getScrollView();
        list->setContentOffset(Vec2(0, 0), false);
        check(stage + "-statistics-characters-end");
        list->setContentOffset(Vec2(0, -800), false);
        statistics->setTypeInfo(StatisticsLayer::TAB_HISTORY);
        for (int span = 0; span < HistoryPanel::SPAN_COUNT; ++span) {
            statistics->getHistoryPanel()->setSpan(span);
            check(stage + "-statistics-history-span" + std::to_string(span), span == 0 || stage == "late");
        }
        statistics->getHistoryPanel()->setSpan(HistoryPanel::SPAN_SESSION);
        statistics->setTypeInfo(StatisticsLayer::TAB_INCOME);
        check(stage + "-statistics-income");

        model_->setGameState(GAME_STATE_ACHIEVEMENT_BOARD);
        AchievementLayer* achievements = scene->getAchievementLayer();
        const int count = int(model_->getAchievements()->count());
        const int pages = (count + 20) / 21;
        for (int page = 0; page < pages; ++page) {
            achievements->showPage(page);
            achievements->setSelectedAchievement(std::min(count - 1, page * 21));
            check(stage + "-achievements-page" + std::to_string(page));
        }
        for (int status : {0, 1}) {
            auto* first = model_->getAchievements()->getObjectAtIndex<AbstractAchievement>(0);
            const int before = first->getStatus();
            first->setStatus(status);
            achievements->showPage(0);
            achievements->setSelectedAchievement(0);
            check(stage + "-achievements-status" + std::to_string(status));
            if (status == 0) {
                achievements->showInfoPopUp(nullptr);
                check(stage + "-achievements-popup");
                achievements->cancelPopUp(nullptr);
            }
            first->setStatus(before);
        }

        model_->setGameState(GAME_STATE_UPGRADE_BOARD);
        UpgradeLayer* upgrade = scene->getUpgradeLayer();
        std::vector<int> targets = {0, FINGER_ID, ATM_ID};
        if (all) targets = {0, 1, 2, 3, 4, 5, 6, 7, 8, FINGER_ID, ATM_ID};
        for (int id : targets) {
            upgrade->setCurrentId(id);
            model_->fireChangeCharacter();
            step(0);
            const int cards = int(upgrade->getCardArray()->count());
            for (int tag = 1; tag <= cards; ++tag) {
                if (!all && tag > 1) break;
                upgrade->setSelectedUpgrade(tag);
                const std::string card =
                    UpgradeLayer::cardState(upgrade->getCardArray()->getObjectAtIndex<Node>(tag - 1));
                // Every card of the first staff member and of the machine, the first card of the rest.
                check(stage + "-upgrade-" + std::to_string(id) + "-card" + std::to_string(tag) + "-" + card,
                      tag == 1 || id == 0 || id == ATM_ID);
            }
        }
        upgrade->setCurrentId(0);
        model_->fireChangeCharacter();
        upgrade->setSelectedUpgrade(1);
        step(0);
        upgrade->showLevelUpPopUp(nullptr);
        check(stage + "-upgrade-popup-levelup");
        upgrade->cancelPopUp(nullptr);
        upgrade->showUpgradePopUp(nullptr);
        check(stage + "-upgrade-popup-upgrade");
        upgrade->cancelPopUp(nullptr);
        model_->getCharacter(0)->setTimeToNextUpgrade(59);
        upgrade->showSkipTimePopUp(nullptr);
        check(stage + "-upgrade-popup-skip");
        upgrade->cancelPopUp(nullptr);

        // The best-buy hint: its badges, and its line in the pop-up of the best purchase.
        SettingsStore::current().bestBuyHint = true;
        step(0);
        const auto* hint = BestBuyHint::of(upgrade);
        ASSERT_NE(hint, nullptr);
        if (!hint->getOrder().empty()) {
            const PaybackOption best = hint->getOrder().front();
            upgrade->setCurrentId(best.target);
            model_->fireChangeCharacter();
            step(0);
            check(stage + "-upgrade-hint");
            if (best.kind == PurchaseKind::LEVEL_UP)
                upgrade->showLevelUpPopUp(nullptr);
            else
                upgrade->showUpgradePopUp(nullptr);
            step(0);
            EXPECT_TRUE(hint->getLine()->isVisible());
            check(stage + "-upgrade-hint-popup");
            upgrade->cancelPopUp(nullptr);
        }
        SettingsStore::current().bestBuyHint = false;
        step(0);
    }

    // Six snapshots an hour apart, the newest with 99 digits of money and 40 days of play, the
    // second oldest damaged (a row of its own, which says so).
    void takeSnapshots() {
        std::int64_t now = 1798761600;
        Snapshots::forget();
        Snapshots::setClock([&now] { return now; });
        const char* const kinds[] = {"restore", "version", "import", "day", "hour", "10min"};
        std::string money = "31337";
        for (int i = 0; i < 6; ++i) {
            now += 3600;
            SavedGame game;
            game.money = i == 5 ? std::string(99, '9') : money;
            SavedCounter counter;
            counter.timePlay = i == 5 ? 40 * 86400.0 + 7 * 3600 : 600.0 * (i + 1) * (i + 1);
            testenv::writeFile(writable_.file(SAVE_USER_FILE),
                               Utils::encrypt(SaveCodec::buildUserText(game)));
            testenv::writeFile(writable_.file(SAVE_COUNTER_FILE),
                               Utils::encrypt(SaveCodec::buildCounterText(counter)));
            std::string error;
            ASSERT_TRUE(Snapshots::take(writable_.path(), kinds[i], error)) << error;
            money += "123456";
        }
        Snapshots::setClock(nullptr);
        for (const Snapshots::Info& info : Snapshots::list(writable_.path())) {
            if (info.kind != "version") continue;
            const std::string path = writable_.file(std::string(Snapshots::FOLDER) + "/" + info.name);
            testenv::writeFile(path, testenv::readFile(path).substr(0, 60));
        }
    }

    int checked_ = 0;
};

TEST_P(LayoutTest, TitleScreen) {
    for (bool saved : {false, true}) {
        model_->setSavedGame(saved);
        show(HomeScene::create());
        check(saved ? "home-continue" : "home-start");
    }
}

TEST_P(LayoutTest, FreshGame) {
    tourGame("fresh", false);
}

TEST_P(LayoutTest, MidGame) {
    // The values are set before tourGame builds the scene, so its first check already sees them.
    midGame();
    tourGame("mid", false);
}

// Only this stage takes the full tour of targets and cards, since its numbers are the longest.
TEST_P(LayoutTest, LateGameWithTheLargestMoney) {
    lateGame();
    tourGame("late", true);
}

// The boards and notices of the save files: the restore board (a page of snapshots, the older page
// with the damaged one, its question, the longest report it gives), the keys page waiting for a key,
// refusing one and showing a Shift key, the strip of a read-only game and the note of a damaged save.
TEST_P(LayoutTest, SaveBoardsAndNotices) {
    takeSnapshots();
    GameScene* scene = startGame();
    RestoreLayer* restore = nullptr;
    KeysLayer* keys = nullptr;
    for (Node* child : scene->getChildren()) {
        if (!restore) restore = dynamic_cast<RestoreLayer*>(child);
        if (!keys) keys = dynamic_cast<KeysLayer*>(child);
    }
    ASSERT_TRUE(restore && keys);

    model_->setGameState(GAME_STATE_RESTORE_BOARD);
    step(0);
    ASSERT_EQ(restore->getSnapshots().size(), 6u);
    check("save-restore");
    restore->onPage(1);
    check("save-restore-older");
    restore->onPage(-1);
    restore->onChoose(0);
    check("save-restore-confirm");
    restore->onCancel(nullptr);
    // The longest thing it says: a damaged backup, inside the reason of a damaged text.
    PlayerText damaged = PlayerText("The backup {name} is damaged ({problem}); nothing was changed.")
                             .with("name", restore->getSnapshots()[0].name)
                             .with("problem", PlayerText("This save text is damaged or incomplete."));
    SaveReport::set(SaveNotice::shownText(damaged));
    check("save-restore-report");

    SettingsStore::current().keys.set(KeyAction::PAUSE, KeyBinding{engine::Key::PAGE_DOWN, true});
    model_->setGameState(GAME_STATE_KEYS);
    step(0);
    keys->onChoose(KeyAction::PAGE_PREVIOUS);
    check("save-keys-waiting");
    engine::KeyEvent taken;
    taken.key = engine::Key::PAGE_DOWN;
    taken.shift = true;
    keys->onKey(taken);
    check("save-keys-refused");
    keys->onClose(nullptr);

    model_->setGameState(GAME_STATE_PLAYING);
    SaveCodec::setReadOnly(true);
    check("save-read-only");
    SaveCodec::setReadOnly(false);

    // Both kinds of notice at once: a file that could not be written, and one that was damaged.
    testenv::writeFile(writable_.file(SAVE_USER_FILE), Utils::encrypt("[1, 2]"));
    testenv::writeFile(writable_.file(std::string(SAVE_USER_FILE) + ".bak"), Utils::encrypt("{"));
    model_->loadGame();
    scene = startGame();
    std::filesystem::remove(writable_.file(SAVE_COUNTER_FILE));
    std::filesystem::create_directory(writable_.file(SAVE_COUNTER_FILE));
    model_->saveCounter();
    check("save-damaged");
}

// The sizes players use, from 4:3 to 21:9.
const auto WINDOW_SIZES = testing::Values(Size(960, 640), Size(1136, 640), Size(1024, 768), Size(800, 600),
                                          Size(1280, 720), Size(1920, 1080), Size(2560, 1080));

std::string paramName(const testing::TestParamInfo<std::tuple<Size, Language, int>>& info) {
    const Size size = std::get<0>(info.param);
    std::string name = std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)) + "_" +
                       Languages::code(std::get<1>(info.param));
    if (std::get<2>(info.param) != 100) name += "_text" + std::to_string(std::get<2>(info.param));
    return name;
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LayoutTest,
                         testing::Combine(WINDOW_SIZES, testing::ValuesIn(Languages::all()),
                                          testing::Values(100)),
                         paramName);

// The larger text sizes in English and in German, the longest language: the other three add
// little that German does not already show, at twice the time.
INSTANTIATE_TEST_SUITE_P(LargeText, LayoutTest,
                         testing::Combine(WINDOW_SIZES, testing::Values(Language::EN, Language::DE),
                                          testing::Values(125, 150)),
                         paramName);

}  // namespace
