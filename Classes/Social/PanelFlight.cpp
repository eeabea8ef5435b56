/*
 * Moves a board on and off the screen with one pattern for both ways: touch dispatch goes off at
 * once, then a sequence waits, moves the board and ends in arrive(), which turns dispatch on and
 * calls `done`. The switch is the director's single dispatcher, so it stops touches for the whole
 * game and not just for the board.
 */
#include "Social/PanelFlight.h"

#include "orv/actions/Actions.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/platform/Random.h"
#include "orv/scene/Node.h"
#include "orv/services/AudioEngine.h"

namespace panel_flight {

const orv::Point kBoardStarts[4] = {{-600, 155}, {240, 500}, {900, 155}, {240, -400}};
// A 480 x 320 panel centred on (-240, 160) spans x from -480 to 0, just past the left edge.
const orv::Point kPanelStarts[4] = {{-240, 160}, {240, 480}, {720, 160}, {240, -160}};

namespace {

const orv::Point kCentre(240, 160);
constexpr float kFlightSeconds = 1.0f;
constexpr float kElasticPeriod = 0.8f;
constexpr float kOutSoundDelay = 0.6f;

void switchTouches(bool on) {
    orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on);
}

void playEffect(const char* name) {
    orv::AudioEngine::getInstance()->playEffect(name);
}

orv::CallFunc* arrive(std::function<void()> done) {
    return orv::CallFunc::create([done = std::move(done)] {
        // Touches come on before `done` runs, so a `done` that starts another flight can turn them
        // off again and have that last.
        switchTouches(true);
        if (done)
            done();
    });
}

}  // namespace

orv::Point randomStart(const orv::Point (&starts)[4]) {
    // The remainder is 0 to 3, and the parameter's type admits only arrays of exactly four points.
    return starts[orv::random::arc4random() % 4];
}

void flyIn(orv::Node* board, float delay, std::function<void()> done) {
    switchTouches(false);
    playEffect("GameMusic/UI_Scene_In.mp3");
    // A negative delay counts as 0.
    board->runAction(orv::Sequence::create({
        orv::DelayTime::create(delay < 0 ? 0 : delay),
        orv::EaseElasticOut::create(orv::MoveTo::create(kFlightSeconds, kCentre), kElasticPeriod),
        arrive(std::move(done)),
    }));
}

void flyOut(orv::Node* owner, orv::Node* board, float delay, const orv::Point& to,
            std::function<void()> done) {
    switchTouches(false);
    // The 0.6 s run from the call, whatever `delay` is. With no delay the sound starts before the
    // 1 s flight ends, so a `done` that removes `owner` does not cut it off.
    owner->runAction(orv::Sequence::create(
        orv::DelayTime::create(kOutSoundDelay),
        orv::CallFunc::create([] { playEffect("GameMusic/UI_Scene_Out.mp3"); })));
    board->runAction(orv::Sequence::create({
        orv::DelayTime::create(delay < 0 ? 0 : delay),
        orv::EaseElasticIn::create(orv::MoveTo::create(kFlightSeconds, to), kElasticPeriod),
        arrive(std::move(done)),
    }));
}

}  // namespace panel_flight
