#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orv/base/Color.h"
#include "orv/render/DrawCommands.h"
#include "orv/scene/Node.h"

namespace orv {

class Dictionary;

// Where live particles stay when the emitter moves.
enum class ParticlePositionType {
    // In the world: a moving emitter leaves a trail.
    Free,
    // In the parent's space: they follow the parent, not the emitter.
    Relative,
    // In the emitter's space: they move with it.
    Grouped,
};

// A particle effect as a particle file (".plist") describes it: for its
// duration it emits particles at its emission rate, never more alive at
// once than its total; each lives its life span, moving under gravity or
// circling the emitter, changing size, spin and colour on the way. The
// scatter comes from the system's own fixed-seed generator, so effects never
// draw from the game's random sources and runs repeat exactly.
// Invariants:
// - It emits only while active; it becomes inactive when its duration has
//   passed (a duration of kDurationInfinity never passes) or on stopSystem().
// - It is finished when inactive with no particle alive; with auto-remove on,
//   a finished system removes itself from its parent (with cleanup) in its
//   next update.
// - Particles advance only while the system is on the stage and unpaused.
// - Only particles with some size and some opacity are drawn.
class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;

    // Each returns an autoreleased system.
    // The default effect: a one-second burst of clear sparks, timed like a
    // burst but showing nothing.
    static ParticleSystem* create();
    // A particle file through the search paths; a file that is missing or
    // not a property list gives the default effect and logs a warning.
    static ParticleSystem* create(const std::string& plistFile);
    // The keys of a particle file; null or empty gives the default effect.
    static ParticleSystem* createWithDictionary(const Dictionary* dictionary);

    bool init() override;
    virtual bool initWithDictionary(const Dictionary* dictionary);

    bool isActive() const { return active_; }
    // Stops emitting; live particles run out their lives.
    void stopSystem();
    // Starts over: no particle alive, time from 0, active.
    void resetSystem();
    bool isFinished() const { return !active_ && particles_.empty(); }
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // Seconds; kDurationInfinity for ever.
    void setDuration(float duration) { duration_ = duration; }
    float getDuration() const { return duration_; }
    // Seconds since the system started or was reset.
    float getElapsed() const { return elapsed_; }
    // Live particles kept in check: emission waits while this many live.
    void setTotalParticles(unsigned int total) { totalParticles_ = total; }
    unsigned int getTotalParticles() const { return totalParticles_; }
    // Particles per second.
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    float getEmissionRate() const { return emissionRate_; }
    void setPositionType(ParticlePositionType type) { positionType_ = type; }
    ParticlePositionType getPositionType() const { return positionType_; }
    // Seconds each particle lives, give or take the variance.
    float getLife() const { return emitter_.life; }
    float getLifeVariance() const { return emitter_.lifeVariance; }
    std::size_t getParticleCount() const { return particles_.size(); }

    // The particle picture as the file names it, resolved beside the file;
    // empty for plain squares. A file may carry the picture itself instead,
    // as compressed, base64-encoded image data.
    const std::string& getTextureFile() const { return textureFile_; }
    void setTextureFile(const std::string& file) { textureFile_ = file; }
    const std::string& getTextureImageData() const { return textureImageData_; }
    // The particle file it was made from (even one that was missing); empty
    // otherwise.
    const std::string& getSourceFile() const { return sourceFile_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    ParticleSystem() = default;

private:
    // How particles are born and change.
    struct Emitter {
        bool radiusMode = false;
        float life = 0, lifeVariance = 0;
        float angle = 0, angleVariance = 0;
        Point sourceVariance;
        // Gravity mode.
        Point gravity;
        float speed = 0, speedVariance = 0;
        float radialAccel = 0, radialAccelVariance = 0;
        float tangentialAccel = 0, tangentialAccelVariance = 0;
        // Radius mode.
        float startRadius = 0, startRadiusVariance = 0;
        float endRadius = 0, endRadiusVariance = 0;
        float rotatePerSecond = 0, rotatePerSecondVariance = 0;
        // A negative end size means the start size throughout.
        float startSize = 0, startSizeVariance = 0;
        float endSize = 0, endSizeVariance = 0;
        float startSpin = 0, startSpinVariance = 0;
        float endSpin = 0, endSpinVariance = 0;
        Color4F startColor, startColorVariance;
        Color4F endColor, endColorVariance;
    };

    struct Particle {
        // Where the emitter stood (Free: world, Relative: parent space).
        Point origin;
        // From the origin, in the emitter's units.
        Point position;
        Point velocity;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, radiusDelta = 0;
        Color4F color, colorDelta;
        float size = 0, sizeDelta = 0;
        float rotation = 0, rotationDelta = 0;
        float timeToLive = 0;
    };

    void useDefaults();
    // Where new particles start from, in the space their type keeps them.
    Point emitterOrigin() const;
    void emitParticle(const Point& origin);
    void advance(Particle& particle, float dt) const;
    // Uniform in [-1, 1].
    float scatter();
    void removeWhenFinished();

    Emitter emitter_;
    std::vector<Particle> particles_;
    float duration_ = 1;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    unsigned int totalParticles_ = 0;
    float emissionRate_ = 0;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    std::string textureFile_;
    std::string textureImageData_;
    std::string sourceFile_;
    BlendFunc blendFunc_ = BlendFunc::additive();
    std::uint32_t randomState_ = 0x9E3779B9u;
};

}  // namespace orv
