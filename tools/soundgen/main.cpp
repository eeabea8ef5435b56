// orvane-soundgen: writes the placeholder sounds of the sound list into a
// folder, as WAV files.
//   orvane-soundgen --list sounds.txt --out DIR
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SoundList.h"
#include "Synth.h"
#include "ToolOptions.h"
#include "WavWriter.h"

namespace {

// Returns the exit code so that main can report a problem and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "orvane-soundgen: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string listPath, out;
    std::string error;
    if (!tools::readOptions(argc, argv, {{"--list", &listPath}, {"--out", &out}}, &error))
        return fail(error);
    // An option given last without its value is not read by readOptions, so its string is still
    // empty and ends up here.
    if (listPath.empty() || out.empty())
        return fail("usage: orvane-soundgen --list sounds.txt --out DIR");
    std::ifstream in(listPath);
    if (!in)
        return fail("cannot read " + listPath);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<soundgen::SoundEntry> entries;
    if (!soundgen::parseSoundList(text.str(), &entries, &error))
        return fail(listPath + ": " + error);
    // The output folder must already exist, since writeWav only opens files. The first failure
    // stops the run and leaves the files written before it.
    for (const soundgen::SoundEntry& entry : entries) {
        const std::string path = out + "/" + soundgen::wavNameFor(entry.name);
        if (!soundgen::writeWav(path, soundgen::synthesize(entry)))
            return fail("cannot write " + path);
    }
    std::printf("orvane-soundgen: %zu sounds in %s\n", entries.size(), out.c_str());
    return 0;
}
