#include "GameScene/GameObject/BundleCard.h"

#include <new>

BundleCard* BundleCard::bundleCard(int number, bool faceUp) {
    auto* object = new (std::nothrow) BundleCard();
    if (object && object->init(number, faceUp)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}
