/*
 * Checks largestKindPairing on small hands worked out by hand, turning the kinds below and the
 * kinds on top into counts and comparing the number of pairs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameScene/GameObject/KindPairing.h"

namespace {

KindCounts countsOf(const std::vector<int>& kinds) {
    KindCounts counts{};
    // The kind itself is the index, so repeated cards add up in one place.
    for (int kind : kinds)
        ++counts[static_cast<std::size_t>(kind)];
    return counts;
}

TEST(KindPairing, CountsTheCardsThatCanBeCovered) {
    struct Case {
        const char* name;
        std::vector<int> under;
        std::vector<int> over;
        int pairs;
    };
    // Taking the first fit is not enough: with 5 and 7 under 6 and 4, putting 6 on 5 strands 7,
    // while 4 on 5 and 6 on 7 gives 2.
    const Case cases[] = {
        {"one card covers once", {5}, {4, 6}, 1},
        {"two cards cover twice", {5, 5}, {4, 6}, 2},
        {"no neighbour, no pair", {5}, {9, 5}, 0},
        {"king and ace", {13}, {1}, 1},
        {"a joker under takes anything once", {14}, {1, 7}, 1},
        {"a joker goes on anything", {3}, {14}, 1},
        {"a pairing that has to be rearranged", {5, 7}, {6, 4}, 2},
        {"a chain of rearrangements", {2, 4, 6}, {3, 5, 1}, 3},
        {"nothing to cover", {}, {4}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(largestKindPairing(countsOf(c.under), countsOf(c.over)), c.pairs) << c.name;
}

}  // namespace
