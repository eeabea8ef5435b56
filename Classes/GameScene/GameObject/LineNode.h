#pragma once

#include "orv/scene/Node.h"

namespace orv {
class ParticleSystem;
class Sprite;
}  // namespace orv

class LineObject;

// One time-bonus line across the table: it grows from the left edge to the
// full width, glows until the line object completes it, then shrinks to
// its centre and reports back.
// Does not retain its line object (its parent).
class LineNode : public orv::Node {
public:
    // Returns an autoreleased object, or null when it cannot be built.
    static LineNode* lineNode();

    bool init() override;

    virtual LineObject* getLineObject() const { return lineObject_; }
    virtual void setLineObject(LineObject* line) { lineObject_ = line; }
    virtual orv::Sprite* getLineSprite() const { return lineSprite_; }
    virtual void setLineSprite(orv::Sprite* sprite) { lineSprite_ = sprite; }
    virtual orv::ParticleSystem* getLeftEffectSprite() const { return leftEffect_; }
    virtual void setLeftEffectSprite(orv::ParticleSystem* effect) { leftEffect_ = effect; }
    virtual orv::ParticleSystem* getRightEffectSprite() const { return rightEffect_; }
    virtual void setRightEffectSprite(orv::ParticleSystem* effect) { rightEffect_ = effect; }
    virtual orv::ParticleSystem* getLeftParticle() const { return leftParticle_; }
    virtual void setLeftParticle(orv::ParticleSystem* particle) { leftParticle_ = particle; }
    virtual orv::ParticleSystem* getRightParticle() const { return rightParticle_; }
    virtual void setRightParticle(orv::ParticleSystem* particle) { rightParticle_ = particle; }

    // The line grows at height `y` of its line object; 1.5 s.
    void runAppearActionStart(int y);
    void runAppearActionEnd();
    // The line shrinks away; 1 s.
    void runDisappearActionStart();
    void runDisappearActionEnd();

    static constexpr float kAppearSeconds = 1.5f;
    static constexpr float kDisappearSeconds = 1.0f;

protected:
    LineNode() = default;

private:
    orv::ParticleSystem* addEffect(const char* file, float x);
    void removeEndEffects();

    LineObject* lineObject_ = nullptr;
    orv::Sprite* lineSprite_ = nullptr;
    orv::ParticleSystem* leftEffect_ = nullptr;
    orv::ParticleSystem* rightEffect_ = nullptr;
    orv::ParticleSystem* leftParticle_ = nullptr;
    orv::ParticleSystem* rightParticle_ = nullptr;
};
