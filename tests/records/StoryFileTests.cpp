/*
 * Loads the story index as an array with one dictionary per chapter and checks the shape of its
 * dialogue entries. Chapter 1 is compared with exact video entries, while chapters 2 and 3 pass
 * each entry through checkEntry, which splits it into fields, reports any mismatch and returns the
 * entry's kind. The chapter test gathers those kinds in a set, so a form that the chapter lacks
 * fails just as an unknown one does. Nearly all checks are non-fatal, so one run can list many bad
 * entries.
 */
#include <set>

#include "RecordsTestSupport.h"
#include "orv/services/FileUtils.h"
#include "orv/services/PropertyList.h"

using orv::Array;
using orv::Dictionary;

// The shipped story-event index, read the way the map reads it. The story
// layer splits its entries at "_" (and bracketed lines and picture groups at
// "-"), so these checks catch entries it could not show.
namespace {

constexpr int kLevelsPerChapter = 14;

// Keeps empty parts, so field positions stay fixed: "6_1__x" gives "6", "1", "" and "x". The
// result holds at least one part even for an empty text, which is why callers may read the first
// and last part without a test. After the last separator, at is npos and substr cuts the oversized
// length down to the rest of the text.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// Takes plain decimal digits only: a sign, a space or an empty field is refused, so "-1" is no
// number here.
bool isNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Checks one dialogue entry and returns its kind, with 40 for the
// bracketed-lines form of a picture entry.
int checkEntry(const std::string& entry) {
    std::vector<std::string> fields = split(entry, '_');
    int kind = orv::textToInt(fields[0]);
    switch (kind) {
        case 3: {
            // The last of the four fields is itself a group of three parts, such as "4-12-x": a
            // literal 4, a number and a third part whose content is not checked.
            EXPECT_EQ(fields.size(), 4u) << entry;
            std::vector<std::string> group = split(fields.back(), '-');
            EXPECT_EQ(group.size(), 3u) << entry;
            EXPECT_EQ(group[0], "4") << entry;
            EXPECT_TRUE(isNumber(group[1])) << entry;
            return kind;
        }
        case 4: {
            EXPECT_GE(fields.size(), 3u) << entry;
            EXPECT_TRUE(isNumber(fields[1])) << entry;
            // Kind 4 has two forms told apart by the third field. "4_12_text" is a plain caption
            // with exactly three fields, and "4_12_[_a-0-3-text_]" opens a bracketed list of
            // lines.
            if (fields.size() < 3 || fields[2] != "[") {
                EXPECT_EQ(fields.size(), 3u) << entry << ": a caption holds no '_'";
                return kind;
            }
            EXPECT_EQ(fields.back(), "]") << entry;
            // The lines lie between "[" at index 2 and the closing "]", so the last field is left
            // out. In "4_12_[_a-0-3-text_]" only index 3 is visited. A "-" inside a line's own
            // text would make a fifth part and be reported.
            for (std::size_t i = 3; i + 1 < fields.size(); ++i) {
                std::vector<std::string> line = split(fields[i], '-');
                EXPECT_EQ(line.size(), 4u) << entry << ": line " << fields[i];
                if (line.size() == 4) {
                    EXPECT_TRUE(line[1] == "0" || line[1] == "1") << entry;
                    EXPECT_TRUE(isNumber(line[2])) << entry;
                    EXPECT_FALSE(line[3].empty()) << entry;
                }
            }
            // Four fixed fields plus one line make five. Without this check "4_12_[_]" would pass,
            // as the loop has nothing to visit.
            EXPECT_GE(fields.size(), 5u) << entry << ": at least one line";
            return 40;
        }
        case 6:
            EXPECT_EQ(fields.size(), 4u) << entry;
            EXPECT_TRUE(fields[1] == "0" || fields[1] == "1") << entry;
            EXPECT_TRUE(isNumber(fields[2])) << entry;
            return kind;
        case 7:
            EXPECT_EQ(fields.size(), 2u) << entry;
            EXPECT_TRUE(isNumber(fields[1])) << entry;
            return kind;
        case 8:
            EXPECT_EQ(fields.size(), 2u) << entry;
            return kind;
        default:
            // The unknown kind is still returned, so it also lands in the caller's set and shows
            // up in the final comparison.
            ADD_FAILURE() << "unknown entry kind: " << entry;
            return kind;
    }
}

std::vector<std::string> entriesOf(Dictionary* events, const char* key) {
    return textsOf(events ? events->arrayForKey(key) : nullptr);
}

}  // namespace

class StoryFileTest : public RecordsTest {
protected:
    Array* chapters() {
        return orv::PropertyList::arrayWithContentsOfFile(
            orv::FileUtils::getInstance()->fullPathForFilename(
                "GameData/illustrationConfig.plist"));
    }
};

TEST_F(StoryFileTest, ChapterOneHoldsOnlyItsVideos) {
    Array* file = chapters();
    ASSERT_GE(file->count(), 3u);
    auto* chapter = static_cast<Dictionary*>(file->objectAtIndex(0));
    EXPECT_EQ(entriesOf(chapter, "MapDescription"), (std::vector<std::string>{"7_1"}));
    Array* levels = chapter->arrayForKey("LevelDescription");
    // Fatal, because the loop below indexes all fourteen elements.
    ASSERT_EQ(levels->count(), static_cast<std::size_t>(kLevelsPerChapter));
    for (int level = 1; level <= kLevelsPerChapter; ++level) {
        auto* events = static_cast<Dictionary*>(levels->objectAtIndex(level - 1));
        std::vector<std::string> start = entriesOf(events, "GameStart");
        // The map plays video 2 for level 3 and L - 2 from level 5 on.
        if (level == 3 || level >= 5) {
            // Level 3 gives "7_2", level 5 gives "7_3" and level 14 gives "7_12". Together with
            // the chapter's own "7_1" the videos run from 1 to 12 without a gap.
            EXPECT_EQ(start,
                      (std::vector<std::string>{"7_" + std::to_string(level == 3 ? 2 : level - 2)}))
                << level;
        } else {
            EXPECT_TRUE(start.empty()) << level;
        }
    }
}

TEST_F(StoryFileTest, LaterChaptersUseEveryEntryKindAndCloseWithTheirText) {
    Array* file = chapters();
    for (int chapterNumber : {2, 3}) {
        SCOPED_TRACE("chapter " + std::to_string(chapterNumber));
        auto* chapter = static_cast<Dictionary*>(file->objectAtIndex(chapterNumber - 1));
        std::set<int> kinds;
        std::vector<std::string> opening = entriesOf(chapter, "MapDescription");
        EXPECT_FALSE(opening.empty());
        for (const std::string& entry : opening)
            kinds.insert(checkEntry(entry));

        Array* levels = chapter->arrayForKey("LevelDescription");
        ASSERT_EQ(levels->count(), static_cast<std::size_t>(kLevelsPerChapter));
        int walkEvents = 0;
        for (std::size_t i = 0; i < levels->count(); ++i) {
            auto* events = static_cast<Dictionary*>(levels->objectAtIndex(i));
            for (const char* key : {"GameStart", "GameFinish", "WalkEvent"}) {
                std::vector<std::string> entries = entriesOf(events, key);
                // A level may leave a key out, but a key that is present must hold at least one
                // entry.
                if (events->objectForKey(key)) {
                    EXPECT_FALSE(entries.empty()) << key;
                }
                for (std::size_t e = 0; e < entries.size(); ++e) {
                    int kind = checkEntry(entries[e]);
                    // The comparison below works both ways: a kind 8 anywhere else fails, and so
                    // does a last GameFinish entry of level 14 with another kind. If that list
                    // were missing, no comparison would run, but the set at the end would then
                    // lack 8.
                    kinds.insert(kind);
                    // The closing text ends a chapter's last story.
                    EXPECT_EQ(kind == 8, e + 1 == entries.size() && i + 1 == levels->count() &&
                                             std::string(key) == "GameFinish")
                        << entries[e];
                }
            }
            // Only the first walk entry is examined, since its second field carries the step
            // count, which must be above zero.
            std::vector<std::string> walk = entriesOf(events, "WalkEvent");
            if (!walk.empty()) {
                ++walkEvents;
                std::vector<std::string> fields = split(walk[0], '_');
                EXPECT_EQ(fields[0], "3") << "the step count rides in a picture-group entry";
                EXPECT_GT(orv::textToInt(fields[1]), 0) << walk[0];
            }
        }
        EXPECT_GT(walkEvents, 0);
        EXPECT_EQ(kinds, (std::set<int>{3, 4, 6, 7, 8, 40}));
    }
}
