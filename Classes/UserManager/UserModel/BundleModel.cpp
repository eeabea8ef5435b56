/*
 * Builds the record of one bundle from two sources: the card factory's text for that index, split
 * into a card list and a key list, and an optional dictionary with the coins and treasure details.
 * The background and treasure tags are then worked out here, the first from the number of cards
 * and the second from a random draw within the stored resource version's range. The record holds a
 * reference to both lists until it is destroyed.
 */
#include "UserManager/UserModel/BundleModel.h"

#include <new>

#include "GameCardsFactory.h"
#include "HelperClass/MathHelper.h"
#include "UserManager/GameSettings.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/UserModel/RecordSupport.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"

using orv::Array;

BundleModel* BundleModel::createBundleModel(int index, orv::Dictionary* dict) {
    return orv::createAutoreleased(new (std::nothrow) BundleModel(), &BundleModel::initBundleModel,
                                   index, dict);
}

BundleModel::~BundleModel() {
    ORV_SAFE_RELEASE(bundleCardsArray_);
    ORV_SAFE_RELEASE(bundleKeysArray_);
}

bool BundleModel::initBundleModel(int index, orv::Dictionary* dict) {
    GameCardsFactory* factory = GameCardsFactory::getInstance();
    bundleIndex_ = index;
    record_support::replaceRetained(
        bundleCardsArray_, MathHelper::getArrayForString(factory->getBundleCardsData(index), "-"));
    record_support::replaceRetained(
        bundleKeysArray_, MathHelper::getArrayForString(factory->getBundleKeyData(index), "+"));
    // The count comes from the list just split, so it must follow that step; the background tag in
    // turn depends on the count.
    bundleInitCardsCount_ = static_cast<int>(bundleCardsArray_->count());
    bundleBgTag_ = bundleBgTagForCardCount(bundleInitCardsCount_);
    // Without a dictionary the bundle is still valid: it keeps zero coins, no mission flag and an
    // empty name.
    if (dict) {
        bundleCoin_ = dict->intForKey("CoinCount");
        bundleIsMissionTreasure_ = dict->boolForKey("MissionTreasure");
        bundleTreasureName_ = dict->stringForKey("TreasureName");
    }
    int version = GameSettings::getInteger(settings_keys::kCurrentVersion, 0);
    bundleTreasureTag_ = randomTreasureTagForVersion(version);
    return true;
}

int BundleModel::getBundleAwardTag() const {
    return getBundleClearAllCards() ? getBundleTreasureTag() : -1;
}

// The tests run upward, so each one needs only its upper limit: 9 cards fail the test for 8, pass
// the one for 10 and give 4. Anything from 14 up gives 7.
int BundleModel::bundleBgTagForCardCount(int cardCount) {
    if (cardCount <= 5)
        return 1;
    if (cardCount == 6)
        return 2;
    if (cardCount <= 8)
        return 3;
    if (cardCount <= 10)
        return 4;
    if (cardCount == 11)
        return 5;
    if (cardCount <= 13)
        return 6;
    return 7;
}

int BundleModel::randomTreasureTagForVersion(int version) {
    // Each resource version ships more treasure pictures (1000 upward).
    int span = 0;
    switch (version) {
        case 0:
            span = 15;
            break;
        case 1:
            span = 40;
            break;
        case 2:
            span = 55;
            break;
        default:
            return 0;
    }
    // The cast drops the decimals: with version 1, a fraction of 0.5 gives 1000 + 20 = 1020.
    return 1000 + static_cast<int>(record_support::randomFraction() * span);
}
