/*
 * Supplies one fixed card-data reply, as raw text and as the object the game's JSON reader makes
 * of it. Both forms come from the same literal, so an edit to the text changes the parsed reply
 * too.
 */
#include "CannedReplies.h"

#include "NetworkManager/ZJson.h"
#include "orv/base/Dictionary.h"

const char* cardDataReplyText() {
    // The bundles' coins rise by ten, from 10 to 70 and 280 in all, so each amount tells which
    // bundle it belongs to.
    return R"({
  "RequestCmd": "100",
  "playerTasks": {
    "PlayTime": "120", "TaskID": "5012", "TaskCardsID": "77", "Diamonds": "2",
    "Silvers": "300", "EnergyCount": "1", "TransactionID": "TX-20240611-000123456789",
    "levelItems": {
      "FlopObject": {"FlopCount": "41"},
      "BundleObject": [
        {"CoinCount": "10", "MissionTreasure": "0", "TreasureName": "宝箱1"},
        {"CoinCount": "20", "MissionTreasure": "0", "TreasureName": "宝箱2"},
        {"CoinCount": "30", "MissionTreasure": "1", "TreasureName": "宝箱3"},
        {"CoinCount": "40", "MissionTreasure": "0", "TreasureName": "宝箱4"},
        {"CoinCount": "50", "MissionTreasure": "0", "TreasureName": "宝箱5"},
        {"CoinCount": "60", "MissionTreasure": "0", "TreasureName": "宝箱6"},
        {"CoinCount": "70", "MissionTreasure": "0", "TreasureName": "宝箱7"}
      ],
      "EnvironmentObject": {"EnvironmentScreenMoveCount": "3", "EnvironmentType": "2"}
    },
    "userTaskWinBonus": {
      "BonusTag": ["1"], "BonusName": ["金币"], "BonusCount": ["300"],
      "BonusFileName": ["bonus_coin.png"]
    }
  },
  "levelMonsterAppear": "0"
})";
}

orv::Dictionary* cardDataReply() {
    // The kind is not read after the call; the cast settles the type and gives null for anything
    // but a Dictionary.
    JsonObject_Type kind = JsonObject_None;
    return dynamic_cast<orv::Dictionary*>(ZJson::getObjectFromJsonStr(cardDataReplyText(), kind));
}
