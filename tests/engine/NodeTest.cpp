#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "support/TestEnv.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Writes its stage hooks into a shared journal.
struct Stage : Node {
    std::vector<std::string>* journal = nullptr;
    static Stage* create(std::vector<std::string>* journal, const std::string& name) {
        Stage* node = engine::createObject<Stage>();
        node->journal = journal;
        node->setName(name);
        return node;
    }
    void onEnter() override {
        journal->push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        Node::onExit();
        journal->push_back("exit " + getName());
    }
};

// Counts its steps; never finishes on its own.
struct Ticker : engine::ActionInterval {
    int* ticks = nullptr;
    bool init(int* counter) {
        ticks = counter;
        return initWithDuration(100);
    }
    void update(float) override { ++*ticks; }
};

class NodeTree : public testenv::EngineTest {};

std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* child : parent->getChildren()) out.push_back(child->getName());
    return out;
}

Node* named(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

TEST_F(NodeTree, ChildrenAreOrderedByZThenByArrivalAndReorderingMovesToTheEnd) {
    Node* root = Node::create();
    root->addChild(named("a"), 1);
    root->addChild(named("b"), -1);
    root->addChild(named("c"), 1);
    root->addChild(named("d"), 0);
    root->addChild(named("e"), -1);
    EXPECT_EQ(names(root), (std::vector<std::string>{"b", "e", "d", "a", "c"}));

    // Same z again: it becomes the last of its z.
    root->getChildByName("a")->setLocalZOrder(1);
    root->reorderChild(root->getChildByName("b"), 0);
    EXPECT_EQ(names(root), (std::vector<std::string>{"e", "d", "b", "c", "a"}));
}

// Children added once the list is in order go straight to their place (last of their z).
TEST_F(NodeTree, ChildrenAddedToAnOrderedListTakeTheirPlace) {
    Node* root = Node::create();
    root->addChild(named("a"), 1);
    root->addChild(named("b"), -1);
    EXPECT_EQ(names(root), (std::vector<std::string>{"b", "a"}));
    root->addChild(named("c"), 0);
    root->addChild(named("d"), 1);
    root->addChild(named("e"), -5);
    root->addChild(named("f"), 0);
    EXPECT_EQ(names(root), (std::vector<std::string>{"e", "b", "c", "f", "a", "d"}));
    root->reorderChild(root->getChildByName("e"), 2);
    root->addChild(named("g"), 2);
    EXPECT_EQ(names(root), (std::vector<std::string>{"b", "c", "f", "a", "d", "e", "g"}));
}

// Children taken out one after another (the coins leaving in a frame) keep the rest in order,
// whatever is asked of the parent next: its count, a child by tag, an addition, a reorder.
TEST_F(NodeTree, TakingChildrenOutKeepsTheOthersInOrderForWhateverComesNext) {
    Node* root = Node::create();
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) root->addChild(named(name), 1, name[0]);
    root->removeChild(root->getChildByName("a"), true);
    root->removeChild(root->getChildByName("c"), true);
    root->removeChild(root->getChildByName("f"), true);
    EXPECT_EQ(root->getChildrenCount(), 3u);
    EXPECT_EQ(root->getChildByTag('d')->getName(), "d");
    EXPECT_EQ(root->getChildByTag('c'), nullptr);
    root->removeChild(root->getChildByName("b"), true);
    root->addChild(named("g"), 0);
    root->addChild(named("h"), 1);
    EXPECT_EQ(names(root), (std::vector<std::string>{"g", "d", "e", "h"}));
    root->removeChild(root->getChildByName("d"), true);
    root->reorderChild(root->getChildByName("g"), 2);
    EXPECT_EQ(names(root), (std::vector<std::string>{"e", "h", "g"}));
    root->removeChild(root->getChildByName("e"), true);
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_TRUE(root->getChildren().empty());
}

TEST_F(NodeTree, AddingRefusesNullSelfAncestorAndAChildThatHasAParent) {
    engine::LogCapture captured;
    Node* root = Node::create();
    Node* child = Node::create();
    Node* other = Node::create();
    root->addChild(child);
    root->addChild(nullptr);
    root->addChild(root);
    other->addChild(child);
    child->addChild(root);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), root);
    EXPECT_EQ(captured.lines().size(), 4u);
}

// The touch dispatcher skips subtrees that hold no menu and no modal node, so each node's count
// of them must follow every change below it.
TEST_F(NodeTree, EachNodeCountsTheMenusAndModalNodesOfItsSubtree) {
    Node* root = Node::create();
    Node* layer = Node::create();
    Node* coin = Node::create();
    engine::Menu* menu = engine::Menu::create();
    root->addChild(layer);
    layer->addChild(coin);
    EXPECT_EQ(root->getTouchNodeCount(), 0) << "coins and layers are not looked for";
    coin->addChild(menu);
    EXPECT_EQ(menu->getTouchNodeCount(), 1);
    EXPECT_EQ(root->getTouchNodeCount(), 1) << "a menu deep down counts at the top";
    layer->setModal(true);
    layer->setModal(true);
    EXPECT_EQ(root->getTouchNodeCount(), 2) << "set twice, counted once";
    EXPECT_EQ(coin->getTouchNodeCount(), 1);
    // A branch taken out takes its count along, and brings it back when added elsewhere.
    engine::RefPtr<Node> kept = coin;
    layer->removeChild(coin, true);
    EXPECT_EQ(root->getTouchNodeCount(), 1);
    EXPECT_EQ(coin->getTouchNodeCount(), 1);
    root->addChild(coin);
    EXPECT_EQ(root->getTouchNodeCount(), 2);
    layer->setModal(false);
    EXPECT_EQ(root->getTouchNodeCount(), 1);
    EXPECT_EQ(layer->getTouchNodeCount(), 0);
}

TEST_F(NodeTree, ChildByTagFindsTheFirstInDrawingOrder) {
    Node* root = Node::create();
    Node* back = named("back");
    Node* front = named("front");
    root->addChild(front, 5, 42);
    root->addChild(back, 1, 42);
    root->addChild(named("x"), 0, 7);
    EXPECT_EQ(root->getChildByTag(42), back);
    EXPECT_EQ(root->getChildByTag(7)->getName(), "x");
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    EXPECT_EQ(root->getChildByTag(Node::INVALID_TAG), nullptr);
    root->removeChildByTag(42);
    EXPECT_EQ(root->getChildByTag(42), front);
}

TEST_F(NodeTree, EnterAndExitReachTheWholeSubtreeParentFirstOnEnterChildrenFirstOnExit) {
    std::vector<std::string> journal;
    engine::Scene* scene = engine::Scene::create();
    Stage* parent = Stage::create(&journal, "parent");
    parent->addChild(Stage::create(&journal, "child"));
    scene->addChild(parent);
    EXPECT_TRUE(journal.empty()) << "nothing is on stage before the scene runs";

    engine::Director::getInstance()->runWithScene(scene);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter parent", "enter child"}));
    EXPECT_TRUE(parent->isRunning());

    // Added to a running node: enters at once.
    parent->addChild(Stage::create(&journal, "late"));
    EXPECT_EQ(journal.back(), "enter late");

    journal.clear();
    parent->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit child", "exit late", "exit parent"}));
    EXPECT_FALSE(parent->isRunning());
    EXPECT_EQ(parent->getParent(), nullptr);
}

TEST_F(NodeTree, RemovingWithCleanupStopsActionsAndTimersWithoutCleanupKeepsThemForLater) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);

    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    int ticksKept = 0, ticksCleaned = 0;
    int timerKept = 0, timerCleaned = 0;
    Node* keptParent = Node::create();
    Counter* kept = engine::createObject<Counter>();
    keptParent->addChild(kept);
    Node* cleanedParent = Node::create();
    Counter* cleaned = engine::createObject<Counter>();
    cleanedParent->addChild(cleaned);
    scene->addChild(keptParent);
    scene->addChild(cleanedParent);
    // Held here so they outlive their time off the stage.
    keptParent->retain();
    cleanedParent->retain();

    for (auto [node, ticks, timer] :
         {std::tuple{kept, &ticksKept, &timerKept}, std::tuple{cleaned, &ticksCleaned, &timerCleaned}}) {
        node->scheduleUpdate();
        node->runAction(engine::createObject<Ticker>(ticks));
        node->schedule([count = timer](float) { ++*count; }, 0, "tick");
    }
    director->stepFrame(0.1f);
    EXPECT_EQ(kept->updates, 1);
    EXPECT_EQ(ticksKept, 1);
    EXPECT_EQ(timerKept, 1);

    // Cleanup reaches the grandchild through its removed parent.
    scene->removeChild(keptParent, false);
    scene->removeChild(cleanedParent, true);
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(cleaned->isUpdateScheduled());
    EXPECT_FALSE(cleaned->isScheduled("tick"));
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(kept->isUpdateScheduled());

    // Off stage, the kept node is paused...
    director->stepFrame(0.1f);
    EXPECT_EQ(kept->updates, 1);
    EXPECT_EQ(ticksKept, 1);
    EXPECT_EQ(timerKept, 1);
    // ...and picks up again when it comes back.
    scene->addChild(keptParent);
    director->stepFrame(0.1f);
    EXPECT_EQ(kept->updates, 2);
    EXPECT_EQ(ticksKept, 2);
    EXPECT_EQ(timerKept, 2);

    scene->addChild(cleanedParent);
    director->stepFrame(0.1f);
    EXPECT_EQ(cleaned->updates, 1);
    EXPECT_EQ(ticksCleaned, 1);
    EXPECT_EQ(timerCleaned, 1);
    keptParent->release();
    cleanedParent->release();
}

TEST_F(NodeTree, DestroyedNodeIsUnscheduled) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    node->scheduleUpdate();
    node->removeFromParentAndCleanup(false);
    director->stepFrame(0.1f);  // drains the pool: the node dies here
    // Stepping again must not call into the dead node (the sanitizers build would catch it).
    director->stepFrame(0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTree, NodeToWorldAndBackThroughAnchoredScaledRotatedParents) {
    Node* root = Node::create();
    Node* parent = Node::create();
    parent->setContentSize(Size(100, 50));
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setPosition(200, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 20);
    root->addChild(parent);
    parent->addChild(child);

    // Parent: its (50,25) sits at (200,100), doubled. Child origin (10,20) in parent space.
    EXPECT_TRUE(parent->convertToWorldSpace(Vec2(50, 25)).equals(Vec2(200, 100)));
    EXPECT_TRUE(
        child->convertToWorldSpace(Vec2::ZERO).equals(Vec2(200 + 2 * (10 - 50), 100 + 2 * (20 - 25))));
    EXPECT_TRUE(parent->convertToNodeSpace(Vec2(200, 100)).equals(Vec2(50, 25)));
    EXPECT_TRUE(parent->convertToNodeSpaceAR(Vec2(200, 100)).equals(Vec2::ZERO));

    // 90 degrees clockwise on screen: +x in the node points down the screen (-y in the world).
    parent->setScale(1);
    parent->setRotation(90);
    EXPECT_TRUE(parent->convertToWorldSpace(Vec2(60, 25)).equals(Vec2(200, 90), 1e-3f));
    EXPECT_TRUE(parent->convertToWorldSpace(Vec2(50, 35)).equals(Vec2(210, 100), 1e-3f));

    Vec2 world(123, -45);
    EXPECT_TRUE(child->convertToWorldSpace(child->convertToNodeSpace(world)).equals(world, 1e-3f));
}

TEST_F(NodeTree, BoundingBoxIsTheContentBoxInTheParentsSpace) {
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 100);
    EXPECT_EQ(node->getBoundingBox(), Rect(80, 90, 40, 20));

    node->setScale(2, 0.5f);
    EXPECT_EQ(node->getBoundingBox(), Rect(60, 95, 80, 10));

    // Rotated: the axis-aligned bounds.
    node->setScale(1);
    node->setRotation(90);
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 90, 1e-3);
    EXPECT_NEAR(box.getMinY(), 80, 1e-3);
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);

    // Scenes and layers are placed by their corner whatever the anchor.
    Node* corner = Node::create();
    corner->setContentSize(Size(40, 20));
    corner->setAnchorPoint(Vec2(0.5f, 0.5f));
    corner->setIgnoreAnchorPointForPosition(true);
    corner->setPosition(100, 100);
    EXPECT_EQ(corner->getBoundingBox(), Rect(100, 100, 40, 20));
}

TEST_F(NodeTree, ChildrenAndUserObjectAreRetainedUntilTheNodeGoes) {
    struct Tracked : engine::Ref {
        bool* alive = nullptr;
        bool init() { return true; }
        ~Tracked() override { *alive = false; }
    };
    bool childAlive = true, objectAlive = true;
    Node* parent = Node::create();
    parent->retain();
    Tracked* object = engine::createObject<Tracked>();
    object->alive = &objectAlive;
    struct Flag : Node {
        bool* alive = nullptr;
        ~Flag() override { *alive = false; }
    };
    Flag* flag = engine::createObject<Flag>();
    flag->alive = &childAlive;
    parent->addChild(flag);
    parent->setUserObject(object);
    pool_->drain();
    EXPECT_TRUE(childAlive);
    EXPECT_TRUE(objectAlive);
    EXPECT_EQ(flag->getParent(), parent);
    parent->release();
    EXPECT_FALSE(childAlive);
    EXPECT_FALSE(objectAlive);
}

}  // namespace

namespace {

TEST_F(NodeTree, NodeThatRemovesItselfInItsOwnUpdateOrTimerLivesUntilTheCallbackReturns) {
    struct SelfRemover : Node {
        int afterRemoval = 0;
        void update(float) override {
            removeFromParent();
            afterRemoval = 1;  // still this node's memory
        }
    };
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    SelfRemover* node = engine::createObject<SelfRemover>();
    scene->addChild(node);
    node->scheduleUpdate();
    Node* timed = Node::create();
    scene->addChild(timed);
    timed->schedule(
        [timed](float) {
            timed->removeFromParent();
            timed->setTag(3);
        },
        0, "go");
    pool_->drain();  // now the scene holds the only references
    director->stepFrame(0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace

namespace {

// A node busy with an action and a timer, held only by what the caller keeps of it.
engine::RefPtr<Node> busyNode(int* ticks) {
    Node* node = Node::create();
    node->runAction(engine::createObject<Ticker>(ticks));
    node->schedule([](float) {}, 0, "idle");
    return engine::RefPtr<Node>(node);
}

// An action may hold the last reference to another busy node: letting go of it must not disturb
// the walk that is letting go.
TEST_F(NodeTree, StoppingAnActionThatHoldsTheLastReferenceToAnotherBusyNodeIsSafe) {
    int ticks = 0;
    Node* holder = Node::create();
    holder->runAction(engine::CallFunc::create([kept = busyNode(&ticks)] {}));
    holder->runAction(engine::createObject<Ticker>(&ticks));
    holder->retain();
    pool_->drain();  // only the holder's action keeps the busy node now
    holder->stopAllActions();
    EXPECT_EQ(holder->getNumberOfRunningActions(), 0u);
    holder->release();
}

// The same for a timer: its callback goes while the schedule is being tidied.
TEST_F(NodeTree, UnschedulingATimerThatHoldsTheLastReferenceToAnotherBusyNodeIsSafe) {
    int ticks = 0;
    Node* holder = Node::create();
    holder->schedule([kept = busyNode(&ticks)](float) {}, 0, "holds");
    holder->schedule([](float) {}, 0, "other");
    holder->retain();
    pool_->drain();  // only the holder's timer keeps the busy node now
    holder->unscheduleAllCallbacks();
    EXPECT_FALSE(holder->isScheduled("other"));
    holder->release();
}

}  // namespace
