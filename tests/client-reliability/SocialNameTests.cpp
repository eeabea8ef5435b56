// The social name: kept and sent only as the server takes it (well-formed
// UTF-8 of at most 64 bytes), so a long or broken name cannot lock the
// player out at every login.

#include "HelperClass/AppLoadingLayer.h"
#include "UserManager/GameSettings.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/SocialName.h"
#include "orv/services/UserDefault.h"
#include "protocol/RequestTestSupport.h"

namespace {

const std::string kHan = "\xe4\xb8\xad";            // 3 bytes
const std::string kEmoji = "\xf0\x9f\x83\x8f";      // 4 bytes
const std::string kTooLong = std::string(65, 'a');  // the server refuses it

TEST(SocialNameTest, NamesAreFittedToWellFormedUtf8WithinSixtyFourBytes) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
        bool wellFormed;
    };
    // One more character would make 66 bytes, with byte 64 falling inside it.
    std::string han21;  // 63 bytes
    for (int i = 0; i < 21; ++i)
        han21 += kHan;
    // The cut never splits a character: 62 letters and a four-byte character make 66 bytes, so the
    // whole character goes and 62 bytes remain, not 64. Bad bytes are dropped before the length is
    // measured; cutting the last case first would leave 63 letters. The literals are split before
    // "b" because a hex escape would otherwise take that letter as another digit.
    const Case cases[] = {
        {"fits", "Qiu" + kHan + kEmoji, "Qiu" + kHan + kEmoji, true},
        {"exactly 64 bytes", std::string(64, 'a'), std::string(64, 'a'), true},
        {"65 ASCII bytes", kTooLong, std::string(64, 'a'), true},
        {"a character across the limit", han21 + kHan, han21, true},
        {"four-byte across the limit", std::string(62, 'a') + kEmoji, std::string(62, 'a'), true},
        {"stray continuation",
         "a\x80"
         "b",
         "ab", false},
        {"cut sequence at the end", "ab\xe4\xb8", "ab", false},
        {"overlong slash",
         "a\xc0\xaf"
         "b",
         "ab", false},
        {"surrogate",
         "a\xed\xa0\x80"
         "b",
         "ab", false},
        {"beyond U+10FFFF",
         "a\xf4\x90\x80\x80"
         "b",
         "ab", false},
        {"invalid bytes then too long", "\xff" + kTooLong, std::string(64, 'a'), false},
    };
    for (const Case& c : cases) {
        std::string fitted = SocialName::fitted(c.in);
        EXPECT_EQ(fitted, c.out) << c.name;
        EXPECT_TRUE(SocialName::isWellFormedUtf8(fitted)) << c.name;
        // Length plays no part in this check: 65 plain letters are still well-formed.
        EXPECT_EQ(SocialName::isWellFormedUtf8(c.in), c.wellFormed) << c.name;
    }
}

// The name box turns a bad name down instead of repairing it; the last name is a three-byte
// character missing its final byte.
TEST(SocialNameTest, TheNameBoxRefusesANameThatIsNotUtf8) {
    EXPECT_TRUE(AppLoadingLayer::checkNameIsValide("Qiu" + kHan));
    EXPECT_FALSE(AppLoadingLayer::checkNameIsValide("Qiu\xff"));
    EXPECT_FALSE(AppLoadingLayer::checkNameIsValide("\xe4\xb8"));
}

class SocialNameLoginTest : public RequestTest {};

TEST_F(SocialNameLoginTest, ALongNameIsStoredAndSentCutAtACharacter) {
    std::string han22;  // 66 bytes
    for (int i = 0; i < 22; ++i)
        han22 += kHan;
    GameSettings::saveSocialData(settings_keys::kSocialName, han22);
    std::string stored = GameSettings::loadSocialData(settings_keys::kSocialName);
    // 22 characters take 66 bytes, so saving keeps 21 of them, which is 63 bytes.
    EXPECT_EQ(stored, han22.substr(0, 63));

    // A name stored as it was by an earlier version is cut on its way out.
    orv::UserDefault::getInstance()->setStringForKey(settings_keys::kSocialName, kTooLong + "\xff");
    // The name was put straight into the store, past the cut made by saveSocialData, so only the
    // login request itself can shorten it.
    manager()->userLogin();
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.exchangeCount(), 1u);
    const std::string sent = server.lastExchange().text;
    // The name sits in JSON nested inside a string, hence the escaped quotes. Matching the closing
    // quote proves that the name ends after 64 letters.
    EXPECT_NE(sent.find("\\\"SocialName\\\" : \\\"" + std::string(64, 'a') + "\\\""),
              std::string::npos)
        << sent;
    EXPECT_EQ(sent.find(kTooLong), std::string::npos);
}

}  // namespace
