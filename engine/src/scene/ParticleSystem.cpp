/*
 * Builds a particle effect from a property dictionary, simulates it frame by frame and hands the
 * visible particles to the renderer. Setup fills one shared set of emitter values, and each new
 * particle takes its own random variation of them, turned into per-second deltas. The per-frame
 * update then emits, ages and moves particles in one vector, whose size never passes the
 * configured total. Emission, motion and drawing must agree on the position type, since it decides
 * which coordinate space a particle's stored origin belongs to. Stopping only ends emission, so
 * living particles play out, while a reset discards them at once.
 */
#include "orv/scene/ParticleSystem.h"

#include <cmath>
#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/render/Renderer.h"

namespace orv {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// The numbers particle files use for blend factors.
BlendFactor blendFactor(int value, BlendFactor fallback) {
    switch (value) {
        case 0:
            return BlendFactor::Zero;
        case 1:
            return BlendFactor::One;
        case 0x300:
            return BlendFactor::SrcColor;
        case 0x301:
            return BlendFactor::OneMinusSrcColor;
        case 0x302:
            return BlendFactor::SrcAlpha;
        case 0x303:
            return BlendFactor::OneMinusSrcAlpha;
        case 0x304:
            return BlendFactor::DstAlpha;
        case 0x305:
            return BlendFactor::OneMinusDstAlpha;
        case 0x306:
            return BlendFactor::DstColor;
        case 0x307:
            return BlendFactor::OneMinusDstColor;
        // A number outside the table gives the caller's fallback, which is also how an absent key,
        // passed in as -1, gets its default.
        default:
            return fallback;
    }
}

// The prefix is joined to each channel name, so "startColor" reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha.
Color4F readColor(const Dictionary* d, const std::string& prefix) {
    return Color4F(d->floatForKey(prefix + "Red"), d->floatForKey(prefix + "Green"),
                   d->floatForKey(prefix + "Blue"), d->floatForKey(prefix + "Alpha"));
}

float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Counters arrive as text; a negative or absurd count must not become a
// huge allocation.
unsigned int particleCount(int value) {
    // The result bounds both the reserve and the emission loop: -5 becomes 0, and 50000 becomes
    // 10000.
    constexpr int kMostParticles = 10000;
    return static_cast<unsigned int>(value < 0 ? 0
                                               : (value > kMostParticles ? kMostParticles : value));
}

}  // namespace

ParticleSystem* ParticleSystem::create() {
    return createAutoreleased(new (std::nothrow) ParticleSystem(), &ParticleSystem::init);
}

ParticleSystem* ParticleSystem::createWithDictionary(const Dictionary* dictionary) {
    return createAutoreleased(new (std::nothrow) ParticleSystem(),
                              &ParticleSystem::initWithDictionary, dictionary);
}

// A null dictionary leaves the defaults in force, so this gives the same effect as a particle file
// that could not be read.
bool ParticleSystem::init() {
    return initWithDictionary(nullptr);
}

// The figures fit together: 60 particles a second living 0.5 seconds keep about 30 alive, which is
// the total allowed here.
void ParticleSystem::useDefaults() {
    duration_ = 1;
    totalParticles_ = 30;
    emissionRate_ = 60;
    positionType_ = ParticlePositionType::Free;
    // Starting from a fresh Emitter puts the fields not assigned below back to their initial
    // values.
    emitter_ = Emitter();
    emitter_.life = 0.5f;
    emitter_.angle = 90;
    emitter_.angleVariance = 360;
    emitter_.speed = 60;
    emitter_.speedVariance = 20;
    emitter_.startSize = 4;
    emitter_.endSize = 0;
    // It stands in for a file that is missing: it keeps a burst's timing, so
    // that what waits for it to finish still does, and shows nothing over the
    // table.
    emitter_.startColor = Color4F(1, 1, 1, 0);
    emitter_.startColorVariance = Color4F(0, 0, 0, 0);
    emitter_.endColor = Color4F(1, 1, 1, 0);
    emitter_.endColorVariance = Color4F(0, 0, 0, 0);
    blendFunc_ = BlendFunc::additive();
}

bool ParticleSystem::initWithDictionary(const Dictionary* d) {
    if (!Node::init())
        return false;
    // Defaults go in first so that a null or empty dictionary still yields a complete system. With
    // a filled one, the block below overwrites them.
    useDefaults();
    if (d && d->count() > 0) {
        duration_ = d->floatForKey("duration");
        totalParticles_ = particleCount(d->intForKey("maxParticles"));
        Emitter& e = emitter_;
        e.life = d->floatForKey("particleLifespan");
        e.lifeVariance = d->floatForKey("particleLifespanVariance");
        // Older files leave the rate out: enough to keep the total alive.
        emissionRate_ = d->floatForKey("emissionRate");
        // Written as a negation so that not-a-number is caught along with zero and negative rates.
        // With 100 particles living 2 seconds the rate becomes 50 a second; with no positive life,
        // the total itself serves as the rate.
        if (!(emissionRate_ > 0))
            emissionRate_ = e.life > 0 ? static_cast<float>(totalParticles_) / e.life
                                       : static_cast<float>(totalParticles_);
        const int position = d->intForKey("positionType");
        positionType_ = position == 1   ? ParticlePositionType::Relative
                        : position == 2 ? ParticlePositionType::Grouped
                                        : ParticlePositionType::Free;
        e.angle = d->floatForKey("angle");
        e.angleVariance = d->floatForKey("angleVariance");
        e.sourceVariance = Point(d->floatForKey("sourcePositionVariancex"),
                                 d->floatForKey("sourcePositionVariancey"));
        e.radiusMode = d->intForKey("emitterType") == 1;
        e.gravity = Point(d->floatForKey("gravityx"), d->floatForKey("gravityy"));
        e.speed = d->floatForKey("speed");
        e.speedVariance = d->floatForKey("speedVariance");
        e.radialAccel = d->floatForKey("radialAcceleration");
        e.radialAccelVariance = d->floatForKey("radialAccelVariance");
        e.tangentialAccel = d->floatForKey("tangentialAcceleration");
        e.tangentialAccelVariance = d->floatForKey("tangentialAccelVariance");
        // In radius mode a particle travels from the maximum radius to the minimum one, so the
        // maximum is the start and the minimum the end.
        e.startRadius = d->floatForKey("maxRadius");
        e.startRadiusVariance = d->floatForKey("maxRadiusVariance");
        e.endRadius = d->floatForKey("minRadius");
        e.endRadiusVariance = d->floatForKey("minRadiusVariance");
        e.rotatePerSecond = d->floatForKey("rotatePerSecond");
        e.rotatePerSecondVariance = d->floatForKey("rotatePerSecondVariance");
        e.startSize = d->floatForKey("startParticleSize");
        e.startSizeVariance = d->floatForKey("startParticleSizeVariance");
        e.endSize = d->floatForKey("finishParticleSize");
        e.endSizeVariance = d->floatForKey("finishParticleSizeVariance");
        e.startSpin = d->floatForKey("rotationStart");
        e.startSpinVariance = d->floatForKey("rotationStartVariance");
        e.endSpin = d->floatForKey("rotationEnd");
        e.endSpinVariance = d->floatForKey("rotationEndVariance");
        e.startColor = readColor(d, "startColor");
        e.startColorVariance = readColor(d, "startColorVariance");
        e.endColor = readColor(d, "finishColor");
        e.endColorVariance = readColor(d, "finishColorVariance");
        // Zero is a valid blend factor, so the key's presence is tested first; reading an absent
        // key as 0 would select BlendFactor::Zero instead of the fallback.
        blendFunc_.src =
            blendFactor(d->objectForKey("blendFuncSource") ? d->intForKey("blendFuncSource") : -1,
                        BlendFactor::SrcAlpha);
        blendFunc_.dst = blendFactor(
            d->objectForKey("blendFuncDestination") ? d->intForKey("blendFuncDestination") : -1,
            BlendFactor::One);
        textureFile_ = d->stringForKey("textureFileName");
        textureImageData_ = d->stringForKey("textureImageData");
    }
    // Emission stops at this total, so the vector does not need to grow its storage while the
    // effect runs.
    particles_.reserve(totalParticles_);
    resetSystem();
    return true;
}

// Living particles are left alone and keep moving in update until their time runs out. Clearing
// the counter keeps leftover emission time from carrying over.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// Random state is left as it is, so a replay does not repeat the previous run's particles.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Again on every entry: a cleanup on leaving drops the update.
    scheduleUpdate();
}

float ParticleSystem::scatter() {
    // xorshift32: cheap, and private to this system.
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    // Maps the 32-bit state onto -1 to 1: a state near zero gives about -1 and the largest gives
    // 1. Callers multiply this by a variance, so 60 with variance 20 spans 40 to 80. A state of
    // zero would stay zero through the shifts, so it must start non-zero.
    return static_cast<float>(randomState_) / 2147483647.5f - 1.0f;
}

void ParticleSystem::emitParticle(const Point& origin) {
    const Emitter& e = emitter_;
    Particle p;
    p.timeToLive = e.life + e.lifeVariance * scatter();
    // Later steps divide by the lifetime, so a particle without a positive one is dropped here.
    // The caller still spends its emission interval, so its loop ends even when every particle is
    // dropped.
    if (!(p.timeToLive > 0))
        return;
    p.position = Point(e.sourceVariance.x * scatter(), e.sourceVariance.y * scatter());
    p.origin = origin;

    Color4F start(e.startColor.r + e.startColorVariance.r * scatter(),
                  e.startColor.g + e.startColorVariance.g * scatter(),
                  e.startColor.b + e.startColorVariance.b * scatter(),
                  e.startColor.a + e.startColorVariance.a * scatter());
    Color4F end(e.endColor.r + e.endColorVariance.r * scatter(),
                e.endColor.g + e.endColorVariance.g * scatter(),
                e.endColor.b + e.endColorVariance.b * scatter(),
                e.endColor.a + e.endColorVariance.a * scatter());
    // Both ends are clamped before the delta is taken, so that the fade runs between displayable
    // colours over the whole life. Alpha going from 1 to 0 over 0.5 seconds changes by -2 a
    // second.
    start = Color4F(clamp01(start.r), clamp01(start.g), clamp01(start.b), clamp01(start.a));
    end = Color4F(clamp01(end.r), clamp01(end.g), clamp01(end.b), clamp01(end.a));
    const float life = p.timeToLive;
    p.color = start;
    p.colorDelta = Color4F((end.r - start.r) / life, (end.g - start.g) / life,
                           (end.b - start.b) / life, (end.a - start.a) / life);

    const float startSize = std::fmax(0.0f, e.startSize + e.startSizeVariance * scatter());
    p.size = startSize;
    // A negative end size skips this step, and the size delta keeps the value a new Particle
    // starts with.
    if (e.endSize >= 0) {
        const float endSize = std::fmax(0.0f, e.endSize + e.endSizeVariance * scatter());
        p.sizeDelta = (endSize - startSize) / life;
    }
    const float startSpin = e.startSpin + e.startSpinVariance * scatter();
    const float endSpin = e.endSpin + e.endSpinVariance * scatter();
    p.rotation = startSpin;
    p.rotationDelta = (endSpin - startSpin) / life;

    // Angles are in degrees up to here and in radians afterwards, as the sine and cosine calls
    // need. An angle of 90 gives a velocity pointing along positive y.
    const float angle = (e.angle + e.angleVariance * scatter()) * kDegreesToRadians;
    if (e.radiusMode) {
        const float startRadius = e.startRadius + e.startRadiusVariance * scatter();
        const float endRadius = e.endRadius + e.endRadiusVariance * scatter();
        p.radius = startRadius;
        p.radiusDelta = (endRadius - startRadius) / life;
        p.angle = angle;
        // Stored in radians per second, because advance adds it straight to the angle in radians.
        p.degreesPerSecond =
            (e.rotatePerSecond + e.rotatePerSecondVariance * scatter()) * kDegreesToRadians;
    } else {
        const float speed = e.speed + e.speedVariance * scatter();
        p.velocity = Point(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = e.radialAccel + e.radialAccelVariance * scatter();
        p.tangentialAccel = e.tangentialAccel + e.tangentialAccelVariance * scatter();
    }
    particles_.push_back(p);
}

// Gives the origin that draw later adds to a particle's own offset. Free fixes the emitter's world
// position at birth, so moving the node leaves older particles behind; Relative records its
// position in the parent's space; Grouped needs none, because the node's current transform is
// applied when drawing.
Point ParticleSystem::emitterOrigin() const {
    switch (positionType_) {
        case ParticlePositionType::Free:
            return convertToWorldSpace(Point());
        case ParticlePositionType::Relative:
            return getPosition();
        case ParticlePositionType::Grouped:
            break;
    }
    return Point();
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (emitter_.radiusMode) {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.radiusDelta * dt;
        // Position is rebuilt from angle and radius each step, replacing the scattered start
        // offset. The minus signs put angle 0 on the negative x side of the origin.
        p.position = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    } else {
        Point radial;
        // At the exact centre there is no outward direction, and dividing by a zero length must be
        // avoided, so the radial and tangential pulls are left out for that step.
        if (p.position.x != 0 || p.position.y != 0)
            radial = p.position / p.position.length();
        // The radial direction turned a quarter circle counter-clockwise: (1, 0) gives (0, 1).
        const Point tangential(-radial.y, radial.x);
        const Point acceleration =
            radial * p.radialAccel + tangential * p.tangentialAccel + emitter_.gravity;
        // Velocity changes before position, so the new speed already counts in this step.
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
    }
    // Colour may drift slightly outside 0 to 1 here; draw clamps it before use.
    p.color = Color4F(p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                      p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt);
    p.size = std::fmax(0.0f, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
}

void ParticleSystem::update(float dt) {
    if (active_) {
        if (emissionRate_ > 0 && particles_.size() < totalParticles_) {
            const float interval = 1.0f / emissionRate_;
            const Point origin = emitterOrigin();
            // Time is banked across frames so that the rate does not depend on the frame rate. At
            // 10 a second the interval is 0.1, so a step of 0.25 emits two and keeps 0.05 for the
            // next frame. While the system is full no time is added, which avoids a burst once
            // room appears.
            emitCounter_ += dt;
            while (particles_.size() < totalParticles_ && emitCounter_ > interval) {
                emitParticle(origin);
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        // Any negative duration runs for ever, as kDurationInfinity does.
        if (duration_ >= 0 && duration_ < elapsed_)
            stopSystem();
    }

    // Particles emitted above are aged in this same pass. The index stays put after a removal,
    // because the particle moved in from the end has not been processed yet.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advance(p, dt);
            ++i;
        } else {
            // Order among particles does not matter; fill the gap from the end.
            p = particles_.back();
            particles_.pop_back();
        }
    }
    // Comes last, once the particle loop is over, since it may detach this node from its parent.
    removeWhenFinished();
}

void ParticleSystem::removeWhenFinished() {
    if (!autoRemoveOnFinish_ || !isFinished() || !getParent())
        return;
    unscheduleUpdate();
    // The parent may hold the last reference; keep this system alive until
    // the frame's pool drains, past the end of this update.
    retain();
    autorelease();
    removeFromParent(true);
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    if (!renderer || particles_.empty())
        return;
    ParticlesDraw draw;
    draw.node = this;
    draw.textureFile = textureFile_;
    draw.blend = blendFunc_;
    draw.particles.reserve(particles_.size());
    // Worked out once per draw rather than per particle, and only Relative particles use it.
    AffineTransform parentWorld;
    if (positionType_ == ParticlePositionType::Relative && getParent())
        parentWorld = getParent()->nodeToWorldTransform();
    for (const Particle& p : particles_) {
        // The particle's alpha is multiplied by the node's opacity: 0.5 at opacity 128 gives about
        // 0.25.
        const float alpha = clamp01(p.color.a) * displayedOpacity_ / 255.0f;
        // A clear particle adds nothing to the picture.
        if (!(alpha > 0) || !(p.size > 0))
            continue;
        ParticlesDraw::Particle out;
        switch (positionType_) {
            case ParticlePositionType::Free:
                // Already in world space, so applying the node's transform as well would move the
                // particle twice.
                out.position = p.origin + p.position;
                break;
            case ParticlePositionType::Relative:
                out.position = parentWorld.apply(p.origin + p.position);
                break;
            case ParticlePositionType::Grouped:
                out.position = worldTransform.apply(p.position);
                break;
        }
        out.size = p.size;
        out.rotation = p.rotation;
        out.color = Color4F(clamp01(p.color.r), clamp01(p.color.g), clamp01(p.color.b), alpha);
        draw.particles.push_back(out);
    }
    // Every particle may have been skipped as clear or sizeless, in which case the renderer is not
    // called.
    if (!draw.particles.empty())
        renderer->drawParticles(draw);
}

}  // namespace orv
