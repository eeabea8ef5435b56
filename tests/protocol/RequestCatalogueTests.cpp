// Every request of the catalogue as it reaches the server: the body must be,
// byte for byte, the RC4 hexadecimal of the envelope written out here without
// the game's cipher or JSON code.

#include <cstdint>
#include <cstdio>
#include <functional>

#include "UserManager/GameSettings.h"
#include "UserManager/SettingsKeys.h"
#include "VideoManager/DesktopPlatformSide.h"
#include "orv/base/Array.h"
#include "orv/base/String.h"
#include "orv/platform/Random.h"
#include "protocol/RequestTestSupport.h"
#include "protocol/WireEncoding.h"

namespace {

const std::string kToken = "T0K3N-7f3a";

// The server's check value: 64-bit FNV-1a over the text's bytes taken as
// signed chars, in decimal.
std::string checkValue(const std::string& text) {
    // For the empty text the loop does nothing and the result is this starting value, printed as a
    // signed number.
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        // The detour through signed types sign-extends bytes from 0x80 up: 0xE5 becomes -27, that
        // is 0xFFFFFFFFFFFFFFE5, so the XOR also flips the upper 56 bits. ASCII text gives the
        // same result as plain FNV-1a.
        hash ^= static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(c)));
        // The product is meant to wrap modulo 2^64, which unsigned arithmetic guarantees.
        hash *= 1099511628211ull;
    }
    // Read as a signed number, a hash with its top bit set prints with a minus sign.
    return std::to_string(static_cast<std::int64_t>(hash));
}

// The next request id the game makes: its four draws are scripted as
// `first` and the three values after it.
std::string nextRequestId(std::uint32_t first) {
    // The script must be in place before the request draws its id, so tests call this right before
    // making the request. For `first` = 0x1000 the id is "00001000000010010000100200001003".
    orv::random::scriptArc4random({first, first + 1, first + 2, first + 3});
    // Four groups of eight digits and the terminating zero.
    char id[33];
    std::snprintf(id, sizeof id, "%08x%08x%08x%08x", first, first + 1, first + 2, first + 3);
    return id;
}

// The caller gets no reference of its own. A test that has to hand one over must retain the
// dictionary first, as the purchase test does with its own.
orv::Dictionary* dictionaryOf(const wire::Members& members) {
    orv::Dictionary* dict = orv::Dictionary::create();
    for (const auto& [name, value] : members)
        dict->setString(value, name);
    return dict;
}

// Holds the device values a message should carry and compares each message twice: as deciphered
// text and as the raw body.
class RequestCatalogueTest : public RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        // The device values as the desktop side derives them for this machine.
        DesktopPlatformSide device;
        // A separate side with the identity that ProtocolTest::SetUp uses yields the expected
        // values without asking the bridge under test. The two identity texts have to stay equal.
        device.setMachineIdentity("protocol-test-machine");
        mac = device.getLocalMacAddress();
        uuid = device.getMyUUID();
        system = device.getSystemNumber();
    }

    // Makes the request, waits for it and checks what the server received.
    void expectMessage(const char* name, const std::function<void()>& make, const char* tag,
                       const std::string& command, const std::string& token,
                       const std::string& content) {
        // Taken before the request is made, so that the wait ends on a new exchange and
        // lastExchange() cannot return that of an earlier message.
        std::size_t before = server.exchangeCount();
        make();
        // A failed ASSERT leaves only this helper, not the test that called it; the messages after
        // it are still checked.
        ASSERT_TRUE(runUntil([&] { return server.exchangeCount() > before; })) << name;
        ASSERT_TRUE(settle()) << name;
        LoopbackServer::Exchange exchange = server.lastExchange();
        std::string text = wire::envelope(command, token, content);
        EXPECT_EQ(exchange.text, text) << name;
        // The deciphered text alone would not show a different spelling of the hexadecimal, so the
        // body is compared as sent.
        EXPECT_EQ(exchange.body, wire::encipher(text, LoopbackServer::kRequestKey)) << name;
        EXPECT_EQ(exchange.method, "POST") << name;
        EXPECT_EQ(exchange.path, LoopbackServer::kEndpoint) << name;
        EXPECT_EQ(manager()->getLastRequestTag(), tag) << name;
        EXPECT_EQ(manager()->getLastRequestText(), text) << name;
    }

    std::string mac;
    std::string uuid;
    std::string system;
};

TEST_F(RequestCatalogueTest, LoginCarriesTheDeviceAndTheStoredSocialIdentity) {
    // First without a social identity: the two defaults of "0".
    std::string phoneType = system.substr(0, system.find('='));
    // The system text has the form name=version. "X=1.2" would give the phone type "X" and the
    // version "1.2", and the login sends the two as separate members.
    std::string version = system.substr(system.find('=') + 1);
    // The desktop side uses the hardware address as the process id as well, so `mac` appears
    // twice. The members left empty must still be sent.
    wire::Members login = {{"ActiveAppID", "3"},
                           {"DeviceLanguage", "zh"},
                           {"DeviceMacID", mac},
                           {"DeviceProcessID", mac},
                           {"DeviceModel", "2"},
                           {"DeviceSystem", version},
                           {"PhoneTypeName", phoneType},
                           {"NSocialPID", "0"},
                           {"SocialCity", ""},
                           {"SocialDescription", ""},
                           {"SocialLocation", ""},
                           {"SocialProvince", ""},
                           {"UserToken", ""},
                           {"BLogin", "0"},
                           {"SocialName", ""},
                           {"UserID", ""}};
    expectMessage(
        "login", [this] { manager()->userLogin(); }, "LoginRequest", "0", "", wire::object(login));

    // The identity is read from the settings when the login is made, so storing it between two
    // logins is enough. City, description and province are not stored and stay empty in the second
    // message.
    GameSettings::saveSocialData(settings_keys::kSocialPID, "1876543210");
    GameSettings::saveSocialData(settings_keys::kSocialLocation, "北京 海淀");
    // The quotation mark inside the token checks that stored text is escaped on its way into the
    // JSON.
    GameSettings::saveSocialData(settings_keys::kSocialUserToken, "2.00abcDEF\"x");
    GameSettings::saveSocialData(settings_keys::kSocialLogin, "1");
    GameSettings::saveSocialData(settings_keys::kSocialName, "Qiu");
    GameSettings::saveSocialData(settings_keys::kSocialUserID, "u-42");
    login["NSocialPID"] = "1876543210";
    // The styled writer spells every character outside ASCII as \uXXXX.
    login["SocialLocation"] = "\\u5317\\u4eac \\u6d77\\u6dc0";
    // Given unescaped, since wire::object does the escaping for the expected text.
    login["UserToken"] = "2.00abcDEF\"x";
    login["BLogin"] = "1";
    login["SocialName"] = "Qiu";
    login["UserID"] = "u-42";
    std::string content = wire::object(login);
    // quoted() escaped the backslashes of the \u spellings: undo that.
    for (std::size_t at; (at = content.find("\\\\u")) != std::string::npos;)
        content.erase(at, 1);
    expectMessage(
        "login with a social identity", [this] { manager()->userLogin(); }, "LoginRequest", "0", "",
        content);
}

TEST_F(RequestCatalogueTest, RequestsOfALoggedInPlayer) {
    // The requests below are refused without a login, and the token given here is the one their
    // envelopes must carry.
    logIn(kToken);
    // The four arguments all differ, so two swapped members would show: 0, 1, 5, 2 become
    // UsedProps, mainChapter, subChapter and BonusTag.
    expectMessage(
        "card data", [this] { manager()->requestCardData(0, 1, 5, 2); }, "GetCardsRequest", "100",
        kToken,
        wire::object(
            {{"UsedProps", "0"}, {"mainChapter", "1"}, {"subChapter", "5"}, {"BonusTag", "2"}}));

    wire::Members record = {{"TransactionID", "Tx-0001-abcdef"},
                            {"TransactionID1", "-4211117468361728723"},
                            {"TotalScore", "12850"},
                            {"C1BTag", "-1"},
                            {"BWin", "1"}};
    // The caller's record has no request id; the manager adds it. The expected message therefore
    // needs a copy with one more member.
    wire::Members sentRecord = record;
    sentRecord["RequestID"] = nextRequestId(0x1000u);
    expectMessage(
        "result", [&] { manager()->postPlayerScores(dictionaryOf(record)); }, "PostScoreRequest",
        "200", kToken, wire::object(sentRecord));

    // Unlike the result, the ranking query goes out just as the caller filled it, with no request
    // id added.
    wire::Members rank = {
        {"mainChapter", "1"}, {"subChapter", "3"}, {"BonusTag", "2"}, {"ReturnCount", "50"}};
    expectMessage(
        "level ranking", [&] { manager()->requestLevelFriendRankInfo(dictionaryOf(rank)); },
        "GetLevelFriendRankInfo", "400", kToken, wire::object(rank));

    expectMessage(
        "ranking", [this] { manager()->requestUserRankInfo(200, 150); }, "QueryUserRankInfo", "410",
        kToken, wire::object({{"TopAllUserCount", "200"}, {"TopFriendCount", "150"}}));
    // Each id starts from another base, so an id left over from an earlier request would not
    // match.
    std::string id = nextRequestId(0x2000u);
    expectMessage(
        "genie skill", [this] { manager()->requestUserImmortalSkill(); }, "UserImmortalSkill",
        "510", kToken, wire::object({{"RequestID", id}}));
    // The content is the bare text of the application, not a JSON object.
    expectMessage(
        "friend application", [this] { manager()->requestAddFriendApplication("PROMO-77"); },
        "FriendApplication", "303", kToken, "PROMO-77");
    expectMessage(
        "application list", [this] { manager()->requestCheckApplicationFriendsList(); },
        "CheckFriendsApplicationList", "301", kToken, "");
    // The arguments come in the opposite order to the expected members here: 1 is the answer,
    // nAccept, and "4242" is the applicant, nAskID.
    id = nextRequestId(0x3000u);
    expectMessage(
        "answer application", [this] { manager()->requestDealWithFriendApplication(1, "4242"); },
        "kDealWithFriendApplication", "302", kToken,
        wire::object({{"nAskID", "4242"}, {"nAccept", "1"}, {"RequestID", id}}));
    id = nextRequestId(0x4000u);
    expectMessage(
        "sign-in", [this] { manager()->requestPlayerLoginSignIn(); }, "PlayerLoginSignIn", "600",
        kToken, wire::object({{"RequestID", id}}));
    // The event number is itself the command, and the device address takes the place of the token.
    expectMessage(
        "usage event", [this] { manager()->requestForBIAction(2005); }, "RequestForBI", "2005", mac,
        "");
}

TEST_F(RequestCatalogueTest, APurchaseAddsItsIdAsTheTransactionAndItsCheckValue) {
    logIn(kToken);
    // Draws with the top bit set check that the id is printed unsigned: it reads
    // "fffffff0fffffff1fffffff2fffffff3".
    std::string id = nextRequestId(0xfffffff0u);
    std::vector<wire::Members> items = {{{"GoodsTag", "1003"},
                                         {"FeeType", "2"},
                                         {"BuyCount", "1"},
                                         {"RequestVerifyJsonString", "Android"},
                                         {"IAPType", "3"}},
                                        {{"GoodsTag", "4001"},
                                         {"FeeType", "1"},
                                         {"BuyCount", "2"},
                                         {"RequestVerifyJsonString", ""},
                                         {"IAPType", "0"}}};
    expectMessage(
        "purchase",
        [&] {
            // The caller hands over one reference, as the store does.
            orv::Dictionary* purchase = orv::Dictionary::create();
            // postPurchaseInfo releases one reference of the caller's. Without this retain it
            // would release one that the test does not own.
            purchase->retain();
            orv::Array* list = orv::Array::create();
            for (const wire::Members& item : items)
                list->addObject(dictionaryOf(item));
            purchase->setObject(list, "BuyGoodsItems");
            // The manager adds the id under NewTransaction and its check value under
            // NewTransaction1; no RequestID member is expected here.
            manager()->postPurchaseInfo(purchase);
        },
        "PurchaseInfoRequest", "110", kToken,
        wire::objectWithList({{"NewTransaction", id}, {"NewTransaction1", checkValue(id)}},
                             "BuyGoodsItems", items));
}

TEST_F(RequestCatalogueTest, RequestsThatNeedNoLogin) {
    expectMessage(
        "new resources", [this] { manager()->requestCheckNewResources(); }, "CheckNewResources",
        "1004", "", "0");
    // The kind of reset shows only in the command, 1001 for kind 1 and 1002 for kind 2; both send
    // just the device address.
    expectMessage(
        "reset tutorial", [this] { manager()->resetUserData(1); }, "ResetUserTutorialData", "1001",
        "", mac);
    expectMessage(
        "reset map", [this] { manager()->resetUserData(2); }, "ResetUserMapData", "1002", "", mac);
    expectMessage(
        "skipped video", [this] { manager()->postSkipVideo(2.5f); }, "PostSkipVideo", "1003", "",
        mac + "/2.500000");
}

TEST_F(RequestCatalogueTest, TheOfflineLoginReport) {
    // The report leaves the token empty even though the player is logged in. It also shares the
    // tag of the usage events, while its command is 2016.
    logIn(kToken);
    GameSettings::setInteger(settings_keys::kUserLoginNoNet, 3);
    expectMessage(
        "offline logins", [this] { manager()->sendUserRecord_LoginNoNet(); }, "RequestForBI",
        "2016", "", wire::object({{"DeviceMacID", mac}, {"LoginCount", "3"}}));
}

TEST_F(RequestCatalogueTest, RefusedRequestsSendNothing) {
    // A usage event needs a login; a reset only knows two kinds.
    manager()->requestForBIAction(2005);
    expectAssertion("重置数据只能是 1 (新手引导) 或 2 (地图)");
    manager()->resetUserData(3);
    // A purchase refused before login still gives up the caller's reference.
    orv::Dictionary* purchase = orv::Dictionary::create();
    // The reference the refused call has to give up. If it were kept, the leak check in TearDown
    // would fail this test.
    purchase->retain();
    manager()->postPurchaseInfo(purchase);
    settle();
    // Checked after settle() and not right after the calls, because requests travel on a worker
    // thread and one sent by mistake could arrive late.
    EXPECT_EQ(server.exchangeCount(), 0u);
    EXPECT_EQ(screen.finished.size(), 2u);
}

}  // namespace
