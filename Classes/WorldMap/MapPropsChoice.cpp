/*
 * Keeps a ledger of the coins taken for each chosen prop and moves coins between it and the user's
 * balance. Choosing checks everything before it takes a coin, and unchoosing pays back the
 * recorded amount, so the other methods build on these two and never touch the balance themselves.
 */
#include "WorldMap/MapPropsChoice.h"

#include "UserManager/UserManager.h"
#include "UserManager/UserModel/PropsModel.h"

namespace {

UserManager* user() {
    return UserManager::sharedUserManager();
}

}  // namespace

MapPropsChoice::Outcome MapPropsChoice::toggle(int index) {
    if (unchoose(index))
        return Outcome::kUnchosen;
    return choose(index);
}

// The order of checks decides the outcome: a prop already chosen reports kChosen without a second
// payment, and a full choice reports kFull even when coins are short too.
MapPropsChoice::Outcome MapPropsChoice::choose(int index) {
    PropsModel* prop = user()->userModelGetUserPropsModel(index);
    if (!prop)
        return Outcome::kNoSuchProp;
    if (isChosen(index))
        return Outcome::kChosen;
    if (count() >= kMostChosen)
        return Outcome::kFull;
    if (!user()->userModelUserHaveEnoughCoinChargeForPropsTag(index))
        return Outcome::kShortOfCoins;
    const int price = prop->getPropsCoinCount();
    user()->userModelSubUserCoin(price);
    paid_[index] = price;
    return Outcome::kChosen;
}

bool MapPropsChoice::unchoose(int index) {
    auto found = paid_.find(index);
    if (found == paid_.end())
        return false;
    // What was taken goes back, even when the price changed meanwhile.
    user()->userModelAddUserCoin(found->second);
    paid_.erase(found);
    return true;
}

// A prop that cannot be paid is skipped, not a reason to stop, so a cheaper one later may still be
// taken. With information bits 1, 2 and 4 at indexes 0 to 2, a mask of 5 tries indexes 0 and 2.
void MapPropsChoice::preselect(int lastMask) {
    const int kinds = user()->userModelGetUserPropsTotalKindCount();
    for (int index = 0; index < kinds && count() < kMostChosen; ++index) {
        PropsModel* prop = user()->userModelGetUserPropsModel(index);
        if (prop && (lastMask & prop->getPropsInfo()) && !isChosen(index))
            choose(index);
    }
}

void MapPropsChoice::giveAllBack() {
    // Each pass erases the entry it reads, so the loop takes the first entry afresh instead of
    // keeping an iterator.
    while (!paid_.empty())
        unchoose(paid_.begin()->first);
}

int MapPropsChoice::mask() const {
    int bits = 0;
    for (const auto& entry : paid_) {
        if (PropsModel* prop = user()->userModelGetUserPropsModel(entry.first))
            bits |= prop->getPropsInfo();
    }
    return bits;
}
