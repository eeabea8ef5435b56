/*
 * Builds the treasure's movements as sequences of short eased steps with 0.05 s rests between
 * them. Moves are relative, so a movement plays from wherever the node stands, while scales are
 * absolute and replace the node's own scale. The four reveals end at scale 1, whatever small scale
 * the treasure started with. The caller runs the returned action and appends its own callback for
 * the end.
 */
#include "GameScene/GameObject/TreasureAnimationHelper.h"

#include "orv/actions/Actions.h"
#include "orv/platform/Random.h"

namespace {

using orv::DelayTime;
using orv::Point;
using orv::Sequence;
using orv::Spawn;

orv::ActionInterval* up(float duration, float points) {
    return orv::MoveBy::create(duration, Point(0, points));
}

orv::ActionInterval* scale(float duration, float sx, float sy) {
    return orv::ScaleTo::create(duration, sx, sy);
}

// Up 5, then down 8: the treasure settles 3 points below its start after 0.5 s. The other reveals
// settle 2 points below theirs.
orv::FiniteTimeAction* appearOne() {
    return Sequence::create({
        orv::EaseSineOut::create(Spawn::create(up(0.3f, 5), scale(0.3f, 1.2f, 1.2f))),
        DelayTime::create(0.05f),
        Spawn::create(orv::EaseExponentialIn::create(up(0.15f, -8)), scale(0.15f, 1, 1)),
    });
}

orv::FiniteTimeAction* appearTwo() {
    return Sequence::create({
        orv::EaseSineOut::create(
            Spawn::create({scale(0.3f, 1.2f, 1.2f), orv::RotateBy::create(0.3f, 30), up(0.3f, 3)})),
        DelayTime::create(0.05f),
        orv::EaseExponentialIn::create(Spawn::create(up(0.2f, -5), scale(0.2f, 1, 1))),
    });
}

// The stretch (0.6 by 1.5) goes with the rise and the squash (1.4 by 0.7) with the fall; the last
// step restores the proportions.
orv::FiniteTimeAction* appearThree() {
    return Sequence::create({
        Spawn::create(orv::EaseSineIn::create(scale(0.3f, 0.6f, 1.5f)),
                      orv::EaseExponentialOut::create(up(0.3f, 20))),
        DelayTime::create(0.05f),
        orv::EaseSineIn::create(Spawn::create(up(0.2f, -22), scale(0.2f, 1.4f, 0.7f))),
        DelayTime::create(0.05f),
        orv::EaseExponentialIn::create(scale(0.1f, 1, 1)),
    });
}

orv::FiniteTimeAction* appearFour() {
    return Sequence::create({
        Spawn::create(orv::EaseSineIn::create(scale(0.3f, 1.2f, 1.2f)),
                      orv::EaseExponentialOut::create(up(0.3f, 10))),
        DelayTime::create(0.05f),
        Spawn::create(orv::EaseBounceOut::create(up(0.3f, -12)),
                      orv::EaseExponentialOut::create(scale(0.3f, 1, 1))),
    });
}

}  // namespace

orv::FiniteTimeAction* TreasureAnimationHelper::getTreasureAppearAction(int n) {
    switch (n) {
        case 2:
            return appearTwo();
        case 3:
            return appearThree();
        case 4:
            return appearFour();
        default:
            return appearOne();
    }
}

// Takes 0.65 s and ends at opacity 100, not 0, so the picture is still visible and the caller has
// to hide it. The random draw becomes a float before 30 is subtracted, because an unsigned
// difference would wrap: a draw of 10 gives -20 degrees.
orv::FiniteTimeAction* TreasureAnimationHelper::getTreasuerDisappearAction() {
    // A whole angle between -30 and 30 degrees.
    const float angle = static_cast<float>(orv::random::arc4random() % 61) - 30.0f;
    return Sequence::create({
        orv::EaseSineOut::create(Spawn::create(up(0.3f, 15), scale(0.3f, 1.4f, 1.4f))),
        DelayTime::create(0.05f),
        orv::EaseSineIn::create(
            Spawn::create({up(0.3f, -20), scale(0.3f, 0.2f, 0.6f), orv::FadeTo::create(0.3f, 100),
                           orv::RotateBy::create(0.3f, angle)})),
    });
}
