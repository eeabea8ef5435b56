/*
 * Spreads one login reply over the user, map and goods records.
 */
#include "NetworkManager/LoginReply.h"

#include "UserManager/SystemGoodsMananger.h"
#include "UserManager/UserManager.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/base/Dictionary.h"

bool applyLoginReplyToRecords(orv::Dictionary* reply) {
    orv::Dictionary* userInfo = reply ? reply->dictionaryForKey("userBaseInfo") : nullptr;
    if (!userInfo)
        return false;
    UserManager* user = UserManager::sharedUserManager();
    // Set before the hand-over so that the user record receives the logged-in mark together with
    // the data.
    userInfo->setString("1", "UserLogin");
    user->userManagerSetUserInfoData(userInfo);

    GameWorldMapManager* map = GameWorldMapManager::getInstance();
    map->loadMapData(reply->arrayForKey("MapArray"));
    // Reads the chapter from the user record, so it must follow userManagerSetUserInfoData.
    map->setChapterNum(user->userModelGetUserCurTaskChapterCount());
    SystemGoodsMananger::getInstance()->loadGoodsData(reply->dictionaryForKey("systemGoods"));
    user->userModelSetUserLoginSignData(reply->dictionaryForKey("logins"));
    return true;
}
