// orvane-videogen: encodes the placeholder videos of the video list.
//   orvane-videogen --list videos.txt --out DIR --font FONT.ttc
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Mp4Writer.h"
#include "ToolOptions.h"

namespace {

// Divides kSampleRate exactly, 44100 / 15 = 2940 samples per picture. encodeVideo() uses integer
// division for this, so a rate that leaves a remainder would make the sound shorter than the
// pictures.
constexpr int kFramesPerSecond = 15;
constexpr int kSampleRate = 44100;
constexpr float kToneLevel = 0.25f;

// One line of the list. readList() lets through only even sizes of at least 16 pixels and lengths
// above 0 and up to 30 seconds; the drawing code relies on these limits.
struct VideoEntry {
    std::string name;
    int width = 0;
    int height = 0;
    double seconds = 0;
    // Not range-checked; 0 gives silence, since the sine then stays at 0.
    double toneHz = 0;
};

// The eight bars, left to right; tests read them back.
const SDL_Color kBars[] = {{255, 255, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255},
                           {0, 255, 0, 255},     {255, 0, 255, 255}, {255, 0, 0, 255},
                           {0, 0, 255, 255},     {0, 0, 0, 255}};
const SDL_Color kGround = {40, 40, 60, 255};

// Returns the exit status 1, so that main() can report and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "orvane-videogen: %s\n", message.c_str());
    return 1;
}

// Stops at the first bad line; entries read before it stay in the vector, so callers must go by
// the return value.
bool readList(const std::string& path, std::vector<VideoEntry>* entries, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string line;
    // Skipped lines are counted too, so the number in an error message matches the line in the
    // file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        VideoEntry e;
        // Fields are split at white space, so a name cannot contain spaces. Even sizes are needed
        // because 4:2:0 video stores colour at half the width and height.
        if (!(fields >> e.name >> e.width >> e.height >> e.seconds >> e.toneHz) || e.width < 16 ||
            e.height < 16 || e.width % 2 || e.height % 2 || e.seconds <= 0 || e.seconds > 30) {
            *error = path + ":" + std::to_string(number) + ": expected NAME W H SECONDS TONE_HZ";
            return false;
        }
        entries->push_back(e);
    }
    return true;
}

void fill(SDL_Surface* surface, int x, int y, int w, int h, const SDL_Color& c) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(surface, &rect, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
}

// Centres the text across the surface and around centreY. Text that cannot be rendered is left out
// without failing the video.
void drawText(SDL_Surface* surface, TTF_Font* font, const std::string& text, int centreY) {
    SDL_Surface* label = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!label)
        return;
    SDL_Rect at{(surface->w - label->w) / 2, centreY - label->h / 2, label->w, label->h};
    SDL_BlitSurface(label, nullptr, surface, &at);
    SDL_FreeSurface(label);
}

// Repaints the whole surface, bars above and ground below, so nothing of the previous frame's time
// or square remains.
void drawFrame(SDL_Surface* surface, TTF_Font* font, const VideoEntry& e, int frame,
               int frameCount) {
    // The last bar takes up the rounding: at width 100 seven bars are 12 wide and the eighth is
    // 16.
    const int barWidth = e.width / 8;
    for (int i = 0; i < 8; ++i)
        fill(surface, i * barWidth, 0, i == 7 ? e.width - 7 * barWidth : barWidth, e.height / 2,
             kBars[i]);
    fill(surface, 0, e.height / 2, e.width, e.height - e.height / 2, kGround);
    drawText(surface, font, e.name, e.height * 5 / 8);
    char time[32];
    std::snprintf(time, sizeof time, "%.2f s", static_cast<double>(frame) / kFramesPerSecond);
    drawText(surface, font, time, e.height * 3 / 4 + 8);
    // The walking square shows that frames follow each other.
    const int side = e.height / 16;
    // Multiplying before dividing keeps the steps even. At 320x240 with 30 frames the side is 15,
    // so x runs from 0 through 10 at frame 1 to 305, flush with the right edge. A single frame
    // would divide by zero, hence the test.
    const int x = frameCount > 1 ? (e.width - side) * frame / (frameCount - 1) : 0;
    fill(surface, x, e.height - side, side, side, SDL_Color{255, 255, 255, 255});
}

bool encodeVideo(const VideoEntry& e, const std::string& out, TTF_Font* font, std::string* error) {
    const std::filesystem::path path = std::filesystem::path(out) / e.name;
    std::error_code ignored;
    // The name may hold subdirectories, which are made here. An error is not reported at this
    // point; the result of open() decides.
    std::filesystem::create_directories(path.parent_path(), ignored);
    videogen::Mp4Writer writer;
    if (!writer.open(path.string(), e.width, e.height, kFramesPerSecond, kSampleRate)) {
        *error = e.name + ": " + writer.error();
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, e.width, e.height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        *error = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    // Rounds to the nearest whole frame: 2.5 seconds is 37.5 frames and becomes 38.
    const int frameCount = static_cast<int>(std::lround(e.seconds * kFramesPerSecond));
    const int samplesPerFrame = kSampleRate / kFramesPerSecond;
    std::vector<float> tone(static_cast<std::size_t>(samplesPerFrame));
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(e.width) * e.height * 4);
    bool ok = true;
    for (int frame = 0; ok && frame < frameCount; ++frame) {
        drawFrame(surface, font, e, frame, frameCount);
        // ABGR8888 is R, G, B, A in memory on a little-endian machine; the
        // rows are copied out without the surface's padding.
        for (int y = 0; y < e.height; ++y)
            std::memcpy(rows.data() + static_cast<std::size_t>(y) * e.width * 4,
                        static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                        static_cast<std::size_t>(e.width) * 4);
        for (int i = 0; i < samplesPerFrame; ++i) {
            // Time is counted from the start of the video, not of the frame, so the sine runs on
            // without a jump, and a click, at frame borders.
            const double t = static_cast<double>(frame * samplesPerFrame + i) / kSampleRate;
            tone[static_cast<std::size_t>(i)] =
                kToneLevel * static_cast<float>(std::sin(2 * M_PI * e.toneHz * t));
        }
        // Each picture is followed by its own 2940 samples, keeping both streams level. The first
        // failure ends the loop through ok.
        ok = writer.writeFrame(rows.data()) && writer.writeSound(tone);
    }
    SDL_FreeSurface(surface);
    // finish() is called only if every write succeeded; either way error() holds the reason.
    if (!ok || !writer.finish()) {
        *error = e.name + ": " + writer.error();
        return false;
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
        return fail("usage: orvane-videogen --list videos.txt --out DIR --font FONT");

    std::vector<VideoEntry> entries;
    if (!readList(listPath, &entries, &error))
        return fail(error);
    if (TTF_Init() != 0)
        return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 20);
    if (!font)
        return fail("cannot open the font " + fontPath + ": " + TTF_GetError());
    int status = 0;
    for (const VideoEntry& e : entries) {
        if (!encodeVideo(e, out, font, &error)) {
            status = fail(error);
            // Leaves the loop rather than returning, so the font and SDL_ttf are still shut down.
            // Videos finished earlier stay on disk.
            break;
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
    return status;
}
