// The bundle's side of the treasure feature. The bundle keeps the treasure's
// state (collectable, taken, mission) itself; the TreasureObject that shows it
// is built and driven only here, so the treasure feature plugs its object in
// without touching the bundle's card logic. Until it exists every call is a
// no-op and the bundle's state alone answers the controller's queries.

#include "GameScene/GameObject/BundleObject.h"

void BundleObject::treasureObjectInit(const std::string& name) {
    // The treasure feature: TreasureObject::treasureObject(treasureTag_,
    // coinCount_, missionTreasure_, name) at getTreasurePosition(bundleBgTag_),
    // told its bundle, added to this bundle at z-order 2, kept in
    // treasureObject_.
    static_cast<void>(name);
}

void BundleObject::treasureObjectHandleCollectable(bool collectable) {
    // The treasure feature: treasureObject_->handleTreasureCollectable(collectable).
    static_cast<void>(collectable);
}

void BundleObject::treasureObjectRunCollectActionStart() {
    // The treasure feature: treasureObject_->runCollectTreasureActionStart().
}

void BundleObject::treasureObjectBecomeMission(int tag, const std::string& name) {
    // The treasure feature: treasureObject_->becomeTreasureMissonTreasure(tag, name).
    static_cast<void>(tag);
    static_cast<void>(name);
}
