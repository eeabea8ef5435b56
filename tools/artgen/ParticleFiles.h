#pragma once

#include <string>

#include "ArtList.h"

namespace artgen {

// Placeholder particle files: each a property list with the keys the
// engine's particle system reads, in one of a few looks chosen by what the
// game uses the effect for. Every look is small and soft, so that no effect
// covers the cards or text it plays over.
// Invariant: every file names the one particle picture, kParticlePicture,
// written beside it.
extern const char* const kParticlePicture;

// True for a look writeParticleFile() knows.
bool isParticleLook(const std::string& look);

// The property list of a particle file in the given look, as XML text;
// empty for an unknown look.
std::string particlePropertyList(const std::string& look);

// Write the particle picture and an entry's particle file into `folder`.
// False with a message on failure.
bool writeParticlePicture(const std::string& folder, std::string* error);
bool writeParticleFile(const ArtEntry& entry, const std::string& folder, std::string* error);

}  // namespace artgen
