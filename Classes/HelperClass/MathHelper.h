#pragma once

#include <string>

#include "orv/base/Geometry.h"

namespace orv {
class Array;
}

// Angles, number lists, string splitting, the player title names and the
// resource versions that levels need. Every list is an array of string
// objects, the form every other list of the game takes.
class MathHelper {
public:
    // The signed angle from the vector (to - from) to the upward vector,
    // counter-clockwise positive, in the game's degrees: radians x 180 / 3.14,
    // not 180 / pi. Rotations throughout the game were tuned with this factor,
    // so a quarter turn reads about 90.05.
    static float degreeFromPos(const orv::Point& from, const orv::Point& to);

    // "start", "start + 1", ..., count texts in all. Returns an autoreleased
    // object.
    static orv::Array* generateOrderNumberArrayWithCount(int count, int start);
    // The same texts in random order. Returns an autoreleased object.
    static orv::Array* generateRandomNumberArrayWithCount(int count, int start);
    // Reorders the array in place by moving a random remaining element to the
    // end of the new order until none is left (play randomness).
    static void makeArrayRandom(orv::Array* array);

    // The non-empty pieces of `text` between any of the `separators`
    // characters, in order. Returns an autoreleased object.
    static orv::Array* getArrayForString(const std::string& text, const std::string& separators);

    // The name of a player title; titles past the table are the top one.
    static std::string getPlayerTileName(int title);

    // The resource version that reaching `level` requires, or -1 for none.
    static int checkNeedDownNewAssets(int level);
    // Row i of the two lists: reaching level row i needs version row i.
    // Each returns an autoreleased object.
    static orv::Array* getAssetsCheckLevelArray();
    static orv::Array* getAssetsVersionArray();
};
