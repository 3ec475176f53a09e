/*
 * These tests cover faces, the sprites that play named states, and the objects that lay such faces
 * over a body. A state is an action, often an animation built from numbered frames, and a face
 * runs one at a time. The fixture fills the frame cache with small named frames, so a test can
 * step the action manager by hand and read off by name which frame is showing. The object tests
 * then check how update() passes the body's movement and looks on to the faces, and who owns what.
 * The frame cache and the director are shared, so they are torn down after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/FadeTo.h"
#include "engine/Log.h"
#include "engine/RepeatForever.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "support/TestEnv.h"
#include "world/Face.h"
#include "world/Obj.h"
#include "world/RectBody.h"
#include "world/WorldUtils.h"

using engine::Vec2;
using Names = std::vector<std::string>;

namespace {

// Frames "walk/1.png" .. "walk/4.png" and "pair/1_3.png" .. "pair/3_3.png" in the frame cache, each
// a one-pixel texture of its own, so the frame a face shows can be told by name.
class ObjTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (int i = 1; i <= 4; ++i) addFrame("walk/" + std::to_string(i) + ".png");
        for (int i = 1; i <= 3; ++i) addFrame("pair/" + std::to_string(i) + "_3.png");
    }
    void TearDown() override {
        // Both are singletons that would carry frames and running actions into the next test. They
        // go before the base fixture is torn down.
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        EngineTest::TearDown();
    }

    void addFrame(const std::string& name) {
        // The shade is the number of frames added so far, so the seven frames of SetUp() get greys
        // 0 to 6. The name is kept by frame pointer, because a frame is later looked up by the
        // pointer a face hands back.
        const auto shade = static_cast<uint8_t>(names_.size());
        auto* texture = engine::Texture::createWithPixels(1, 1, {shade, shade, shade, 255});
        auto* frame = engine::SpriteFrame::create(texture);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        names_[frame] = name;
    }
    // An unknown or null frame becomes "?", which shows up in a failed comparison of names instead
    // of stopping the test.
    std::string nameOf(const engine::SpriteFrame* frame) const {
        auto it = names_.find(frame);
        return it == names_.end() ? "?" : it->second;
    }
    Names namesOf(const std::vector<engine::SpriteFrame*>& frames) const {
        Names names;
        for (auto* frame : frames) names.push_back(nameOf(frame));
        return names;
    }
    // A looping state wraps its animation in a RepeatForever, which is taken off here. Null comes
    // back for a null action and for one that is no animation, such as a fade.
    static engine::Animate* animateOf(engine::Action* action) {
        if (auto* forever = dynamic_cast<engine::RepeatForever*>(action))
            return dynamic_cast<engine::Animate*>(forever->getInnerAction());
        return dynamic_cast<engine::Animate*>(action);
    }
    // An action without an animation gives an empty list.
    Names framesOf(engine::Action* action) const {
        Names names;
        if (engine::Animate* animate = animateOf(action))
            for (const auto& frame : animate->getAnimation()->getFrames()) names.push_back(nameOf(frame));
        return names;
    }
    // A face on stage (its actions run) showing the first walk frame.
    static Face* liveFace(const char* name = "main") {
        Face* face = Face::createWithSpriteFrameName("walk/1.png");
        face->setName(name);
        // Entering the stage by hand stands in for adding the face to a running scene; without it
        // the action would not advance.
        face->onEnter();
        return face;
    }
    // Steps the actions by an exact time, with no main loop and no clock involved.
    static void runActions(float dt) { engine::Director::getInstance()->getActionManager()->update(dt); }

    std::map<const engine::SpriteFrame*, std::string> names_;
};

TEST_F(ObjTest, ReversedStatePlaysForwardThenBackShowingTheEndFramesTwice) {
    // The last two arguments are the looping and the reversing. Here the state plays once, so no
    // RepeatForever is wrapped round it.
    engine::Action* state = Face::createState("walk/%d.png", 1, 4, 0.8f, false, true);
    ASSERT_NE(animateOf(state), nullptr);
    EXPECT_EQ(dynamic_cast<engine::RepeatForever*>(state), nullptr);
    const Names expected{"walk/1.png", "walk/2.png", "walk/3.png", "walk/4.png",
                         "walk/4.png", "walk/3.png", "walk/2.png", "walk/1.png"};
    EXPECT_EQ(framesOf(state), expected);
    // The duration covers the whole run there and back: 0.8 s over 8 frames is 0.1 s each.
    EXPECT_FLOAT_EQ(animateOf(state)->getAnimation()->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(animateOf(state)->getAnimation()->getLoops(), 1u);

    // And that is what a face shows, one frame every 0.1 s.
    Face* face = liveFace();
    face->setState(state);
    Names shown;
    // Eight steps of one delay each take the face through every frame once, beginning with the
    // first.
    for (int i = 0; i < 8; ++i) {
        runActions(0.1f);
        shown.push_back(nameOf(face->getSpriteFrame()));
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(ObjTest, CreateStateVariantsPickTheirFramesAndLooping) {
    struct Case {
        const char* name;
        engine::Action* state;
        Names frames;
        bool loops;
        float delay;
    };
    // The overloads leave out more and more: without a first index frames start at 1, and without
    // a last one they end at 4. The delay is the duration shared out over the frames, so 1.0 s
    // over 2 frames gives 0.5.
    const Case cases[] = {
        {"from 2 to 3",
         Face::createState("walk/%d.png", 2, 3, 1.0f, true, false),
         {"walk/2.png", "walk/3.png"},
         true,
         0.5f},
        {"up to 3",
         Face::createState("walk/%d.png", 3, 0.3f, false, false),
         {"walk/1.png", "walk/2.png", "walk/3.png"},
         false,
         0.1f},
        {"first four",
         Face::createState("walk/%d.png", 0.4f, true),
         {"walk/1.png", "walk/2.png", "walk/3.png", "walk/4.png"},
         true,
         0.1f},
        {"single frame",
         Face::createState("walk/%d.png", 2, 2, 1.0f, false, false),
         {"walk/2.png"},
         false,
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(animateOf(c.state), nullptr);
        EXPECT_EQ(framesOf(c.state), c.frames);
        EXPECT_EQ(dynamic_cast<engine::RepeatForever*>(c.state) != nullptr, c.loops);
        EXPECT_FLOAT_EQ(animateOf(c.state)->getAnimation()->getDelayPerUnit(), c.delay);
    }
}

TEST_F(ObjTest, FrameNamesAreFormattedWithTheIndexAndTheLastIndex) {
    // The pattern gets two numbers, the index and then the last index, so index 2 of 3 gives
    // "pair/2_3.png". A pattern with one %d just uses the first.
    EXPECT_EQ(namesOf(Face::createFrameVector("pair/%d_%d.png", 1, 3)),
              (Names{"pair/1_3.png", "pair/2_3.png", "pair/3_3.png"}));
}

TEST_F(ObjTest, MissingFramesAreLeftOutAndAStateWithoutFramesIsNotRegistered) {
    engine::LogCapture log;
    // Indexes 5 and 6 have no frame in the cache; they are dropped and leave no gap or null entry
    // in the list.
    EXPECT_EQ(namesOf(Face::createFrameVector("walk/%d.png", 3, 6)), (Names{"walk/3.png", "walk/4.png"}));
    EXPECT_EQ(Face::createState("none/%d.png", 1, 4, 0.4f, true, true), nullptr);
    EXPECT_FALSE(log.lines().empty());

    Face* face = liveFace();
    face->registerState("ghost", "none/%d.png");
    // The pattern finds no frames, so the state cannot be made and the name stays unknown, as if
    // it had not been registered.
    EXPECT_EQ(face->getState("ghost"), nullptr);

    // A run without sheets asks for such states by the thousand: the log hears of each once.
    log.clear();
    // The pattern must be one that nothing has asked for before. Its single log line would
    // otherwise be spent already, and the count after clear() would be 0.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Face::createState("missing-once/%d.png", 1, 4, 0.4f, true, false), nullptr);
    EXPECT_EQ(log.count("missing-once/%d.png"), 1u);
}

TEST_F(ObjTest, RegisterStateByPatternLoopsFramesOneToFourOverPointEightSeconds) {
    Face* face = liveFace();
    face->registerState("walk", "walk/%d.png");
    engine::Action* state = face->getState("walk");
    ASSERT_NE(dynamic_cast<engine::RepeatForever*>(state), nullptr);
    EXPECT_EQ(framesOf(state), (Names{"walk/1.png", "walk/2.png", "walk/3.png", "walk/4.png"}));
    // The default of 0.8 s spread over 4 frames is 0.2 s each.
    EXPECT_FLOAT_EQ(animateOf(state)->getAnimation()->getDelayPerUnit(), 0.2f);
}

TEST_F(ObjTest, SetStateKeepsTheRunningStateGoingAndSwitchesCleanly) {
    Face* face = liveFace();
    face->registerState("walk", Face::createState("walk/%d.png", 0.4f, true));
    face->registerState("blink", engine::FadeOut::create(1.0f));
    engine::Action* walk = face->getState("walk");

    face->setState("walk");
    // The first step shows frame 1, so three steps of 0.1 s end on frame 3.
    runActions(0.1f);
    runActions(0.1f);
    runActions(0.1f);
    ASSERT_EQ(nameOf(face->getSpriteFrame()), "walk/3.png");
    // Asking again for the state that runs must not send it back to its first frame.
    face->setState("walk");
    // Asking by name and asking with the action itself must both leave the running state alone; a
    // restart would show frame 1 after the next step.
    face->setState(walk);
    runActions(0.1f);
    EXPECT_EQ(nameOf(face->getSpriteFrame()), "walk/4.png");
    EXPECT_EQ(face->getNumberOfRunningActions(), 1u);

    face->setState("blink");
    EXPECT_EQ(face->getState(), face->getState("blink"));
    // The old state has to stop before the new one starts, or two would run on the face at once. A
    // stopped action no longer has a target.
    EXPECT_EQ(face->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(walk->getTarget(), nullptr);
    runActions(0.1f);
    // A fade leaves the picture alone, so the last walk frame stays up.
    EXPECT_EQ(nameOf(face->getSpriteFrame()), "walk/4.png");

    // An unknown name changes nothing; null stops the state.
    face->setState("fly");
    EXPECT_EQ(face->getState(), face->getState("blink"));
    face->setState(nullptr);
    EXPECT_EQ(face->getState(), nullptr);
    EXPECT_EQ(face->getNumberOfRunningActions(), 0u);

    // A state that was switched away from starts again from its beginning.
    face->setState("walk");
    runActions(0.1f);
    EXPECT_EQ(nameOf(face->getSpriteFrame()), "walk/1.png");
}

TEST_F(ObjTest, RegisteringReplacesRemovingForgetsAndNullIsIgnored) {
    Face* face = liveFace();
    engine::Action* first = engine::FadeOut::create(1.0f);
    engine::Action* second = engine::FadeIn::create(1.0f);
    face->registerState("fade", first);
    face->registerState("fade", second);
    // The cast picks the overload that takes an action; a bare nullptr could also stand for the
    // pattern. A null action leaves the earlier registration in place.
    face->registerState("fade", static_cast<engine::Action*>(nullptr));
    EXPECT_EQ(face->getState("fade"), second);
    face->removeState("fade");
    EXPECT_EQ(face->getState("fade"), nullptr);
}

TEST_F(ObjTest, OfferedStatesAreMadeWhenFirstAskedForAndBehaveAsRegisteredOnes) {
    // A lambda without captures can reach the counter because it is static. It is set to zero
    // again because a static keeps its value if the test is run more than once.
    static int made = 0;
    made = 0;
    // The face is given the address of this table, so the table must stay alive as long as the
    // face may look states up in it. Being static, it does.
    static const std::vector<Face::StateRecipe> recipes{
        Face::StateRecipe::frames("walk", "walk/%d.png", 1, 4, 0.4f, true),
        Face::StateRecipe::madeBy("fade",
                                  [] {
                                      ++made;
                                      return static_cast<engine::Action*>(engine::FadeOut::create(1.0f));
                                  }),
        Face::StateRecipe::frames("ghost", "none/%d.png", 1, 4, 0.4f, true),
    };
    Face* face = liveFace();
    face->offerStates(&recipes);
    // Offering states builds nothing yet. The recipe runs when getState() first asks for its name,
    // and the action it makes is then kept.
    EXPECT_EQ(made, 0);
    engine::Action* fade = face->getState("fade");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(face->getState("fade"), fade) << "made once, then kept";
    EXPECT_EQ(made, 1);
    // A recipe without frames can be offered, but asking for it gives null, the same answer as for
    // a name nobody offered.
    EXPECT_EQ(face->getState("ghost"), nullptr) << "no frames, no state";
    EXPECT_EQ(face->getState("unknown"), nullptr);

    face->setState("walk");
    runActions(0.1f);
    runActions(0.1f);
    EXPECT_EQ(nameOf(face->getSpriteFrame()), "walk/2.png");

    // A state registered by name comes before the offer, and a removed one stays removed.
    engine::Action* own = engine::FadeIn::create(1.0f);
    Face* other = liveFace();
    other->offerStates(&recipes);
    // The name is registered after the offer and still wins over the recipe.
    other->registerState("fade", own);
    EXPECT_EQ(other->getState("fade"), own);
    // The state has not been made yet when it is removed. The face must remember the removal, or
    // the recipe would bring the state back at the next request.
    other->removeState("walk");
    EXPECT_EQ(other->getState("walk"), nullptr);
    EXPECT_NE(other->getState("fade"), nullptr);
}

TEST_F(ObjTest, FacesAreFoundByNameAndUnnamedFacesNeverMatch) {
    Obj* obj = Obj::create();
    Face* unnamed = Face::create();
    Face* main = liveFace("main");
    Face* light = liveFace("light");
    Face* secondLight = liveFace("light");
    // Two faces share the name "light", and the order in which they are added decides which one a
    // lookup finds.
    for (Face* face : {unnamed, main, light, secondLight}) obj->addFace(face);

    EXPECT_EQ(obj->getFace("main"), main);
    EXPECT_EQ(obj->getFace("light"), light);
    // The unnamed face has an empty name, yet asking for an empty name must not return it.
    EXPECT_EQ(obj->getFace(""), nullptr);
    EXPECT_EQ(obj->getFace("shadow"), nullptr);

    const unsigned before = light->getReferenceCount();
    // Removes the first match and gives up the object's one reference to it. The second face of
    // that name stays and is found from now on.
    obj->removeFace("light");
    EXPECT_EQ(light->getReferenceCount(), before - 1);
    EXPECT_EQ(obj->getFace("light"), secondLight);
    // Removing a name that is not there changes nothing: of the four faces, three are left.
    obj->removeFace("shadow");
    EXPECT_EQ(obj->getFaces()->count(), 3u);
}

TEST_F(ObjTest, ObjectSetStateReachesOnlyTheNamedFaceAndKnownStates) {
    Obj* obj = Obj::create();
    Face* main = liveFace("main");
    Face* light = liveFace("light");
    obj->addFace(main);
    obj->addFace(light);
    for (Face* face : {main, light})
        face->registerState("walk", Face::createState("walk/%d.png", 0.4f, true));

    // The first argument names the state and the second the face. Both faces know the state, so a
    // call that reached too far would show on "main".
    obj->setState("walk", "light");
    EXPECT_EQ(light->getState(), light->getState("walk"));
    EXPECT_EQ(main->getState(), nullptr);

    // An unknown state leaves the running one going, and an unknown face is passed over without
    // touching the others.
    obj->setState("fly", "light");
    obj->setState("walk", "shadow");
    EXPECT_EQ(light->getState(), light->getState("walk"));
    EXPECT_EQ(main->getState(), nullptr);
}

TEST_F(ObjTest, UpdateMovesTheBodyAndLaysTheFacesOverIt) {
    Obj* obj = Obj::create();
    RectBody* body = RectBody::create(20, 20);
    body->setPosition({100, 50});
    body->setVelocity({10, 0});
    body->setRotationVelocity(90);
    body->setScale(2);
    body->setAnchorPoint({0.5f, 0});
    body->setFlipX(true);
    obj->setBody(body);
    Face* main = liveFace("main");
    Face* light = liveFace("light");
    // This offset is added to the body's position when the face is placed.
    light->setOOVector({0, 580});
    light->setVisible(false);
    obj->addFace(main);
    obj->addFace(light);

    // In half a second the body moves from x = 100 to 105, and the faces are placed after that
    // move. The light adds its offset of 580 to y = 50 and lands at 630.
    obj->update(0.5f);
    EXPECT_EQ(obj->getPosition(), Vec2(105, 50));
    EXPECT_EQ(main->getPosition(), Vec2(105, 50));
    EXPECT_EQ(light->getPosition(), Vec2(105, 630));
    for (Face* face : {main, light}) {
        // The body has turned by 45 degrees and the faces show -45, since the sign is flipped
        // between the two.
        EXPECT_FLOAT_EQ(face->getRotation(), -45);
        EXPECT_EQ(face->getScaleX(), 2);
        EXPECT_EQ(face->getScaleY(), 2);
        EXPECT_EQ(face->getAnchorPoint(), Vec2(0.5f, 0));
        EXPECT_TRUE(face->isFlippedX());
    }
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(light->isVisible());

    // Only "main" follows the body's visibility.
    body->setVisible(false);
    light->setVisible(true);
    // A step of zero moves nothing but still copies the body's looks to the faces.
    obj->update(0);
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(light->isVisible());
}

TEST_F(ObjTest, WithoutABodyUpdateLeavesTheFacesAlone) {
    Obj* obj = Obj::create();
    Face* main = liveFace("main");
    main->setPosition({7, 8});
    obj->addFace(main);
    obj->update(1.0f);
    // The position is stored in the body, so without one the call has no effect and the object
    // reports the origin.
    obj->setPosition({1, 1});
    EXPECT_EQ(main->getPosition(), Vec2(7, 8));
    EXPECT_EQ(obj->getPosition(), Vec2::ZERO);
}

TEST_F(ObjTest, TheObjectKeepsItsBodyAndFacesBeyondTheFrame) {
    Obj* obj = Obj::create();
    // The object comes from the pool as well, so it needs a reference of its own to survive the
    // drain below.
    obj->retain();
    Body* body = Body::create();
    obj->setBody(body);
    obj->addFace(liveFace("main"));
    pool_->drain();
    EXPECT_EQ(obj->getBody(), body);
    // The pool's reference is gone, and the one left is the object's.
    EXPECT_EQ(body->getReferenceCount(), 1u);
    ASSERT_NE(obj->getFace("main"), nullptr);

    // Replacing the body lets the old one go.
    body->retain();
    obj->setBody(Body::create());
    EXPECT_EQ(body->getReferenceCount(), 1u);
    body->release();
    obj->release();
}

TEST_F(ObjTest, ObjectIdsAreDrawnFromTheRandomStream) {
    srand48(77);
    const float r = Utils::random();
    srand48(77);
    Obj* obj = Obj::create();
    // The id is the first number drawn after seeding, times a billion: a draw of 0.25 would give
    // 250000000. Another random draw placed ahead of it in the creation would break this.
    EXPECT_EQ(obj->getObjId(), static_cast<int>(r * 1e9));
    for (int i = 0; i < 100; ++i) {
        const int id = Obj::create()->getObjId();
        ASSERT_GE(id, 0);
        // The upper limit holds because random() stays below 1.
        ASSERT_LT(id, 1000000000);
    }
}

TEST_F(ObjTest, LeavingTheStageDropsWhatHangsOnTheFace) {
    Face* face = liveFace();
    face->addChild(Face::create());
    // Leaving the stage empties the face's list of children, so anything that should hang on it
    // later has to be added again.
    face->onExit();
    EXPECT_TRUE(face->getChildren().empty());
}

}  // namespace
