/*
 * Drives engine actions frame by frame and compares what a node shows after each frame with values
 * worked out by hand. The fixture loads the sprite atlas and starts a scene; a test then puts a
 * node in that scene, gives it an action, and calls step, which advances the whole director. An
 * action's first step after runAction leaves it at time 0, so results lag the step count by one:
 * the state at time n * dt is seen after step n + 1. Nodes must be in the running scene for their
 * actions to advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VisualFixture.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// Actions stepped by the director on a running scene, with frame times that floats add exactly.
class ActionTest : public VisualTest {
protected:
    // The base set-up comes first because the frame cache and the director are used right after
    // it. A failed atlas load is fatal here, and gtest then skips the test body, so no test works
    // with missing frames.
    void SetUp() override {
        VisualTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine/atlas.plist"));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    // Runs one whole director frame, so each action in the running scene moves on, including those
    // of sprites left over from earlier cases in the same test.
    static void step(float dt) { Director::getInstance()->stepFrame(dt); }

    // The scene keeps the sprite alive, so callers may hold the plain pointer across steps.
    Sprite* addSprite() {
        Sprite* sprite = Sprite::createWithSpriteFrameName("red.png");
        scene->addChild(sprite);
        return sprite;
    }
    // Frames red, sub/green, halves, trimmed: names shown are recorded by index.
    static Animation* fourFrames(float delay, unsigned loops = 1) {
        // One round lasts four times the delay: 0.125 gives 0.5 s. The order of the frames here
        // must match the names in shownFrame, or the recorded indices mean nothing.
        auto* cache = SpriteFrameCache::getInstance();
        return Animation::createWithSpriteFrames(
            {cache->findSpriteFrame("red.png"), cache->findSpriteFrame("sub/green.png"),
             cache->findSpriteFrame("halves.png"), cache->findSpriteFrame("trimmed.png")},
            delay, loops);
    }
    static int shownFrame(Sprite* sprite) {
        auto* cache = SpriteFrameCache::getInstance();
        const char* names[] = {"red.png", "sub/green.png", "halves.png", "trimmed.png"};
        for (int i = 0; i < 4; ++i)
            if (sprite->isFrameDisplayed(cache->findSpriteFrame(names[i]))) return i;
        // The sprite shows none of the four frames. No expected list holds -1, so this fails the
        // comparison.
        return -1;
    }
    // Entry i is the frame seen after step i + 1. For an action that was just started, entry 0 is
    // therefore its state at time 0.
    std::vector<int> framesOver(Sprite* sprite, float dt, int steps) {
        std::vector<int> shown;
        for (int i = 0; i < steps; ++i) {
            step(dt);
            shown.push_back(shownFrame(sprite));
        }
        return shown;
    }

    // A plain pointer set afresh by SetUp for each test; the fixture does not retain it.
    Scene* scene = nullptr;
};

// With one loop and dt 0.125 the steps land on 0, 0.125, 0.25, 0.375 and 0.5 s, so the action ends
// in step 5 and frame 3 stays on. With dt 0.25 they land on 0, 0.25 and 0.5 s: frame 1 is skipped
// and the end comes in step 3.
TEST_F(ActionTest, AnimateShowsEachFrameForItsDelayAndEndsOnTheLast) {
    struct Case {
        unsigned loops;
        float dt;
        std::vector<int> frames;
        int doneAfter;  // steps until the action is gone
    };
    const Case cases[] = {
        {1, 0.125f, {0, 1, 2, 3, 3, 3}, 5},
        {2, 0.125f, {0, 1, 2, 3, 0, 1, 2, 3, 3}, 9},
        {1, 0.25f, {0, 2, 3, 3}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops, dt " << c.dt);
        Sprite* sprite = addSprite();
        sprite->runAction(Animate::create(fourFrames(0.125f, c.loops)));
        std::vector<int> shown;
        int doneAfter = -1;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            step(c.dt);
            shown.push_back(shownFrame(sprite));
            // Keeps the first step after which no action is left; the -1 start value marks that it
            // has not happened yet.
            if (doneAfter < 0 && sprite->getNumberOfRunningActions() == 0) doneAfter = int(i) + 1;
        }
        EXPECT_EQ(shown, c.frames);
        EXPECT_EQ(doneAfter, c.doneAfter);
    }
}

// With dt 0.375 the total times are 0, 0.375, 0.75, 1.125 and 1.5 s. Taken modulo the 0.5 s round
// they are 0, 0.375, 0.25, 0.125 and 0, which gives frames 0, 3, 2, 1, 0. Restarting each round at
// zero would lose the remainder and drift.
TEST_F(ActionTest, RepeatForeverKeepsThePeriodWhateverTheFrameTime) {
    struct Case {
        float dt;
        std::vector<int> frames;
    };
    // One round is 0.5 s; a frame that runs past its end carries the rest into the next round.
    const Case cases[] = {
        {0.125f, {0, 1, 2, 3, 0, 1, 2, 3, 0}},
        {0.25f, {0, 2, 0, 2, 0}},
        {0.375f, {0, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        Sprite* sprite = addSprite();
        sprite->runAction(RepeatForever::create(Animate::create(fourFrames(0.125f))));
        EXPECT_EQ(framesOver(sprite, c.dt, int(c.frames.size())), c.frames);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    }
}

TEST_F(ActionTest, RepeatedSequencePulsesBetweenItsFades) {
    // The notification icon: half a second down to 100, half a second back up, for ever.
    Sprite* icon = addSprite();
    // The second FadeTo starts from wherever the first one ended, so the order of the two makes
    // the pulse. Halfway either way the opacity is 255 - 155 / 2 = 177.5, which is expected as
    // 178.
    icon->runAction(
        RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 100), FadeTo::create(0.5f, 255))));
    std::vector<int> seen;
    for (int i = 0; i < 10; ++i) {
        step(0.25f);
        seen.push_back(icon->getOpacity());
    }
    EXPECT_EQ(seen, (std::vector<int>{255, 178, 100, 178, 255, 178, 100, 178, 255, 178}));
}

TEST_F(ActionTest, StoppedLoopRunsAgainFromItsFirstFrame) {
    // A face keeps its state actions and runs them again on every switch.
    Sprite* sprite = addSprite();
    // The RefPtr keeps the loop alive between stopAction and the second runAction, when no node is
    // running it and the frame's pool has been drained.
    RefPtr<Action> walk = RepeatForever::create(Animate::create(fourFrames(0.125f)));
    sprite->runAction(walk);
    framesOver(sprite, 0.125f, 3);
    EXPECT_EQ(shownFrame(sprite), 2);
    // Stopping leaves the sprite on the frame it had, and detaches the action from its target so
    // that it can be run again.
    sprite->stopAction(walk);
    step(0.125f);
    EXPECT_EQ(shownFrame(sprite), 2);
    EXPECT_EQ(walk->getTarget(), nullptr);

    // The second run begins at time 0 again; carrying on from the old elapsed time would show
    // frame 3 first.
    sprite->runAction(walk);
    EXPECT_EQ(framesOver(sprite, 0.125f, 3), (std::vector<int>{0, 1, 2}));
}

TEST_F(ActionTest, SequenceRunsItsStepsInTurnAndCallsBackWithTheNode) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<std::string> events;
    Node* calledWith = nullptr;
    // The parts start at 0, 0.5, 0.75 and 0.75 s: the call takes no time of its own, so the last
    // move begins at the moment of the call and ends at 1.0 s, in step 5.
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), DelayTime::create(0.25f),
                                     CallFuncN::create([&](Node* n) {
                                         calledWith = n;
                                         events.push_back("called");
                                     }),
                                     MoveBy::create(0.25f, Vec2(0, 40))));
    std::vector<Vec2> positions;
    for (int i = 0; i < 6; ++i) {
        step(0.25f);
        positions.push_back(node->getPosition());
        // The step number is added after the step has run, so a callback made inside step 4 is
        // listed before "4".
        events.push_back(std::to_string(i + 1));
    }
    EXPECT_EQ(positions, (std::vector<Vec2>{{0, 0}, {50, 0}, {100, 0}, {100, 0}, {100, 40}, {100, 40}}));
    // The call comes when the delay is over, in step 4.
    EXPECT_EQ(events, (std::vector<std::string>{"1", "2", "3", "called", "4", "5", "6"}));
    EXPECT_EQ(calledWith, node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // One long frame finishes every step in order.
    int calls = 0;
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(-100, 0)), CallFunc::create([&] { ++calls; }),
                                     MoveBy::create(0.5f, Vec2(0, -40))));
    // This step only starts the sequence at time 0; the 5 s step then covers its whole 1 s. The
    // two moves undo the earlier ones, from (100, 40) back to (0, 0).
    step(0.25f);
    step(5);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, FadesGoFromTheCurrentOpacity) {
    struct Case {
        const char* name;
        uint8_t start;
        // A plain function pointer, which a lambda without captures converts to. Each case makes
        // its action only when it is run.
        FiniteTimeAction* (*make)();
        std::vector<int> opacities;
    };
    const Case cases[] = {
        {"fade to",
         200,
         []() -> FiniteTimeAction* { return FadeTo::create(0.5f, 100); },
         {200, 150, 100, 100}},
        {"fade in", 0, []() -> FiniteTimeAction* { return FadeIn::create(0.5f); }, {0, 128, 255, 255}},
        {"fade out", 128, []() -> FiniteTimeAction* { return FadeOut::create(0.5f); }, {128, 64, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = addSprite();
        // Set before runAction, because a fade takes its starting value from the node. Fade out
        // from 128 is therefore at 64 halfway, not at 128 as it would be from 255.
        sprite->setOpacity(c.start);
        sprite->runAction(c.make());
        std::vector<int> seen;
        for (size_t i = 0; i < c.opacities.size(); ++i) {
            step(0.25f);
            seen.push_back(sprite->getOpacity());
        }
        EXPECT_EQ(seen, c.opacities);
    }
}

// The spawn lasts as long as its longer part, 1 s, while the fade is finished at 0.5 s and holds
// 0. Movers must add their own change to the present position instead of writing start plus
// progress, or they would overwrite each other. The end is (10 + 40, 10 + 100 + 5) = (50, 115).
TEST_F(ActionTest, SpawnRunsTogetherAndMoversAddUp) {
    Sprite* sprite = addSprite();
    sprite->setPosition(10, 10);
    sprite->runAction(Spawn::create(FadeOut::create(0.5f), MoveBy::create(1.0f, Vec2(0, 100))));
    // A second mover and the game's own move during the run are both kept.
    sprite->runAction(MoveBy::create(0.5f, Vec2(40, 0)));
    std::vector<int> opacities;
    for (int i = 0; i < 5; ++i) {
        step(0.25f);
        opacities.push_back(sprite->getOpacity());
        // Moves the node from outside after the second step, while the vertical move is only a
        // quarter done.
        if (i == 1) sprite->setPosition(sprite->getPosition() + Vec2(0, 5));
    }
    EXPECT_EQ(opacities, (std::vector<int>{255, 128, 0, 0, 0}));
    EXPECT_TRUE(sprite->getPosition().equals(Vec2(50, 115)));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionThatRemovesItsOwnNodeEndsCleanly) {
    // The floating amount label: fade out while rising, wait, then take itself away.
    Node* layer = Node::create();
    scene->addChild(layer);
    Sprite* label = Sprite::createWithSpriteFrameName("red.png");
    layer->addChild(label);
    bool removed = false;
    // The callback removes the node while that node's own action is being stepped, so the engine
    // has to keep both valid until the step is over. The removal is due at 0.5 + 0.25 = 0.75 s,
    // which is step 4.
    label->runAction(Spawn::create(
        FadeOut::create(0.5f), Sequence::create(MoveBy::create(0.5f, Vec2(0, 100)), DelayTime::create(0.25f),
                                                CallFuncN::create([&](Node* n) {
                                                    n->removeFromParentAndCleanup(true);
                                                    removed = true;
                                                }))));
    // Three steps reach only 0.5 s: the move is complete but the delay has just begun.
    for (int i = 0; i < 3; ++i) step(0.25f);
    EXPECT_FALSE(removed);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    step(0.25f);
    EXPECT_TRUE(removed);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    step(0.25f);  // the label is gone; nothing of it is stepped again
}

// Actions stopped between frames never run again, and a node may start new ones at once.
TEST_F(ActionTest, ActionsStoppedBetweenFramesStayStoppedAndNewOnesRun) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    step(0.25f);
    step(0.25f);
    // At this point x is 25, one quarter of the first move. It must stay there while the new move
    // counts from its own time 0.
    node->stopAllActions();
    node->runAction(MoveBy::create(1.0f, Vec2(0, 100)));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(0.25f);
    step(0.25f);
    EXPECT_EQ(node->getPositionX(), 25);
    EXPECT_EQ(node->getPositionY(), 25);
    // Stopped before any step has seen it, so x stays at 25 while the vertical move goes on to its
    // halfway point at 50.
    Action* stopped = node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    node->stopAction(stopped);
    step(0.25f);
    EXPECT_EQ(node->getPositionX(), 25);
    EXPECT_EQ(node->getPositionY(), 50);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, NodeOffTheStageHoldsItsActionsUntilItReturns) {
    Node* node = Node::create();
    scene->addChild(node);
    // Our own reference keeps the node alive while it has no parent; the release at the end pairs
    // with it.
    node->retain();
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    step(0.25f);
    step(0.25f);
    EXPECT_EQ(node->getPositionX(), 25);
    // Without cleanup the move is only held: the frame run while the node is away does not count,
    // and the next one on stage goes from 25 to 50.
    scene->removeChild(node, false);
    step(0.25f);
    EXPECT_EQ(node->getPositionX(), 25);
    scene->addChild(node);
    step(0.25f);
    EXPECT_EQ(node->getPositionX(), 50);

    // With cleanup the actions are gone for good.
    scene->removeChild(node, true);
    scene->addChild(node);
    step(0.25f);
    EXPECT_EQ(node->getPositionX(), 50);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

}  // namespace
