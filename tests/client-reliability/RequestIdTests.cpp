// Request ids on the wire: every request that changes the player's record
// carries the id of the user action that made it, a retry re-sends it
// unchanged and the next action makes a new one.

#include <functional>
#include <set>

#include "HelperClass/StringCipher.h"
#include "NetworkManager/RequestId.h"
#include "VideoManager/PlatformBridge.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/platform/Random.h"
#include "protocol/RequestTestSupport.h"

namespace {

// One kind of request under test; an entry in recordChanges() is enough to put another through the
// fresh-id and retry checks.
struct RecordChange {
    const char* name;
    // The content member that carries the id.
    const char* idField;
    std::function<void(GameRequestManager*)> make;
};

// Each call builds a new dictionary and returns it with a reference beyond the one create() gives;
// the tests pass it straight to postPurchaseInfo() and do not release it.
orv::Dictionary* handedOverPurchase() {
    orv::Dictionary* purchase = orv::Dictionary::create();
    purchase->retain();
    orv::Array* items = orv::Array::create();
    orv::Dictionary* item = orv::Dictionary::create();
    item->setString("1", "GoodsTag");
    item->setString("1", "BuyCount");
    item->setString("Android", "RequestVerifyJsonString");
    items->addObject(item);
    purchase->setObject(items, "BuyGoodsItems");
    return purchase;
}

std::vector<RecordChange> recordChanges() {
    return {
        {"result", "RequestID",
         [](auto* m) {
             orv::Dictionary* record = orv::Dictionary::create();
             record->setString("Tx-1", "TransactionID");
             m->postPlayerScores(record);
         }},
        {"purchase", "NewTransaction", [](auto* m) { m->postPurchaseInfo(handedOverPurchase()); }},
        {"genie skill", "RequestID", [](auto* m) { m->requestUserImmortalSkill(); }},
        {"answer application", "RequestID",
         [](auto* m) { m->requestDealWithFriendApplication(1, "7"); }},
        {"sign-in", "RequestID", [](auto* m) { m->requestPlayerLoginSignIn(); }},
    };
}

// The id member of a message text (its content is quoted inside the
// envelope, so the member reads \"name\" : \"value\").
std::string idIn(const std::string& text, const std::string& field) {
    // For RequestID this looks for \"RequestID\" : \" with its backslashes. The value then runs to
    // the next backslash, which suits ids and numbers, as they contain none. A missing member
    // gives an empty text, which isWellFormed() refuses.
    std::string marker = "\\\"" + field + "\\\" : \\\"";
    std::size_t at = text.find(marker);
    if (at == std::string::npos)
        return "";
    at += marker.size();
    return text.substr(at, text.find('\\', at) - at);
}

class RequestIdTest : public RequestTest {};

TEST_F(RequestIdTest, AnIdIs32LowercaseHexDigitsOfFourDraws) {
    // Each draw becomes eight digits with leading zeros kept: the third draw, 0, has to appear as
    // 00000000 or the id would be too short.
    orv::random::scriptArc4random({0x0123abcdu, 0xffffffffu, 0u, 0x89abcdefu});
    EXPECT_EQ(RequestId::make(), "0123abcdffffffff0000000089abcdef");
    std::set<std::string> made;
    for (int i = 0; i < 100; ++i) {
        std::string id = RequestId::make();
        EXPECT_TRUE(RequestId::isWellFormed(id)) << id;
        made.insert(id);
    }
    EXPECT_EQ(made.size(), 100u);
    // In turn: empty, 31 digits, capital letters, 33 digits, and the right length with a dash
    // among the digits.
    for (const char* bad :
         {"", "0123abcdffffffff0000000089abcde", "0123ABCDffffffff0000000089abcdef",
          "0123abcdffffffff0000000089abcdefa", "0123abcdffffffff00000000-9abcdef"})
        EXPECT_FALSE(RequestId::isWellFormed(bad)) << bad;
}

TEST_F(RequestIdTest, EachActionMakesAFreshIdAndItsRetryResendsTheSameBody) {
    logIn();
    // Every first answer is lost: the player is offered the retry.
    server.answerWith(502, "lost");
    std::set<std::string> ids;
    for (const RecordChange& change : recordChanges()) {
        for (int action = 0; action < 2; ++action) {
            // The log may already hold earlier exchanges, so this count is the index of the
            // action's own first request.
            std::size_t before = server.exchangeCount();
            change.make(manager());
            ASSERT_TRUE(settle()) << change.name;
            // Two retries are asked for without settling in between, and both must reach the
            // server: three exchanges for each action.
            manager()->requestLastRequestAgain();
            manager()->requestLastRequestAgain();
            ASSERT_TRUE(settle()) << change.name;
            std::vector<LoopbackServer::Exchange> sent = server.exchanges();
            ASSERT_EQ(sent.size(), before + 3) << change.name;
            std::string id = idIn(sent[before].text, change.idField);
            EXPECT_TRUE(RequestId::isWellFormed(id)) << change.name << ": " << sent[before].text;
            // The whole body is compared, not just the id, so a retry that was built anew with any
            // difference would fail.
            EXPECT_EQ(sent[before + 1].body, sent[before].body) << change.name;
            EXPECT_EQ(sent[before + 2].body, sent[before].body) << change.name;
            // The set spans all kinds and actions, so an id shared between two different requests
            // is caught too.
            EXPECT_TRUE(ids.insert(id).second) << change.name << " reused " << id;
        }
    }
    // Every exchange was answered with 502, so each counts: 3 sends, 2 actions and 5 kinds make
    // 30.
    EXPECT_EQ(errorNotifications(), static_cast<int>(3 * 2 * recordChanges().size()));
}

TEST_F(RequestIdTest, APurchaseIdIsNotTheDevicesIdAndCarriesItsCheckValue) {
    logIn();
    manager()->postPurchaseInfo(handedOverPurchase());
    ASSERT_TRUE(settle());
    std::string text = server.lastExchange().text;
    std::string id = idIn(text, "NewTransaction");
    EXPECT_TRUE(RequestId::isWellFormed(id)) << text;
    EXPECT_NE(id, getDeviceUUID());
    // The check value is worked out from the id found in the message, so the pair must agree on
    // the wire; it travels as decimal text.
    std::optional<std::int64_t> check = encryptInputString(id.c_str());
    ASSERT_TRUE(check);
    EXPECT_EQ(idIn(text, "NewTransaction1"), std::to_string(*check));
}

}  // namespace
