#include "HelperClass/AnimationStrong.h"

#include <algorithm>
#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/services/SpriteFrameCache.h"

AnimationStrong* AnimationStrong::animationWithFrameString(const std::string& prefix, int first,
                                                           int last, float delay, bool reverse) {
    AnimationStrong* animation = orv::createAutoreleased(new (std::nothrow) AnimationStrong());
    if (!animation)
        return nullptr;
    animation->setDelayPerUnit(delay);
    const int low = std::min(first, last);
    const int high = std::max(first, last);
    orv::SpriteFrameCache* cache = orv::SpriteFrameCache::getInstance();
    for (int number = low; number <= high; ++number) {
        // Backwards the step of `number` shows its mirror in the range, so a
        // range that does not start at 1 stays within its own frames.
        const int shown = reverse ? high - (number - low) : number;
        const std::string name = prefix + "_" + std::to_string(shown) + ".png";
        animation->addSpriteFrame(cache->spriteFrameByName(name));
    }
    return animation;
}
