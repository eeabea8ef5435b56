#pragma once

#include <cstddef>
#include <string>

namespace orv {

class Animation;
class Ref;

// Animations by name, so that the frames of a genie or a ghost are put
// together once and played by many sprites.
// The cache holds animations as Ref objects and only retains and releases
// them: pass an Animation (it converts to Ref* where Animation.h is
// included) and cast what animationByName() returns back to Animation*.
// Retains every animation it holds. Main thread only.
class AnimationCache {
public:
    static AnimationCache* getInstance();
    // Releases every animation.
    static void destroyInstance();

    // Retains the animation; releases one it replaces.
    void addAnimation(Ref* animation, const std::string& name);
    // The animation added under the name (an Animation); borrowed; null when
    // there is none.
    Ref* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    std::size_t animationCount() const;
};

}  // namespace orv
