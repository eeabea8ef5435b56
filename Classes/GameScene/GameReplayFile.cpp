/*
 * Turns a recorded game into lines of text and reads such a text back. Each line after the head
 * begins with a key that decides how the rest is read, so the reader does not depend on the order
 * of different keys, only on that of repeated ones. Lists carry their length and the result line
 * repeats the number of frames, which lets the reader notice a file that was cut. A text that is
 * refused gives false and a reason, and the file object may then be partly filled.
 */
#include "GameScene/GameReplayFile.h"

#include <cstdio>
#include <sstream>

namespace {

constexpr const char* kMagic = "orvane-replay";

// Nine significant digits bring a float back exactly, seventeen a double.
std::string floatText(float value) {
    // The exact value matters because the steps are fed to the game again: 0.1f is written as
    // 0.100000001, which reads back as the same float.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

std::string doubleText(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// Small letters stand for touches and capitals for the app's own changes, so 'b' and 'B' differ.
// phaseOfLetter must know each letter used here.
char phaseLetter(GameReplayFile::Touch::Phase phase) {
    switch (phase) {
        case GameReplayFile::Touch::Phase::Began:
            return 'b';
        case GameReplayFile::Touch::Phase::Moved:
            return 'm';
        case GameReplayFile::Touch::Phase::Ended:
            return 'e';
        case GameReplayFile::Touch::Phase::Cancelled:
            return 'c';
        case GameReplayFile::Touch::Phase::Background:
            return 'B';
        case GameReplayFile::Touch::Phase::Foreground:
            return 'F';
    }
    // Reached only by a value outside the enum; the line still gets a letter that reads.
    return 'c';
}

// An unknown letter leaves `phase` alone and makes the whole touch line fail.
bool phaseOfLetter(char letter, GameReplayFile::Touch::Phase& phase) {
    using Phase = GameReplayFile::Touch::Phase;
    switch (letter) {
        case 'b':
            phase = Phase::Began;
            return true;
        case 'm':
            phase = Phase::Moved;
            return true;
        case 'e':
            phase = Phase::Ended;
            return true;
        case 'c':
            phase = Phase::Cancelled;
            return true;
        case 'B':
            phase = Phase::Background;
            return true;
        case 'F':
            phase = Phase::Foreground;
            return true;
        default:
            return false;
    }
}

// Writes the length before the tokens: two tokens a and b give " 2 a b", an empty list " 0". A
// token must not be empty or contain white space, because readTokens splits there.
void writeTokens(std::ostringstream& out, const std::vector<std::string>& tokens) {
    out << ' ' << tokens.size();
    for (const std::string& token : tokens)
        out << ' ' << token;
}

bool readTokens(std::istringstream& in, std::vector<std::string>& tokens) {
    std::size_t count = 0;
    // The limit is tested before the resize, so a damaged number cannot ask for a huge list.
    if (!(in >> count) || count > 1000)
        return false;
    tokens.resize(count);
    for (std::string& token : tokens) {
        if (!(in >> token))
            return false;
    }
    return true;
}

// The rest of a line after its tokens, without the separating space.
std::string restOf(std::istringstream& in) {
    // Stays empty when nothing is left on the line.
    std::string rest;
    std::getline(in, rest);
    // Takes off one space only, so a text that itself starts with a space keeps it.
    if (!rest.empty() && rest[0] == ' ')
        rest.erase(0, 1);
    return rest;
}

// JSON keeps line breaks out of its strings: a JSON text fits one line.
std::string oneLine(const std::string& json) {
    std::string line;
    for (char c : json) {
        if (c != '\n' && c != '\r')
            line += c;
    }
    return line;
}

}  // namespace

std::string GameReplayFile::toText() const {
    std::ostringstream out;
    out << kMagic << ' ' << kVersion << '\n';
    out << "level " << mapTag << ' ' << levelTag << ' ' << taskTreasureTag << '\n';
    out << "seed " << seed << '\n';
    out << "clock " << doubleText(wallClockStart) << '\n';
    out << "props " << propsInfo << ' ' << (extraPropsOfferMade ? 1 : 0) << '\n';
    out << "reply " << oneLine(levelReply) << '\n';
    out << "player " << oneLine(playerRecord) << '\n';
    out << "levelinfo " << oneLine(levelInfo) << '\n';
    out << "stock";
    writeTokens(out, stock);
    out << '\n' << "extra " << (extraStockUsed ? 1 : 0);
    writeTokens(out, extraStock);
    out << '\n';
    for (const Bundle& bundle : bundles) {
        // The name goes last because it may contain spaces; the reader takes all that remains of
        // the line for it.
        out << "bundle " << bundle.coin << ' ' << bundle.treasureTag << ' '
            << (bundle.missionTreasure ? 1 : 0);
        writeTokens(out, bundle.cards);
        writeTokens(out, bundle.keys);
        out << ' ' << bundle.treasureName << '\n';
    }
    out << "curtain " << curtainFrame << ' ' << (curtainClosedAtStart ? 1 : 0) << '\n';
    // Steps run-length coded: a steady frame rate writes one line.
    for (std::size_t i = 0; i < frameSteps.size();) {
        // Steps 0.5, 0.5, 0.25 become "steps 2 0.5" and "steps 1 0.25". Only exactly equal
        // neighbours are joined, so no step changes its value.
        std::size_t run = 1;
        while (i + run < frameSteps.size() && frameSteps[i + run] == frameSteps[i])
            ++run;
        out << "steps " << run << ' ' << floatText(frameSteps[i]) << '\n';
        i += run;
    }
    for (const Touch& touch : touches)
        out << "touch " << touch.frame << ' ' << phaseLetter(touch.phase) << ' ' << touch.id << ' '
            << floatText(touch.x) << ' ' << floatText(touch.y) << '\n';
    // The number of frames is written again here for fromText to compare with the steps it has
    // read.
    out << "result " << frameSteps.size() << ' ' << result.endType << ' ' << result.score << ' '
        << result.cardsLeft << ' ' << (result.levelCleared ? 1 : 0) << '\n';
    // Its absence tells the reader that the text stops early.
    out << "end\n";
    return out.str();
}

bool GameReplayFile::fromText(const std::string& text, GameReplayFile& file, std::string& error) {
    // Lines such as steps, touch and bundle append, so the file has to start empty; a value whose
    // line is absent keeps its default.
    file = GameReplayFile();
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line)) {
        error = "the file is empty";
        return false;
    }
    {
        std::istringstream head(line);
        std::string magic;
        int version = 0;
        if (!(head >> magic >> version) || magic != kMagic) {
            error = "not a replay file";
            return false;
        }
        // Older and newer versions are both refused, with a reason of their own.
        if (version != kVersion) {
            error = "a replay of format version " + std::to_string(version) +
                    "; this game reads version " + std::to_string(kVersion);
            return false;
        }
    }
    bool sawResult = false;
    bool sawEnd = false;
    std::size_t resultFrames = 0;
    int lineNumber = 1;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Even a blank line after the closing one is refused; the line break that ends "end" does
        // not count as a line.
        if (sawEnd) {
            error = "text after the closing line";
            return false;
        }
        std::istringstream in(line);
        std::string key;
        in >> key;
        bool ok = true;
        if (key == "level") {
            ok = static_cast<bool>(in >> file.mapTag >> file.levelTag >> file.taskTreasureTag);
        } else if (key == "seed") {
            ok = static_cast<bool>(in >> file.seed);
        } else if (key == "clock") {
            ok = static_cast<bool>(in >> file.wallClockStart);
        } else if (key == "props") {
            int offer = 0;
            ok = static_cast<bool>(in >> file.propsInfo >> offer);
            file.extraPropsOfferMade = offer != 0;
        } else if (key == "reply") {
            file.levelReply = restOf(in);
        } else if (key == "player") {
            file.playerRecord = restOf(in);
        } else if (key == "levelinfo") {
            file.levelInfo = restOf(in);
        } else if (key == "stock") {
            ok = readTokens(in, file.stock);
        } else if (key == "extra") {
            int used = 0;
            // The flag stands before the list, in the order toText writes them.
            ok = (in >> used) && readTokens(in, file.extraStock);
            file.extraStockUsed = used != 0;
        } else if (key == "bundle") {
            Bundle bundle;
            int mission = 0;
            ok = (in >> bundle.coin >> bundle.treasureTag >> mission) &&
                 readTokens(in, bundle.cards) && readTokens(in, bundle.keys);
            bundle.missionTreasure = mission != 0;
            bundle.treasureName = restOf(in);
            file.bundles.push_back(std::move(bundle));
        } else if (key == "curtain") {
            int closed = 0;
            ok = static_cast<bool>(in >> file.curtainFrame >> closed);
            file.curtainClosedAtStart = closed != 0;
        } else if (key == "steps") {
            std::size_t run = 0;
            float seconds = 0;
            // Checked before the insert, so a damaged length cannot fill the memory. A negative
            // length wraps to a huge unsigned number and fails the same limit.
            ok = (in >> run >> seconds) && run <= 10000000 && seconds >= 0;
            if (ok)
                file.frameSteps.insert(file.frameSteps.end(), run, seconds);
        } else if (key == "touch") {
            Touch touch;
            char phase = 0;
            // Frames count from 0, so a negative one is refused.
            ok = (in >> touch.frame >> phase >> touch.id >> touch.x >> touch.y) &&
                 phaseOfLetter(phase, touch.phase) && touch.frame >= 0;
            if (ok)
                file.touches.push_back(touch);
        } else if (key == "result") {
            int cleared = 0;
            ok = static_cast<bool>(in >> resultFrames >> file.result.endType >> file.result.score >>
                                   file.result.cardsLeft >> cleared);
            file.result.levelCleared = cleared != 0;
            sawResult = ok;
        } else if (key == "end") {
            sawEnd = true;
        } else {
            // An unknown key, and a blank line too, is an error and is not skipped.
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(lineNumber) + " does not read: " + line;
            return false;
        }
    }
    if (!sawResult || !sawEnd) {
        error = "the file is cut short (no result or closing line)";
        return false;
    }
    // The first test finds lost or doubled step lines, the second a number of bundles other than
    // the seven of a game.
    if (resultFrames != file.frameSteps.size() || file.bundles.size() != 7) {
        error = "the file is cut short or damaged (frames or bundles missing)";
        return false;
    }
    // play() walks the touches with one index, so with frames 8 then 5 the second touch would be
    // held back until frame 8. Equal frames are allowed, as several touches can come before one
    // frame.
    for (std::size_t i = 1; i < file.touches.size(); ++i) {
        if (file.touches[i].frame < file.touches[i - 1].frame) {
            error = "the touches are out of order";
            return false;
        }
    }
    return true;
}
