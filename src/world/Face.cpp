#include "world/Face.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/RepeatForever.h"
#include "engine/SpriteFrameCache.h"

namespace {

template <class Init>
Face* makeFace(Init init) {
    Face* face = new (std::nothrow) Face();
    if (face && init(face)) {
        face->autorelease();
        return face;
    }
    delete face;
    return nullptr;
}

}  // namespace

Face* Face::create() {
    return makeFace([](Face* f) { return f->init(); });
}

Face* Face::create(const std::string& file) {
    return makeFace([&](Face* f) { return f->initWithFile(file); });
}

Face* Face::createWithSpriteFrameName(const std::string& name) {
    return makeFace([&](Face* f) { return f->initWithSpriteFrameName(name); });
}

Face::Face() : states_(engine::Dictionary::create()) {}

bool Face::init() {
    return Sprite::init() && states_ != nullptr;
}

bool Face::initWithFile(const std::string& file) {
    return Sprite::initWithFile(file) && states_ != nullptr;
}

bool Face::initWithSpriteFrameName(const std::string& name) {
    return Sprite::initWithSpriteFrameName(name) && states_ != nullptr;
}

void Face::onExit() {
    Sprite::onExit();
    removeAllChildrenWithCleanup(true);
}

void Face::registerState(const std::string& name, engine::Action* action) {
    if (action) states_->setObject(action, name);
}

void Face::registerState(const std::string& name, const char* pattern) {
    registerState(name, createState(pattern, 0.8f, true));
}

void Face::removeState(const std::string& name) {
    // A removed state must stay removed, offered or not.
    makeOfferedStates();
    states_->removeObjectForKey(name);
}

namespace {

engine::Action* makeState(const Face::StateRecipe& recipe) {
    if (recipe.make) return recipe.make();
    return Face::createState(recipe.pattern.c_str(), recipe.from, recipe.to, recipe.duration, recipe.loop,
                             recipe.reverse);
}

}  // namespace

engine::Action* Face::getState(const std::string& name) const {
    if (engine::Action* made = states_->getObjectForKey<engine::Action>(name)) return made;
    if (!recipes_) return nullptr;
    for (const StateRecipe& recipe : *recipes_) {
        if (recipe.name != name) continue;
        engine::Action* action = makeState(recipe);
        if (action) states_->setObject(action, name);
        return action;
    }
    return nullptr;
}

void Face::makeOfferedStates() {
    if (!recipes_) return;
    const std::vector<StateRecipe>* recipes = recipes_;
    for (const StateRecipe& recipe : *recipes)
        if (!states_->containsKey(recipe.name)) registerState(recipe.name, makeState(recipe));
    recipes_ = nullptr;
}

void Face::setState(engine::Action* action) {
    if (action == current_) return;
    if (current_) stopAction(current_);
    current_ = action;
    if (action) runAction(action);
}

void Face::setState(const std::string& name) {
    if (engine::Action* action = getState(name)) setState(action);
}

namespace {

// The frames of a pattern and range, their names formatted once and looked up again only after
// the frame cache changed: a coin builds nine states of seven frames, and coins are made by the
// hundred. The animations made of them are shared too (an animation is only read by the actions
// that play it). A few hundred ranges are kept at most.
struct FrameRange {
    struct Made {
        float duration;
        bool reverse;
        engine::RefPtr<engine::Animation> animation;
    };
    std::vector<std::string> names;
    std::vector<engine::SpriteFrame*> frames;
    std::vector<Made> animations;
    bool looked = false;
    bool missingTold = false;       // the log has heard that these frames are missing
    unsigned long changeCount = 0;  // of the frame cache when the frames were looked up
};

FrameRange& frameRange(const char* pattern, int from, int to, FrameRange& spare) {
    static std::unordered_map<std::string, FrameRange> known;
    // The key is written into the same text each time: no allocation once it has grown.
    static std::string key;
    char bounds[32];
    char* end = std::to_chars(bounds, bounds + 14, from).ptr;
    *end++ = ':';
    end = std::to_chars(end, end + 14, to).ptr;
    *end++ = ':';
    key.assign(bounds, end);
    key.append(pattern);
    auto it = known.find(key);
    if (it != known.end()) return it->second;
    FrameRange range;
    for (int i = from; i <= to; ++i) {
        char name[256];
        std::snprintf(name, sizeof name, pattern, i, to);
        range.names.emplace_back(name);
    }
    if (known.size() >= 512) {
        spare = std::move(range);
        return spare;
    }
    return known.emplace(key, std::move(range)).first->second;
}

// The range with its frames as the frame cache has them now.
FrameRange& lookedUp(const char* pattern, int from, int to, FrameRange& spare) {
    FrameRange& range = frameRange(pattern, from, to, spare);
    const unsigned long changes = engine::SpriteFrameCache::getChangeCount();
    if (!range.looked || range.changeCount != changes) {
        auto* cache = engine::SpriteFrameCache::getInstance();
        range.frames.clear();
        range.animations.clear();
        for (const std::string& name : range.names) {
            if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name)) range.frames.push_back(frame);
        }
        range.looked = true;
        range.missingTold = false;
        range.changeCount = changes;
    }
    return range;
}

}  // namespace

std::vector<engine::SpriteFrame*> Face::createFrameVector(const char* pattern, int from, int to) {
    if (!pattern) return {};
    FrameRange spare;
    return lookedUp(pattern, from, to, spare).frames;
}

engine::Action* Face::createState(const char* pattern, int from, int to, float duration, bool loop,
                                  bool reverse) {
    FrameRange spare;
    FrameRange* range = pattern ? &lookedUp(pattern, from, to, spare) : nullptr;
    if (!range || range->frames.empty()) {
        // Once per range and frame cache: a headless run without sheets makes such states by
        // the thousand.
        if (!range || !range->missingTold)
            engine::log("Face: no frames for state %s", pattern ? pattern : "(null)");
        if (range) range->missingTold = true;
        return nullptr;
    }
    engine::Animation* animation = nullptr;
    for (const FrameRange::Made& made : range->animations)
        if (made.duration == duration && made.reverse == reverse) animation = made.animation;
    if (!animation) {
        std::vector<engine::SpriteFrame*> frames = range->frames;
        if (reverse) {
            const size_t forward = frames.size();
            for (size_t i = forward; i > 0; --i) frames.push_back(frames[i - 1]);
        }
        animation = engine::Animation::createWithSpriteFrames(
            frames, duration / static_cast<float>(frames.size()), 1);
        if (!animation) return nullptr;
        // A range not kept (past the few hundred) shares nothing.
        if (range != &spare) range->animations.push_back({duration, reverse, animation});
    }
    engine::ActionInterval* animate = engine::Animate::create(animation);
    if (!animate) return nullptr;
    if (!loop) return animate;
    return engine::RepeatForever::create(animate);
}
