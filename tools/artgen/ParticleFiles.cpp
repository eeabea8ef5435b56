#include "ParticleFiles.h"

#include <fstream>
#include <iomanip>
#include <sstream>

#include "Canvas.h"

namespace artgen {

const char* const kParticlePicture = "particle_soft_dot.png";

namespace {

struct Tint {
    float r, g, b, a;
};

// When and how many: seconds (-1 for an effect that runs until the game
// removes it), the most alive at once, particles per second, life span.
struct Timing {
    float duration;
    int maxParticles;
    float emissionRate;
    float life, lifeVariance;
};

// Degrees, points per second, points per second squared, points.
struct Motion {
    float angle, angleVariance;
    float speed, speedVariance;
    float gravityY;
    float sourceVariance;
};

struct Sizes {
    float start, startVariance, end;
};

// What a look sets; everything else a particle file may say stays at zero.
struct Look {
    const char* name;
    Timing timing;
    Motion motion;
    Sizes size;
    Tint start, startVariance, end;
    // 0 free (a moving emitter leaves a trail), 2 grouped (moves with it).
    int positionType;
};

const Look kLooks[] = {
    // The glowing ends of the time-bonus line: they move with the line's ends.
    {"lineglow",
     {-1, 24, 40, 0.5f, 0.15f},
     {90, 360, 12, 6, 0, 2},
     {10, 3, 3},
     {1, 0.9f, 0.55f, 0.8f},
     {0, 0.05f, 0.1f, 0.1f},
     {1, 0.6f, 0.2f, 0},
     2},
    // Sparks left behind along the sweeping line and the flying time bonus.
    {"sparks",
     {-1, 36, 60, 0.45f, 0.15f},
     {90, 360, 18, 8, -20, 3},
     {6, 2, 1},
     {1, 0.95f, 0.7f, 0.9f},
     {0, 0.05f, 0.2f, 0.1f},
     {1, 0.7f, 0.3f, 0},
     0},
    // The trail behind the energy heart on its way to the counter.
    {"hearttrail",
     {-1, 36, 80, 0.4f, 0.1f},
     {90, 360, 10, 5, 0, 3},
     {9, 3, 2},
     {1, 0.45f, 0.6f, 0.85f},
     {0, 0.1f, 0.1f, 0.1f},
     {1, 0.3f, 0.5f, 0},
     0},
    // A short burst as a map star grows in.
    {"starburst",
     {0.2f, 36, 180, 0.6f, 0.2f},
     {90, 360, 70, 25, -60, 2},
     {7, 2, 1},
     {1, 0.85f, 0.3f, 1},
     {0, 0.1f, 0.1f, 0},
     {1, 0.4f, 0.1f, 0},
     0},
    // The victory sparkle, thrown up and to the left or the right.
    {"victoryleft",
     {0.6f, 50, 80, 0.9f, 0.3f},
     {120, 25, 110, 30, -120, 8},
     {7, 2, 2},
     {1, 0.9f, 0.5f, 1},
     {0, 0.1f, 0.3f, 0},
     {1, 0.6f, 0.2f, 0},
     0},
    {"victoryright",
     {0.6f, 50, 80, 0.9f, 0.3f},
     {60, 25, 110, 30, -120, 8},
     {7, 2, 2},
     {1, 0.9f, 0.5f, 1},
     {0, 0.1f, 0.3f, 0},
     {1, 0.6f, 0.2f, 0},
     0},
    // A ring of light around a reward as it is shown.
    {"rewardburst",
     {0.3f, 60, 200, 0.9f, 0.3f},
     {90, 360, 90, 30, 0, 4},
     {9, 3, 1},
     {0.6f, 0.95f, 1, 1},
     {0.1f, 0.05f, 0, 0},
     {0.4f, 0.7f, 1, 0},
     0},
    // A small firework pop.
    {"firework",
     {0.1f, 24, 240, 0.6f, 0.2f},
     {90, 360, 60, 15, -40, 2},
     {6, 2, 1},
     {1, 0.8f, 0.5f, 1},
     {0, 0.2f, 0.3f, 0},
     {1, 0.5f, 0.3f, 0},
     0},
};

const Look* findLook(const std::string& name) {
    for (const Look& look : kLooks) {
        if (name == look.name)
            return &look;
    }
    return nullptr;
}

void addNumber(std::ostringstream& out, const std::string& key, float value) {
    out << "    <key>" << key << "</key>\n    <real>" << value << "</real>\n";
}

void addInteger(std::ostringstream& out, const std::string& key, int value) {
    out << "    <key>" << key << "</key>\n    <integer>" << value << "</integer>\n";
}

void addTint(std::ostringstream& out, const std::string& prefix, const Tint& tint) {
    addNumber(out, prefix + "Red", tint.r);
    addNumber(out, prefix + "Green", tint.g);
    addNumber(out, prefix + "Blue", tint.b);
    addNumber(out, prefix + "Alpha", tint.a);
}

}  // namespace

bool isParticleLook(const std::string& look) {
    return findLook(look) != nullptr;
}

std::string particlePropertyList(const std::string& name) {
    const Look* look = findLook(name);
    if (!look)
        return std::string();
    std::ostringstream out;
    out << std::setprecision(4);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n";
    addNumber(out, "duration", look->timing.duration);
    addInteger(out, "maxParticles", look->timing.maxParticles);
    addNumber(out, "emissionRate", look->timing.emissionRate);
    addNumber(out, "particleLifespan", look->timing.life);
    addNumber(out, "particleLifespanVariance", look->timing.lifeVariance);
    addInteger(out, "emitterType", 0);
    addInteger(out, "positionType", look->positionType);
    addNumber(out, "angle", look->motion.angle);
    addNumber(out, "angleVariance", look->motion.angleVariance);
    addNumber(out, "speed", look->motion.speed);
    addNumber(out, "speedVariance", look->motion.speedVariance);
    addNumber(out, "gravityx", 0);
    addNumber(out, "gravityy", look->motion.gravityY);
    addNumber(out, "sourcePositionVariancex", look->motion.sourceVariance);
    addNumber(out, "sourcePositionVariancey", look->motion.sourceVariance);
    addNumber(out, "startParticleSize", look->size.start);
    addNumber(out, "startParticleSizeVariance", look->size.startVariance);
    addNumber(out, "finishParticleSize", look->size.end);
    addNumber(out, "finishParticleSizeVariance", 0);
    addTint(out, "startColor", look->start);
    addTint(out, "startColorVariance", look->startVariance);
    addTint(out, "finishColor", look->end);
    addTint(out, "finishColorVariance", Tint{0, 0, 0, 0});
    // Source alpha onto what is there: a soft additive glow.
    addInteger(out, "blendFuncSource", 0x302);
    addInteger(out, "blendFuncDestination", 1);
    out << "    <key>textureFileName</key>\n    <string>" << kParticlePicture << "</string>\n"
        << "</dict>\n</plist>\n";
    return out.str();
}

// White, fading from the middle to clear at the rim: the particle's colour
// tints it.
bool writeParticlePicture(const std::string& folder, std::string* error) {
    constexpr int kSide = 32;
    constexpr int kRings = 10;
    Canvas dot(kSide, kSide);
    for (int ring = kRings; ring >= 1; --ring) {
        const float r = kSide / 2.0f * ring / kRings;
        dot.fillEllipse(kSide / 2.0f, kSide / 2.0f, r, r, Rgba{255, 255, 255, 38});
    }
    const std::string path = folder + "/" + kParticlePicture;
    if (!dot.savePng(path)) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool writeParticleFile(const ArtEntry& entry, const std::string& folder, std::string* error) {
    const std::string text = particlePropertyList(entry.kind);
    if (text.empty()) {
        *error = entry.name + ": no particle look called " + entry.kind;
        return false;
    }
    const std::string path = folder + "/" + entry.name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace artgen
