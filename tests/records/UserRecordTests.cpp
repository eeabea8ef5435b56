/*
 * Checks the user record and the manager calls that read and change it. A login fixture or a small
 * hand-made dictionary is turned into a UserModel, and the tests then read it back directly or
 * through the shared UserManager. Wallet and energy changes go through the manager, which also
 * redraws an attached HUD, so a counting HUD shows how often that happens. The last tests cover
 * static helpers that need no record: conversion between prop tags and bits, and random cards.
 * Where a call is meant to raise an assertion, the expected text is announced before the call.
 */
#include <climits>
#include <functional>
#include <set>

#include "HelperClass/MathHelper.h"
#include "RecordsTestSupport.h"
#include "UserManager/UserHudView.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/AdditionalPropsModel.h"
#include "UserManager/UserModel/PropsModel.h"
#include "UserManager/UserModel/UserSkillModel.h"

using orv::Array;
using orv::Dictionary;

namespace {

// Tests that call login() start from the values in login_reply.json; the others use the fresh
// record or set the fields they need themselves.
class UserRecordTest : public RecordsTest {
protected:
    UserManager* manager() { return UserManager::sharedUserManager(); }
    void login() { applyLoginReply(loadFixture("login_reply.json")); }
};

// Counts redraws instead of drawing. The tests keep it on the stack and hand its address to the
// manager, so they must detach it with setUserHud(nullptr) before it goes out of scope.
class CountingHud : public UserHudView {
public:
    void updateSelf() override { ++redraws; }
    int redraws = 0;
};

// Keeps the list's order, so a comparison with {1, 2, 3} checks the sorting as well as the days.
// The list is dereferenced at once and must not be null.
std::vector<int> signDays(const Array* signs) {
    std::vector<int> days;
    for (orv::Ref* entry : *signs)
        days.push_back(static_cast<Dictionary*>(entry)->intForKey("DayNum"));
    return days;
}

}  // namespace

TEST_F(UserRecordTest, LoginReplyFillsEveryFieldFromItsText) {
    login();
    UserModel* user = manager()->getUserModel();
    struct Case {
        const char* field;
        // Holds a pointer to a member getter, which std::function calls on the user passed in. One
        // loop can thus check every row and name the failing field.
        std::function<int(UserModel*)> read;
        int expected;
    } cases[] = {
        {"NDeckID", &UserModel::getUserDeckID, 4},
        {"RankChange", &UserModel::getRankChangeNum, -3},
        {"RankNo", &UserModel::getUserRankNumber, 128},
        {"NMaxScore", &UserModel::getUserMaxScore, 48210},
        {"UserCoin", &UserModel::getUserCoin, 1500},
        {"UserDiamond", &UserModel::getUserDiamond, 30},
        {"UserEnergy", &UserModel::getUserEnergy, 3},
        {"ExtraEnergyCount", &UserModel::getUserExtraEnergyCount, 2},
        {"ExtraEnergyInterval", &UserModel::getExtraEnergyInterval, 90},
        // The reply's countdown was 0 with energy below the cap: the refill
        // countdown starts at once.
        {"UserAddEnergyTimer", &UserModel::getUserAddEnergyTimer, 600},
        {"UserAddEnergyInterval", &UserModel::getUserAddEnergyInterval, 600},
        {"UserMaxEnergyCount", &UserModel::getUserMaxEnergyCount, 5},
        {"NewUnLockLevelTag", &UserModel::getUserNewUnLockLevelTag, -1},
        {"NewUnLockChapterTag", &UserModel::getUserNewUnlockChapterTag, 0},
        {"CurTaskLevel", &UserModel::getUserCurTaskLevel, 17},
        {"MaxTaskLevel", &UserModel::getUserMaxTaskLevel, 19},
        {"CurTaskChapter", &UserModel::getUserCurTaskChapter, 2},
        {"MaxTaskChapter", &UserModel::getUserMaxTaskChapter, 2},
        {"PlayerTitleTag", &UserModel::getUserTitleTag, 3},
        {"WinStreak", &UserModel::getUserWinStreak, 2},
        {"LastUseProps", &UserModel::getUserLastUseProps, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.read(user), c.expected) << c.field;

    EXPECT_TRUE(user->getUserLogin());
    EXPECT_FALSE(user->getUserIsNew()) << "level 17 is past the tutorial";
    EXPECT_EQ(user->getUserToken(), "6f1c2d9e-token");
    EXPECT_EQ(user->getServerURL(), "http://127.0.0.1:8080/APICenter/CardAPIGeneralHandler.ashx");
    EXPECT_EQ(manager()->userModelGetUserPromotCode(), "QX7Y2K");
    EXPECT_EQ(user->getUserAccount(), "player_0042");
    EXPECT_EQ(user->getUserNickName(), "寻宝人");
    EXPECT_EQ(MathHelper::getPlayerTileName(user->getUserTitleTag()), "摸金校尉");

    EXPECT_EQ(user->getPropsTotalKindCount(), 5);
    EXPECT_EQ(user->getAdditionalPropsCountForAllPropsType(), 3);
    EXPECT_EQ(user->getUserSkillModelCount(), 2);
    EXPECT_TRUE(user->getIsFirstLoginToday());
    EXPECT_EQ(signDays(user->getLoginSignItemArray()), (std::vector<int>{1, 2, 3}))
        << "the sign-in entries are sorted by their day";
}

TEST_F(UserRecordTest, PlayerIsNewExactlyWhenTheLevelIsBelowMinusTwo) {
    // BNewUser is varied to show that it has no say: "0" with level -3 is new, while "1" with
    // level -2 is not. The border lies between those two levels.
    struct Case {
        const char* newUserFlag;
        const char* level;
        bool isNew;
    } cases[] = {
        {"1", "1", false}, {"0", "-3", true}, {"1", "-2", false},
        {"0", "-4", true}, {"1", "", false},
    };
    for (const Case& c : cases) {
        Dictionary* dict = Dictionary::create();
        dict->setString(c.newUserFlag, "BNewUser");
        dict->setString(c.level, "CurTaskLevel");
        EXPECT_EQ(UserModel::createUserModel(dict)->getUserIsNew(), c.isNew)
            << "BNewUser " << c.newUserFlag << ", CurTaskLevel '" << c.level << "'";
    }
}

TEST_F(UserRecordTest, RecordWithoutDataIsEmptyAndMissingKeysReadZero) {
    UserModel* fresh = manager()->getUserModel();
    EXPECT_FALSE(fresh->getUserLogin());
    EXPECT_EQ(fresh->getUserCoin(), 0);
    EXPECT_EQ(fresh->getUserNewUnLockLevelTag(), -1) << "no level is freshly unlocked";
    EXPECT_EQ(fresh->getUserToken(), "");
    EXPECT_EQ(fresh->getPropsTotalKindCount(), 0);
    EXPECT_EQ(fresh->getLoginSignItemArray(), nullptr);
    EXPECT_EQ(manager()->userModelGetUserPropsModel(0), nullptr);

    // A record built from an empty dictionary differs from the fresh one above: its unlock tag is
    // 0 instead of -1, and its skill list is an empty array that callers can walk.
    UserModel* sparse = UserModel::createUserModel(Dictionary::create());
    EXPECT_EQ(sparse->getUserNewUnLockLevelTag(), 0) << "a missing key reads 0";
    EXPECT_EQ(sparse->getUserNickName(), "");
    ASSERT_NE(sparse->getUserSkillsItemArray(), nullptr);
    EXPECT_EQ(sparse->getUserSkillModelCount(), 0);
}

TEST_F(UserRecordTest, LaterUserDataDropsTheSignInDataUntilTheNextLogin) {
    login();
    // The fixture is loaded a second time, so the edits below go into a separate set of user data
    // that stands for a later reply.
    Dictionary* scoreReplyUser = loadFixture("login_reply.json")->dictionaryForKey("userBaseInfo");
    scoreReplyUser->setString("1", "UserLogin");
    scoreReplyUser->setString("1750", "UserCoin");
    // The data goes straight to the manager and not through applyLoginReply. The new coins arrive,
    // while the first-login flag and the sign-in list from the earlier login are gone.
    manager()->userManagerSetUserInfoData(scoreReplyUser);

    EXPECT_EQ(manager()->userModelGetUserCoin(), 1750);
    EXPECT_FALSE(manager()->userModelGetUserIsFirstLoginToday());
    EXPECT_EQ(manager()->userModelGetUserLoginSignItemArray(), nullptr);

    manager()->userManagerSetUserInfoData(nullptr);
    EXPECT_FALSE(manager()->userModelGetUserLogin()) << "no data gives an empty record";
}

TEST_F(UserRecordTest, EnergyIsSpentFromTheRegularCountFirstAndNeverChecked) {
    // A spend is taken whole from one count: the regular one if it is above zero, otherwise the
    // extra one if that is above zero, otherwise neither. So 3/2 less 1 gives 2/2, 0/2 gives 0/1,
    // and -1/0 stays as it is. With 1/0 less 3 the regular count drops to -2, because the amount
    // is not compared with what is there.
    struct Case {
        int energy, extra, spend;
        int energyAfter, extraAfter;
        bool enoughBefore;
    } cases[] = {
        {3, 2, 1, 2, 2, true},  {0, 2, 1, 0, 1, true},    {0, 0, 1, 0, 0, false},
        {1, 0, 3, -2, 0, true}, {-1, 0, 1, -1, 0, false}, {0, -2, 1, 0, -2, false},
    };
    for (const Case& c : cases) {
        manager()->userModelSetUserEnergy(c.energy);
        manager()->userModelSetUserExtraEnergyCount(c.extra);
        // Enough means that either count is above zero, whatever the later spend is. It has to be
        // read before the subtraction, which changes the same counts.
        EXPECT_EQ(manager()->userModelHasEnoughEnergy(), c.enoughBefore)
            << c.energy << "/" << c.extra;
        EXPECT_EQ(manager()->gameSceneCanStartNewGame(), c.enoughBefore);
        manager()->userModelSubUserEnergy(c.spend);
        EXPECT_EQ(manager()->userModelGetUserEnergy(), c.energyAfter) << c.energy << "/" << c.extra;
        EXPECT_EQ(manager()->userModelGetUserExtraEnergyCount(), c.extraAfter)
            << c.energy << "/" << c.extra;
    }
}

TEST_F(UserRecordTest, HudUpdateRestartsOnlyARunOutCountdownBelowTheCap) {
    // At or above the cap the countdown becomes 0, even when it was running, as in 5 of 5 with 120
    // left. Below the cap a countdown of 0 or less restarts at the interval, so -4 becomes 600,
    // and a running 120 is left alone.
    struct Case {
        int energy, cap, countdown, interval;
        int countdownAfter;
    } cases[] = {
        {3, 5, 0, 600, 600}, {3, 5, 120, 600, 120}, {5, 5, 120, 600, 0},
        {7, 5, 30, 600, 0},  {3, 5, -4, 600, 600},
    };
    CountingHud hud;
    manager()->setUserHud(&hud);
    for (const Case& c : cases) {
        manager()->userModelSetUserEnergy(c.energy);
        manager()->userModelSetUserMaxEnergyCount(c.cap);
        manager()->userModelSetUserAddEnergyTimer(c.countdown);
        manager()->userModelSetUserAddEnergyInterval(c.interval);
        // The same HUD serves every row, so the count is compared with its value before the call;
        // each update must redraw exactly once.
        int redrawsBefore = hud.redraws;
        manager()->userHudUpdate();
        EXPECT_EQ(manager()->userModelGetUserAddEnergyTimer(), c.countdownAfter)
            << "energy " << c.energy << ", countdown " << c.countdown;
        EXPECT_EQ(hud.redraws, redrawsBefore + 1);
    }
    manager()->setUserHud(nullptr);
}

TEST_F(UserRecordTest, WalletChangesRedrawTheHudAndAcceptAnyValue) {
    login();
    CountingHud hud;
    EXPECT_FALSE(manager()->isUserHudDisplay());
    manager()->setUserHud(&hud);
    EXPECT_TRUE(manager()->isUserHudDisplay());

    manager()->userModelAddUserCoin(100);
    manager()->userModelSubUserCoin(1700);
    manager()->userModelAddUserDiamond(5);
    manager()->userModelSubUserDiamond(40);
    manager()->userModelAddUserEnergy(1);
    // From the login values, 1500 + 100 - 1700 leaves -100 coins, 30 + 5 - 40 leaves -5 diamonds
    // and 3 + 1 gives 4 energy. The five calls make five redraws.
    EXPECT_EQ(manager()->userModelGetUserCoin(), -100) << "callers test before they subtract";
    EXPECT_EQ(manager()->userModelGetUserDiamond(), -5);
    EXPECT_EQ(manager()->userModelGetUserEnergy(), 4);
    EXPECT_EQ(hud.redraws, 5);

    // The countdown ran out with one point missing: the point comes, and at
    // the cap the countdown stops.
    manager()->userHudEnergyObjectCompleteOneTimerCallBack();
    EXPECT_EQ(manager()->userModelGetUserEnergy(), 5);
    EXPECT_EQ(manager()->userModelGetUserAddEnergyTimer(), 0);
    // Adding the point and stopping the countdown together cost a single redraw.
    EXPECT_EQ(hud.redraws, 6);

    // With no HUD attached the wallet calls must still work, and the detached object's count must
    // stay at 6.
    manager()->setUserHud(nullptr);
    manager()->userModelAddUserCoin(1);
    EXPECT_EQ(hud.redraws, 6);
}

TEST_F(UserRecordTest, PropsExtraPropsAndSkillsAreFoundByTag) {
    login();
    UserManager* m = manager();
    ASSERT_NE(m->userModelGetUserPropsModel(3), nullptr);
    EXPECT_EQ(m->userModelGetUserPropsModel(3)->getPropsParam1(), 13);
    EXPECT_EQ(m->userModelGetUserPropsTotalKindCount(), 5);
    EXPECT_EQ(m->userModelGetUserPropsLevel(0), 2);
    EXPECT_EQ(m->userModelGetUserPropsLevel(3), 3);
    // The level lookup answers for a missing prop without an assertion, unlike the price check for
    // the same tag further down.
    EXPECT_EQ(m->userModelGetUserPropsLevel(7), 1) << "a prop not owned counts as level 1";
    EXPECT_EQ(m->userModelGetUserPropsLevelCache(3), 3);
    EXPECT_EQ(m->userModelGetUserPropsLevelCache(7), 1);
    EXPECT_TRUE(m->userModelUserHaveEnoughCoinChargeForPropsTag(3));
    // 249 is one coin short of the price, so this tests the border after the 1500 coins of the
    // login passed.
    m->userModelSetUserCoin(249);
    EXPECT_FALSE(m->userModelUserHaveEnoughCoinChargeForPropsTag(3)) << "the prop costs 250";

    EXPECT_TRUE(m->userModelUserHaveEnoughDiamondChargeForAdditionalPropsTag(1));
    EXPECT_FALSE(m->userModelUserHaveEnoughDiamondChargeForAdditionalPropsTag(2))
        << "31 diamonds needed, 30 owned";
    EXPECT_EQ(m->userModelGetAdditionalPropsContentCount(1), 8);
    EXPECT_EQ(m->userModelGetAdditionalPropsContentCount(9), 0);
    // The first count covers all types together; the calls below count a single type, 2 for type 1
    // and 0 for a type with no entries.
    EXPECT_EQ(m->userModelGetAdditionalPropsCountForAllPropsType(), 3);
    EXPECT_EQ(m->userModelGetAdditionalPropsCountForAdditionalPropsType(1), 2);
    EXPECT_EQ(m->userModelGetAdditionalPropsCountForAdditionalPropsType(3), 0);
    EXPECT_EQ(m->userModelGetUserAdditionalPropsModel(9), nullptr);

    EXPECT_EQ(m->userModelGetUserSkillModelCount(), 2);
    EXPECT_EQ(m->userModelGetUserSkillModelLevel(1), 2);
    EXPECT_EQ(m->userModelGetUserSkillModel(3), nullptr);

    // Must stand before the call that raises it. The call still returns after the assertion, so
    // the refusal is checked as well: false for the price and, below, level 0 for the skill.
    expectAssertion("没有这个道具");
    EXPECT_FALSE(m->userModelUserHaveEnoughCoinChargeForPropsTag(7));
    expectAssertion("没有这个灯神技能");
    EXPECT_EQ(m->userModelGetUserSkillModelLevel(3), 0);
}

TEST_F(UserRecordTest, PropTagsAndInformationBitsConvertBothWays) {
    // The information value is a single bit at the tag's position, so tag 3 gives 8. Tag 31
    // reaches the sign bit and gives INT_MIN. Tags 32 and -1 must give 0, since shifting an int by
    // such amounts is undefined in C++.
    struct TagCase {
        int tag, info;
    } tags[] = {{0, 1}, {3, 8}, {4, 16}, {19, 1 << 19}, {31, INT_MIN}, {32, 0}, {-1, 0}};
    for (const TagCase& c : tags) {
        EXPECT_EQ(UserManager::propsObjectPropsTag2PropsInfo(c.tag), c.info) << "tag " << c.tag;
    }

    // The way back is narrower: it takes exactly one bit from position 0 to 19. Two bits (3), no
    // bit (0) and bit 20 are all refused with tag 20, so only tags 0 to 19 survive a round trip.
    struct InfoCase {
        int info, tag;
        bool refused;
    } infos[] = {{1, 0, false}, {8, 3, false}, {16, 4, false},     {1 << 19, 19, false},
                 {3, 20, true}, {0, 20, true}, {1 << 20, 20, true}};
    for (const InfoCase& c : infos) {
        // Announced for the refused rows only, so an accepted value is not expected to raise
        // anything.
        if (c.refused)
            expectAssertion("错误的道具类型");
        EXPECT_EQ(UserManager::propsObjectPropsInfo2PropsTag(c.info), c.tag) << "info " << c.info;
    }
}

TEST_F(UserRecordTest, RandomCardsAreKindsOneToFourteen) {
    // 300 cards are enough to see every kind: with even, independent draws the chance that one of
    // the fourteen is missing is about 3 in a billion.
    Array* cards = UserManager::commonInterfaceCardObjectRandomCardsArray(300);
    ASSERT_EQ(cards->count(), 300u);
    std::set<int> kinds;
    for (const std::string& card : textsOf(cards)) {
        int kind = orv::textToInt(card);
        // Turning the number back into text catches forms such as "07", which would read as the
        // right kind but not match as text.
        EXPECT_EQ(card, std::to_string(kind)) << "decimal text";
        kinds.insert(kind);
    }
    // Smallest 1, largest 14 and fourteen distinct values together leave no room for a gap or a
    // stray kind.
    EXPECT_EQ(*kinds.begin(), 1);
    EXPECT_EQ(*kinds.rbegin(), 14) << "the joker is drawn too";
    EXPECT_EQ(kinds.size(), 14u);

    for (int count : {0, -3}) {
        expectAssertion("错误的卡牌个数");
        // A count of zero or less still returns an array, an empty one, so the caller need not
        // test for null.
        EXPECT_EQ(UserManager::commonInterfaceCardObjectRandomCardsArray(count)->count(), 0u);
    }
}
