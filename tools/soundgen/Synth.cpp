/*
 * Makes a short piece of 16-bit audio from nothing but an entry's kind and name. The name is
 * hashed, different bits of the hash choose root, notes and rhythm, and the kind chooses the
 * builder that mixes the notes into a buffer of doubles. toPcm then scales that buffer to samples.
 * Nothing is random, so the same entry gives the same notes on every run.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "WavWriter.h"

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// A pentatonic scale in semitones above the root: any two notes sound well
// together.
const int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
constexpr int kScaleSize = sizeof kScale / sizeof kScale[0];

// This is 32-bit FNV-1a. The multiplication is meant to wrap, and reading the bytes as unsigned
// char keeps non-ASCII names from being sign-extended on some platforms.
std::uint32_t hashOf(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

// Twelve semitones double the frequency: 0 gives 220 Hz, 12 gives 440 Hz and -12 gives 110 Hz.
double frequency(int semitonesAboveA3) {
    return 220.0 * std::pow(2.0, semitonesAboveA3 / 12.0);
}

// A soft tone (a sine with a little of its octave) with a quick attack and
// an exponential decay, mixed into `out` from `start` seconds on.
void addNote(std::vector<double>& out, double start, double seconds, double hz, double gain) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(seconds * kSampleRate);
    // The second condition cuts a note off at the end of the mix, so the buffer never grows.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double attack = std::min(1.0, t / 0.008);
        // The last 30 ms ramp down to zero, because the decay alone still leaves about 5%
        // (exp(-3)) at the note's end.
        const double release = std::min(1.0, (seconds - t) / 0.03);
        const double envelope = attack * release * std::exp(-3.0 * t / seconds);
        const double wave = std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t);
        out[first + i] += gain * envelope * wave;
    }
}

std::vector<std::int16_t> toPcm(const std::vector<double>& mix) {
    // The tiny starting peak keeps a silent mix from dividing by zero.
    double peak = 1e-9;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    // The loudest sample lands at 60% of full scale, about 19660, so overlapping notes that add up
    // beyond 1.0 still fit in 16 bits.
    const double scale = 0.6 * 32767 / peak;
    std::vector<std::int16_t> pcm;
    pcm.reserve(mix.size());
    for (double v : mix)
        pcm.push_back(static_cast<std::int16_t>(std::lround(v * scale)));
    return pcm;
}

int noteOf(std::uint32_t hash, int shift) {
    return kScale[(hash >> shift) % kScaleSize];
}

std::vector<double> effect(std::uint32_t hash) {
    const int root = static_cast<int>(hash % 12);
    const int style = static_cast<int>((hash >> 4) % 3);
    const double noteSeconds = 0.09 + 0.03 * ((hash >> 6) % 4);
    std::vector<double> mix(static_cast<std::size_t>(kSampleRate * 0.7), 0.0);
    const int notes[] = {root + noteOf(hash, 8), root + noteOf(hash, 12), root + noteOf(hash, 16)};
    if (style == 0) {
        // A chord, struck once.
        for (int n : notes)
            addNote(mix, 0, 0.5, frequency(n + 12), 0.5);
    } else {
        // Two or three notes, rising or falling.
        const int count = style == 1 ? 2 : 3;
        // Sorting first makes the figure rise whatever notes the hash chose; bit 20 then decides
        // whether it falls instead.
        std::vector<int> figure(notes, notes + count);
        std::sort(figure.begin(), figure.end());
        if ((hash >> 20) % 2)
            std::reverse(figure.begin(), figure.end());
        for (int i = 0; i < count; ++i)
            addNote(mix, i * noteSeconds, noteSeconds * 2.2, frequency(figure[i] + 12), 0.7);
    }
    return mix;
}

// Seven notes start 0.18 s apart and last 0.36 s, each overlapping the next. The closing major
// chord starts at 1.26 s and ends at 1.96 s, just inside the two-second buffer.
std::vector<double> jingle(std::uint32_t hash) {
    const int root = static_cast<int>(hash % 12);
    constexpr double kStep = 0.18;
    std::vector<double> mix(static_cast<std::size_t>(kSampleRate * 2.0), 0.0);
    for (int i = 0; i < 7; ++i)
        addNote(mix, i * kStep, kStep * 2, frequency(root + noteOf(hash, i * 3) + 12), 0.6);
    for (int n : {0, 4, 7})
        addNote(mix, 7 * kStep, 0.7, frequency(root + n + 12), 0.4);
    return mix;
}

// Four chords of one second each, with a bass note and a broken chord.
std::vector<double> music(std::uint32_t hash) {
    constexpr double kBar = 1.0;
    constexpr int kBars = 4;
    // An octave lower than in the other kinds, giving -12 to -1, to make room for the bass; the
    // broken chord adds its octave back.
    const int root = static_cast<int>(hash % 12) - 12;
    const int progressions[][kBars] = {{0, 9, 5, 7}, {0, 5, 7, 5}, {0, 7, 9, 5}};
    const int* chords = progressions[(hash >> 8) % 3];
    std::vector<double> mix(static_cast<std::size_t>(kSampleRate * kBar * kBars), 0.0);
    for (int bar = 0; bar < kBars; ++bar) {
        const int base = root + chords[bar];
        const double start = bar * kBar;
        addNote(mix, start, kBar, frequency(base), 0.5);
        const int broken[] = {12, 16, 19, 24};
        // Four quarter-bar notes fill the bar, and none crosses into the next, which keeps the
        // loop point quiet.
        for (int i = 0; i < 4; ++i)
            addNote(mix, start + i * kBar / 4, kBar / 4, frequency(base + broken[i]), 0.25);
    }
    return mix;
}

}  // namespace

std::vector<std::int16_t> synthesize(const SoundEntry& entry) {
    const std::uint32_t hash = hashOf(entry.name);
    switch (entry.kind) {
        case SoundEntry::Kind::Music:
            return toPcm(music(hash));
        case SoundEntry::Kind::Jingle:
            return toPcm(jingle(hash));
        case SoundEntry::Kind::Effect:
            break;
    }
    return toPcm(effect(hash));
}

}  // namespace soundgen
