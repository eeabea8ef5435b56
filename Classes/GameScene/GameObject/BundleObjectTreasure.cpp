// The bundle's side of the treasure feature. The bundle keeps the treasure's
// state (collectable, taken, mission) itself; the TreasureObject that shows it
// is built and driven only here, so the treasure plugs in without touching
// the bundle's card logic. Without a treasure object every call is a no-op
// and the bundle's state alone answers the controller's queries.

#include "GameScene/GameObject/BundleObject.h"
#include "GameScene/GameObject/TreasureObject.h"

void BundleObject::treasureObjectInit(const std::string& name) {
    TreasureObject* treasure =
        TreasureObject::treasureObject(treasureTag_, coinCount_, missionTreasure_, name);
    if (!treasure)
        return;
    treasure->setPosition(getTreasurePosition(bundleBgTag_));
    treasure->setBundleObject(this);
    addChild(treasure, 2);
    treasureObject_ = treasure;
}

void BundleObject::treasureObjectHandleCollectable(bool collectable) {
    if (treasureObject_)
        treasureObject_->handleTreasureCollectable(collectable);
}

void BundleObject::treasureObjectRunCollectActionStart() {
    if (treasureObject_)
        treasureObject_->runCollectTreasureActionStart();
}

void BundleObject::treasureObjectBecomeMission(int tag, const std::string& name) {
    if (treasureObject_)
        treasureObject_->becomeTreasureMissonTreasure(tag, name);
}
