#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 22050;

// Writes mono 16-bit PCM samples as a WAV file; false when it cannot.
bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples);

}  // namespace soundgen
