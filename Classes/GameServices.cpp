#include "GameServices.h"

#include "GameCardsFactory.h"
#include "GameScene/GameManager.h"
#include "HelperClass/DeploymentSettings.h"
#include "NetworkManager/GameRequestManager.h"
#include "NetworkManager/ZKAssetsManager.h"
#include "UserManager/CredentialStore.h"
#include "UserManager/SystemGoodsMananger.h"
#include "UserManager/UserManager.h"
#include "VideoManager/PlatformBridge.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/director/Director.h"
#include "orv/net/HttpClient.h"

void GameServices::start(const Options& options) {
    // A server address set since the last game is read with the settings.
    DeploymentSettings::destroyInstance();
    orv::EngineServices::start(options);
}

void GameServices::shutdown() {
    // The updater's worker calls back into the loading curtain and writes
    // through the file finder: it stops before anything it reaches.
    ZKAssetsManager::destroyInstance();
    GameManager::cleanGameManager();
    // Answers still in flight find no manager and are dropped; then the
    // client's worker stops.
    GameRequestManager::destroyInstance();
    orv::HttpClient::destroyInstance();
    PlatformBridge::destroyInstance();
    // The scenes go before the records they show.
    orv::Director::destroyInstance();
    UserManager::purgeUserManager();
    GameWorldMapManager::destroyInstance();
    SystemGoodsMananger::destroyInstance();
    GameCardsFactory::destoryInstance();
    CredentialStore::destroyInstance();
    DeploymentSettings::destroyInstance();
    orv::EngineServices::shutdown();
}
