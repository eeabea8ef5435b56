// Server replies of any shape applied to the player's records, the way the
// request queue applies them: straight through the record functions and
// through the loading object, on fresh singletons each run.
// Input: one byte choosing the path (below), then the reply's JSON text; a
// text that is not a JSON object arrives as no reply at all, as a refusal
// made on the device does.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzSupport.h"
#include "GameServices.h"
#include "HelperClass/LoadingObject.h"
#include "NetworkManager/CardDataReply.h"
#include "NetworkManager/LoginReply.h"
#include "NetworkManager/ZJson.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"
#include "orv/base/RefPtr.h"
#include "orv/platform/Random.h"

namespace {

enum Path : std::uint8_t {
    kLoginRecords,     // applyLoginReplyToRecords
    kLoginQueue,       // the loading object, login
    kCardDataRecords,  // logged in, then applyCardDataReplyToGameRecord
    kCardDataQueue,    // logged in, then the loading object, card data
    kResultQueue,      // logged in and dealt, then the loading object, result
    kRefusedCardData,  // logged in, then a card-data reply marked failed
    kPathCount
};

std::string fixture(const char* name) {
    std::ifstream in(std::string(ORV_FUZZ_FIXTURES_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

orv::Dictionary* dictionaryOf(const std::string& text) {
    JsonObject_Type kind = JsonObject_None;
    return dynamic_cast<orv::Dictionary*>(ZJson::getObjectFromJsonStr(text, kind));
}

void deliver(_RequestServerType type, bool success, orv::Dictionary* reply) {
    orv::RefPtr<LoadingObject> loader(LoadingObject::createLoadingObject());
    loader->requestDataFinished(success, type, reply);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string loginText = fixture("login_reply.json");
    static const std::string cardText = fixture("card_data_reply.json");
    fuzz::silenceLog();
    // Replies the game's own server would not send reach preconditions.
    fuzz::tolerateAssertions();
    if (size == 0)
        return 0;
    const std::string records = fuzz::scratchFolder() + "records/";
    std::filesystem::create_directories(records);
    orv::random::seedArc4random(20240611);
    GameServices::start({records, {ORV_RESOURCES_DIR}});
    {
        const auto path = static_cast<Path>(data[0] % kPathCount);
        orv::Dictionary* reply = dictionaryOf(fuzz::textOf(data + 1, size - 1));
        if (path >= kCardDataRecords)
            applyLoginReplyToRecords(dictionaryOf(loginText));
        if (path == kResultQueue)
            applyCardDataReplyToGameRecord(dictionaryOf(cardText));
        switch (path) {
            case kLoginRecords:
                applyLoginReplyToRecords(reply);
                break;
            case kLoginQueue:
                deliver(RequestType_UserLogin, true, reply);
                break;
            case kCardDataRecords:
                applyCardDataReplyToGameRecord(reply);
                break;
            case kCardDataQueue:
                deliver(RequestType_CardData, true, reply);
                break;
            case kResultQueue:
                deliver(RequestType_GameResult, true, reply);
                break;
            case kRefusedCardData:
            case kPathCount:
                deliver(RequestType_CardData, false, reply);
                break;
        }
        orv::AutoreleasePool::getInstance()->clear();
    }
    GameServices::shutdown();
    orv::random::resetSources();
    orv::AutoreleasePool::getInstance()->clear();
    std::error_code ignored;
    std::filesystem::remove_all(records, ignored);
    return 0;
}
