#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SoundList.h"

namespace soundgen {

// The samples of a placeholder sound. Each name gets its own notes (drawn
// from a hash of the name), so that two effects are told apart by ear:
// effects are a short rising or falling figure of two or three notes or a
// chord, jingles a short tune, music a loop of four chords whose length is a
// whole number of bars so that it loops without a click.
std::vector<std::int16_t> synthesize(const SoundEntry& entry);

}  // namespace soundgen
