/*
 * Keeps animations by name for the whole program. The map sits in a file-local state object that
 * is made and dropped together with the single instance, so getInstance has to come first. The
 * cache holds one reference per entry and hands out borrowed pointers, which a caller must retain
 * to keep past a removal.
 */
#include "orv/services/AnimationCache.h"

#include <map>
#include <memory>

#include "orv/base/Log.h"
#include "orv/base/Ref.h"

namespace orv {

namespace {

struct State {
    std::map<std::string, Ref*> animations;
};

AnimationCache* instance = nullptr;
std::unique_ptr<State> state;

}  // namespace

AnimationCache* AnimationCache::getInstance() {
    if (!instance) {
        instance = new AnimationCache();
        state = std::make_unique<State>();
    }
    return instance;
}

void AnimationCache::destroyInstance() {
    if (!instance)
        return;
    for (auto& entry : state->animations)
        entry.second->release();
    state.reset();
    delete instance;
    instance = nullptr;
}

void AnimationCache::addAnimation(Ref* animation, const std::string& name) {
    if (!ORV_CHECK(animation != nullptr && !name.empty(),
                   "adding an animation needs an animation and a name"))
        return;
    // Taken before the old entry's release, so adding the same object under its own name again
    // cannot destroy it.
    animation->retain();
    Ref*& slot = state->animations[name];
    if (slot)
        slot->release();
    slot = animation;
}

Ref* AnimationCache::animationByName(const std::string& name) const {
    auto found = state->animations.find(name);
    return found == state->animations.end() ? nullptr : found->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    auto found = state->animations.find(name);
    if (found == state->animations.end())
        return;
    found->second->release();
    state->animations.erase(found);
}

std::size_t AnimationCache::animationCount() const {
    return state->animations.size();
}

}  // namespace orv
