// orvane-artgen: draws the placeholder art of the frame list into a folder.
//   orvane-artgen --list frames.txt --out DIR --font FONT.ttc
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ArtList.h"
#include "AtlasBuilder.h"
#include "Canvas.h"
#include "ParticleFiles.h"
#include "Placeholders.h"
#include "ToolOptions.h"

namespace {

// Returns 1, the exit status, so main can report and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "orvane-artgen: %s\n", message.c_str());
    return 1;
}

// Works in two passes: atlases first, each from all its frames, then the entries that become files
// of their own. The first failure ends the run with its message in `error`, which must not be
// null; files written before it stay in `out`.
bool drawAll(const artgen::ArtList& list, const std::string& out, artgen::FontSet& fonts,
             std::string* error) {
    for (const std::string& atlas : list.atlases()) {
        std::vector<const artgen::ArtEntry*> frames;
        for (const artgen::ArtEntry& e : list.entries()) {
            if (e.type == artgen::ArtEntry::Type::Frame && e.atlas == atlas)
                frames.push_back(&e);
        }
        if (!artgen::writeAtlas(atlas, frames, out, fonts, error))
            return false;
    }
    bool wrotePicture = false;
    // Frame entries match no branch here, since the atlas pass has dealt with them.
    for (const artgen::ArtEntry& e : list.entries()) {
        const std::string path = out + "/" + e.name;
        if (e.type == artgen::ArtEntry::Type::Image) {
            artgen::Canvas picture(e.width, e.height);
            artgen::paintPlaceholder(e, picture, fonts);
            // The length test comes first because `size() - 4` is unsigned and would wrap on a
            // shorter path. The match is case-sensitive, so a name ending in ".JPG" is saved as
            // PNG.
            const bool jpg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
            if (!(jpg ? picture.saveJpg(path) : picture.savePng(path))) {
                *error = "cannot write " + path;
                return false;
            }
        } else if (e.type == artgen::ArtEntry::Type::CharMap) {
            // One cell of `e.width` per byte of `characters`: ten digits at width 20 give a strip
            // 200 wide, with paintCharacterMap centring them at 10, 30 and so on up to 190.
            artgen::Canvas strip(e.width * static_cast<int>(e.characters.size()), e.height);
            artgen::paintCharacterMap(e, strip, fonts);
            if (!strip.savePng(path)) {
                *error = "cannot write " + path;
                return false;
            }
        } else if (e.type == artgen::ArtEntry::Type::BitmapFont) {
            if (!artgen::writeBitmapFont(e, out, fonts, error))
                return false;
        } else if (e.type == artgen::ArtEntry::Type::Particle) {
            // The particle files share one picture, so it is written at the first particle entry,
            // and not at all for a list without one.
            if (!wrotePicture && !artgen::writeParticlePicture(out, error))
                return false;
            wrotePicture = true;
            if (!artgen::writeParticleFile(e, out, error))
                return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string listPath, out, fontPath;
    std::string error;
    if (!tools::readOptions(
            argc, argv, {{"--list", &listPath}, {"--out", &out}, {"--font", &fontPath}}, &error))
        return fail(error);
    if (listPath.empty() || out.empty() || fontPath.empty())
        return fail("usage: orvane-artgen --list frames.txt --out DIR --font FONT");

    std::ifstream in(listPath, std::ios::binary);
    if (!in)
        return fail("cannot read " + listPath);
    std::stringstream text;
    text << in.rdbuf();
    artgen::ArtList list;
    if (!list.parse(text.str(), &error))
        return fail(listPath + ": " + error);

    if (TTF_Init() != 0)
        return fail(std::string("cannot start the font library: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // The inner block ends the FontSet's life before TTF_Quit, as fonts must not be closed after
    // the library shuts down; `done` and `error` outlive it.
    bool done = false;
    {
        artgen::FontSet fonts(fontPath);
        // Opening one size up front reports a bad font path before anything is drawn.
        if (!fonts.font(12, false)) {
            error = "cannot open the font " + fontPath + ": " + TTF_GetError();
        } else {
            done = drawAll(list, out, fonts, &error);
        }
    }
    // Shutdown comes before the check of `done`, so a failed drawing passes through it too.
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    if (!done)
        return fail(error);
    std::printf("orvane-artgen: %zu entries drawn into %s\n", list.entries().size(), out.c_str());
    return 0;
}
