#pragma once

#include <map>

// The props a player takes from the level card into a game: at most three,
// each paid in coins from the player's balance when it is chosen and given
// back when it is unchosen. Props are named by their catalogue index (the
// user record's props tag).
// Invariants:
// - count() is the number of chosen props, at most kMostChosen; mask() is
//   the sum of their information bits.
// - Every chosen prop's price has been taken from the balance once, and an
//   unchosen prop gives back what was taken for it, so choosing and
//   unchoosing leaves the balance as it was.
// - A choice that cannot be paid changes nothing: no coins, no prop.
class MapPropsChoice {
public:
    static constexpr int kMostChosen = 3;

    enum class Outcome {
        kChosen,        // paid and chosen
        kUnchosen,      // given back and unchosen
        kFull,          // three props are chosen already
        kShortOfCoins,  // the balance does not pay the price
        kNoSuchProp,    // the user record has no prop with that index
    };

    // Unchooses a chosen prop, else chooses it.
    Outcome toggle(int index);
    // Pays for and chooses an unchosen prop.
    Outcome choose(int index);
    // Gives back the price and unchooses; false when it was not chosen.
    bool unchoose(int index);
    // The props of `lastMask` chosen again in index order while fewer than
    // three are chosen and the balance pays; chosen ones stay.
    void preselect(int lastMask);
    // Every chosen prop given back: nothing chosen, the balance as before.
    void giveAllBack();

    bool isChosen(int index) const { return paid_.count(index) != 0; }
    int count() const { return static_cast<int>(paid_.size()); }
    int mask() const;

private:
    // Chosen index -> the coins taken for it.
    std::map<int, int> paid_;
};
