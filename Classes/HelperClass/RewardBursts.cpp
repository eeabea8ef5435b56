/*
 * Plays a particle show on a layer in two stages: one burst at a given point after 0.2 s, then
 * seven more at random spots. A single outer action waits, and its callback queues one delayed
 * action per later burst. Both stages end in the same helper, which builds and attaches the
 * particle system.
 */
#include "HelperClass/RewardBursts.h"

#include "orv/actions/Actions.h"
#include "orv/platform/Random.h"
#include "orv/scene/ParticleSystem.h"

namespace {

constexpr float kBurstDelay = 0.2f;
constexpr float kExplosionStep = 0.25f;
constexpr int kExplosions = 7;

void addBurst(orv::Node* parent, const char* file, const orv::Point& position) {
    orv::ParticleSystem* burst = orv::ParticleSystem::create(file);
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(position);
    parent->addChild(burst, 10);
}

}  // namespace

void scheduleRewardBursts(orv::Node* layer, const orv::Point& reward, int spreadWidth,
                          int spreadHeight) {
    layer->runAction(orv::Sequence::create(
        orv::DelayTime::create(kBurstDelay),
        orv::CallFunc::create([layer, reward, spreadWidth, spreadHeight] {
            addBurst(layer, "particle_reward_diamond.plist", reward);
            for (int i = 0; i < kExplosions; ++i) {
                const orv::Point at(
                    50 + static_cast<float>(orv::random::arc4randomUniform(spreadWidth)),
                    30 + static_cast<float>(orv::random::arc4randomUniform(spreadHeight)));
                // The seven actions start together and differ only in delay: i = 0 has none, i = 6
                // waits 1.5 s.
                layer->runAction(orv::Sequence::create(
                    orv::DelayTime::create(kExplosionStep * static_cast<float>(i)),
                    orv::CallFunc::create(
                        [layer, at] { addBurst(layer, "particle_reward_explore.plist", at); })));
            }
        })));
}
