/*
 * Creates a table card and hands it over autoreleased, through the two-phase `createAutoreleased`
 * helper.
 */
#include "GameScene/GameObject/BundleCard.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"

BundleCard* BundleCard::bundleCard(int number, bool faceUp) {
    return orv::createAutoreleased(new (std::nothrow) BundleCard(), &BundleCard::init, number,
                                   faceUp);
}
