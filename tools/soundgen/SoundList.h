#pragma once

#include <string>
#include <vector>

namespace soundgen {

// One sound to write, with a range already expanded into single entries.
struct SoundEntry {
    enum class Kind { Music, Jingle, Effect };
    Kind kind = Kind::Effect;
    // The name the game asks for ("game_env_3.mp3").
    std::string name;
};

// The sound list, read from the text form described at the top of
// tools/soundgen/sounds.txt. False with a message naming the line when the
// text is malformed.
bool parseSoundList(const std::string& text, std::vector<SoundEntry>* entries, std::string* error);

// The file written for a name: the same stem with ".wav".
std::string wavNameFor(const std::string& name);

}  // namespace soundgen
