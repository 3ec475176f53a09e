#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Action.h"
#include "engine/Dictionary.h"
#include "engine/Sprite.h"

// One look of a game object: a sprite with named states. A state is an action, as a rule a frame
// animation, and switching state stops the old action and runs the new one.
//
// The face's name (the node's name) is how its object finds it; an empty name never matches.
class Face : public engine::Sprite {
public:
    static Face* create();
    static Face* create(const std::string& file);
    static Face* createWithSpriteFrameName(const std::string& name);

    Face();

    bool init() override;
    bool initWithFile(const std::string& file) override;
    bool initWithSpriteFrameName(const std::string& name) override;

    // Leaving the stage also drops whatever was hung on the face.
    void onExit() override;

    // Kept for callers; the object's frame step does not read it.
    virtual bool isAllowUpdate() const { return allowUpdate_; }
    virtual void setAllowUpdate(bool allow) { allowUpdate_ = allow; }
    // Added to the owner body's position when the face is placed (a light column above a coin).
    virtual engine::Vec2 getOOVector() const { return offset_; }
    virtual void setOOVector(const engine::Vec2& offset) { offset_ = offset; }

    // How to make a state when it is first asked for: a frame animation of the pattern (see
    // createState), or whatever `make` returns when it is set. Objects made by the hundred offer
    // states they mostly never show (a coin shows one of its nine looks), and making them all up
    // front was most of the cost of a new coin.
    struct StateRecipe {
        std::string name;
        std::string pattern;
        int from = 1;
        int to = 1;
        float duration = 0;
        bool loop = false;
        bool reverse = false;
        engine::Action* (*make)() = nullptr;

        static StateRecipe frames(std::string name, std::string pattern, int from, int to, float duration,
                                  bool loop, bool reverse = false) {
            return {std::move(name), std::move(pattern), from, to, duration, loop, reverse, nullptr};
        }
        static StateRecipe madeBy(std::string name, engine::Action* (*make)()) {
            StateRecipe recipe;
            recipe.name = std::move(name);
            recipe.make = make;
            return recipe;
        }
    };
    // Offers the table's states by name; states registered by name come first. The table must
    // outlive the face (a static table of the object's class).
    void offerStates(const std::vector<StateRecipe>* recipes) { recipes_ = recipes; }

    // A null action is ignored; a name already there gets the new action.
    void registerState(const std::string& name, engine::Action* action);
    // Frames 1 to 4 of the pattern over 0.8 s, repeated forever.
    void registerState(const std::string& name, const char* pattern);
    void removeState(const std::string& name);

    // The action now running as the state, or null.
    engine::Action* getState() const { return current_; }
    // The action registered under the name, or null.
    engine::Action* getState(const std::string& name) const;
    // Runs the action as the new state, stopping the old one; the running state is not restarted.
    // Null only stops the old one.
    void setState(engine::Action* action);
    // A name that was never registered leaves the face as it is.
    void setState(const std::string& name);

    // The frames named by the pattern for i = from..to: the pattern is formatted with i and to
    // ("objects/coin1/%d.png"). Frames missing from the cache are left out (the cache logs them).
    static std::vector<engine::SpriteFrame*> createFrameVector(const char* pattern, int from, int to);
    // A frame animation of frames from..to over duration seconds; with reverse it plays forward
    // and then back, showing the end frames twice; with loop it repeats forever. Null (logged)
    // when none of the frames exist.
    static engine::Action* createState(const char* pattern, int from, int to, float duration, bool loop,
                                       bool reverse);
    static engine::Action* createState(const char* pattern, int to, float duration, bool loop, bool reverse) {
        return createState(pattern, 1, to, duration, loop, reverse);
    }
    static engine::Action* createState(const char* pattern, float duration, bool loop) {
        return createState(pattern, 1, 4, duration, loop, false);
    }

private:
    engine::Vec2 offset_;
    engine::RefPtr<engine::Dictionary> states_;
    engine::RefPtr<engine::Action> current_;
    const std::vector<StateRecipe>* recipes_ = nullptr;
    bool allowUpdate_ = true;
    // Makes every offered state not made yet and stops offering them.
    void makeOfferedStates();
};
