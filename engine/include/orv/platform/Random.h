#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace orv {
namespace random {

// The game draws play randomness from arc4random and dealing randomness from
// the 48-bit generator; both go through here so tests can seed or script them.

std::uint32_t arc4random();
// Uniform in [0, bound); 0 when bound is 0.
std::uint32_t arc4randomUniform(std::uint32_t bound);
void srand48(long seed);
long lrand48();

// Replace the arc4random source with a deterministic generator.
void seedArc4random(std::uint32_t seed);
// Answer the given values in order, then fall back to the seeded generator.
void scriptArc4random(const std::vector<std::uint32_t>& values);
void setArc4randomSource(std::function<std::uint32_t()> source);

// Replace the 48-bit generator; srand48 then seeds the replacement.
void setLrand48Source(std::function<long()> source);

// Back to the C library's generators.
void resetSources();

}  // namespace random
}  // namespace orv
