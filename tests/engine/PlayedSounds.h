#pragma once

#include <cstddef>
#include <string>

#include "orv/services/AudioEngine.h"
#include "orv/services/RecordingAudioBackend.h"

// How often an effect whose path ends in `name` was played, as the recording
// backend of the test's services saw it. Tests name a sound by its file
// ("UI_Coin_1.mp3"), not by the folder it is shipped in.
inline std::size_t timesPlayed(const std::string& name) {
    std::size_t count = 0;
    for (const std::string& path :
         orv::AudioEngine::getInstance()->getRecordingBackend()->effectsPlayed()) {
        if (path.size() >= name.size() &&
            path.compare(path.size() - name.size(), name.size(), name) == 0)
            ++count;
    }
    return count;
}
