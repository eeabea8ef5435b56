/*
 * Turns two points into a rotation in the game's degrees, builds and shuffles lists of number
 * texts, splits strings, and looks up player titles and required resource versions. A random list
 * starts as the ordered one and is then reordered in place. The resource lookups read one constant
 * table, so the level and version lists stay in step row by row.
 */
#include "HelperClass/MathHelper.h"

#include <cmath>

#include "orv/base/Array.h"
#include "orv/base/String.h"
#include "orv/platform/Random.h"

namespace {

// The game's own degree factor; see degreeFromPos.
constexpr float kDegreesPerRadian = 180.0f / 3.14f;
const orv::Point kUpward(0, 1024);

// Levels whose resource version has to be on the device before they are
// entered, with that version.
struct AssetsCheck {
    int level;
    int version;
};
const AssetsCheck kAssetsChecks[] = {{3, 1}, {15, 2}};

const char* const kTitleNames[] = {
    "摸金小兵", "摸金副尉", "摸金校尉", "摸金把总",   "摸金千总", "摸金都司",
    "摸金游击", "摸金参将", "摸金副将", "摸金副都统", "摸金都统", "摸金将军",
};
const char* const kTopTitleName = "摸金大将军";

}  // namespace

// With (0, 1024) as reference, cross is 1024 * v.x and dot is 1024 * v.y; the length cancels out
// in atan2. A vector of (10, 0) gives atan2(10240, 0) = pi / 2, read as about 90.05, and equal
// points give 0.
float MathHelper::degreeFromPos(const orv::Point& from, const orv::Point& to) {
    orv::Point v = to - from;
    float cross = v.x * kUpward.y - v.y * kUpward.x;
    float dot = v.x * kUpward.x + v.y * kUpward.y;
    return std::atan2(cross, dot) * kDegreesPerRadian;
}

orv::Array* MathHelper::generateOrderNumberArrayWithCount(int count, int start) {
    orv::Array* array = orv::Array::createWithCapacity(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i) {
        array->addObject(orv::String::createWithFormat("%d", start + i));
    }
    return array;
}

orv::Array* MathHelper::generateRandomNumberArrayWithCount(int count, int start) {
    orv::Array* array = generateOrderNumberArrayWithCount(count, start);
    makeArrayRandom(array);
    return array;
}

void MathHelper::makeArrayRandom(orv::Array* array) {
    if (!array || array->count() < 2)
        return;
    // The copy must be taken before the array is emptied, since the loop refills the array from
    // it.
    orv::Array* remaining = orv::Array::createWithArray(array);
    array->removeAllObjects();
    while (remaining->count() > 0) {
        auto bound = static_cast<std::uint32_t>(remaining->count());
        std::size_t pick = orv::random::arc4random() % bound;
        array->addObject(remaining->objectAtIndex(pick));
        remaining->removeObjectAtIndex(pick);
    }
}

orv::Array* MathHelper::getArrayForString(const std::string& text, const std::string& separators) {
    orv::Array* pieces = orv::Array::create();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string::npos)
            end = text.size();
        // Skips empty pieces: "a,,b" split at "," gives "a" and "b", and a trailing separator adds
        // nothing.
        if (end > start) {
            pieces->addObject(orv::String::create(text.substr(start, end - start)));
        }
        start = end + 1;
    }
    return pieces;
}

std::string MathHelper::getPlayerTileName(int title) {
    constexpr int kTitleCount = sizeof(kTitleNames) / sizeof(kTitleNames[0]);
    // Titles count from 1, so 1 reads row 0 and 12 the last row. Anything else, 0 and negatives
    // included, gets the top name.
    if (title >= 1 && title <= kTitleCount)
        return kTitleNames[title - 1];
    return kTopTitleName;
}

int MathHelper::checkNeedDownNewAssets(int level) {
    for (const AssetsCheck& check : kAssetsChecks) {
        // Only an exact level matches: 3 gives 1 and 15 gives 2, but 4 gives -1.
        if (check.level == level)
            return check.version;
    }
    return -1;
}

orv::Array* MathHelper::getAssetsCheckLevelArray() {
    orv::Array* levels = orv::Array::create();
    for (const AssetsCheck& check : kAssetsChecks) {
        levels->addObject(orv::String::createWithFormat("%d", check.level));
    }
    return levels;
}

orv::Array* MathHelper::getAssetsVersionArray() {
    orv::Array* versions = orv::Array::create();
    for (const AssetsCheck& check : kAssetsChecks) {
        versions->addObject(orv::String::createWithFormat("%d", check.version));
    }
    return versions;
}
