/*
 * Deals the cards of one game, places its keys and then hands the deal out as text.
 * lazyCreateCardsData drives it: for an ordinary level it fills deck_, shuffles it, cuts it into
 * groups_ and only then draws key depths, because a key's bundle is chosen from the size order the
 * cutting has just made. Tutorial levels write groups_ directly. The cutting uses up the deck, so
 * after a deal the getters read groups_ and bundleKeys_, which the next deal overwrites.
 */
#include "GameCardsFactory.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "HelperClass/MathHelper.h"
#include "orv/base/Array.h"
#include "orv/base/Log.h"
#include "orv/base/String.h"
#include "orv/platform/Random.h"
#include "orv/platform/WallClock.h"
#include "orv/services/FileUtils.h"
#include "orv/services/PropertyList.h"

namespace {

GameCardsFactory* s_sharedFactory = nullptr;

const char* const kKeyDataFile = "GameData/CardKeyData.plist";
constexpr int kBundleCount = 7;
constexpr int kGroupCount = kBundleCount + 1;
constexpr int kStockCount = 41;
constexpr int kKindsPerSuit = 13;
constexpr int kDecksOfKinds = 8;
constexpr int kDeckJokers = 4;
constexpr int kJokerKind = 14;
// The sizes add up to 67, which with the 41 stock cards uses exactly the 108 cards of the deck (8
// x 13 + 4). Changing a size, the stock or the deck means changing the others, and readKeyEntry
// takes its depth limits from here too.
const int kBundleSizes[kBundleCount] = {5, 6, 8, 10, 11, 13, 14};
const char* const kNoKey = "-1";

constexpr int kFirstTutorialLevel = -4;
constexpr int kSecondTutorialLevel = -3;

const char* const kFirstTutorialStock =
    "4-2-7-8-8-5-1-3-7-2-11-14-3-12-11-9-13-11-4-10-11-11-7-4-3-9-11-1-10-7-2-4-6-8-7-1-2-1-3-10-"
    "12-";
// Bundles in group order. They hold 10, 13, 11, 8, 4, 14 and 7 cards, 67 in all, so bundleSizes_
// does not describe this layout.
const char* const kFirstTutorialBundles[kBundleCount] = {
    "9-12-12-4-13-4-9-13-13-1-",
    "10-8-7-12-5-13-10-14-3-7-13-8-14-",
    "5-8-9-3-12-11-9-9-6-12-8-",
    "13-11-14-8-4-10-13-6-",
    "6-5-1-12-",
    "10-1-6-1-6-9-5-5-2-8-12-10-5-3-",
    "9-4-13-5-2-12-5-",
};

const char* const kSecondTutorialStock =
    "3-11-11-4-5-12-6-10-3-6-2-9-3-13-4-2-2-3-1-9-5-4-3-4-10-2-7-8-1-11-5-12-13-9-10-9-8-9-13-1-"
    "5-";
const char* const kSecondTutorialBundles[kBundleCount] = {
    "4-2-10-4-1-11-10-3-13-12-2-7-14-3-",
    "5-9-14-9-8-7-12-11-6-5-",
    "6-3-6-9-5-10-1-7-2-4-11-6-8-",
    "7-4-7-10-8-",
    "1-13-4-12-5-2-14-3-",
    "13-9-1-1-6-10-",
    "12-3-3-7-10-11-11-12-6-13-4-",
};

// Extra jokers for task treasure tags 1..14: the level's joker total less the
// deck's own four.
const int kExtraJokers[] = {8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 1};

// The dealing generator; lrand48 answers in [0, 2^31).
long r() {
    return orv::random::lrand48();
}

std::size_t randomIndex(std::size_t bound) {
    return static_cast<std::size_t>(r()) % bound;
}

// A whole number made only of digits, read into `value`.
bool readDepth(const std::string& text, int& value) {
    // Four digits at most keep the value within 9999, so the conversion cannot overflow. Signs and
    // blanks fail the digit test, which also refuses a second dash, as in "3-6-9".
    if (text.empty() || text.size() > 4)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    value = orv::textToInt(text);
    return true;
}

}  // namespace

GameCardsFactory* GameCardsFactory::getInstance() {
    if (!s_sharedFactory) {
        s_sharedFactory = new (std::nothrow) GameCardsFactory();
        if (s_sharedFactory && !s_sharedFactory->init()) {
            s_sharedFactory->release();
            s_sharedFactory = nullptr;
        }
    }
    return s_sharedFactory;
}

void GameCardsFactory::destoryInstance() {
    ORV_SAFE_RELEASE_NULL(s_sharedFactory);
}

// Seeded once per factory, not per deal: successive games continue one sequence instead of
// repeating a deal when started within the same second.
GameCardsFactory::GameCardsFactory() {
    orv::random::srand48(static_cast<long>(orv::WallClock::nowSeconds()));
}

GameCardsFactory::~GameCardsFactory() {
    ORV_SAFE_RELEASE(deck_);
    ORV_SAFE_RELEASE(groups_);
    ORV_SAFE_RELEASE(keyTable_);
    ORV_SAFE_RELEASE(bundleSizes_);
    ORV_SAFE_RELEASE(bundleKeys_);
}

bool GameCardsFactory::init() {
    deck_ = orv::Array::createWithCapacity(kDecksOfKinds * kKindsPerSuit + kDeckJokers);
    groups_ = orv::Array::createWithCapacity(kGroupCount);
    bundleSizes_ = orv::Array::createWithCapacity(kBundleCount);
    bundleKeys_ = orv::Array::createWithCapacity(kBundleCount);
    deck_->retain();
    groups_->retain();
    bundleSizes_->retain();
    bundleKeys_->retain();

    std::string path = orv::FileUtils::getInstance()->fullPathForFilename(kKeyDataFile);
    setKeyTable(orv::PropertyList::arrayWithContentsOfFile(path));
    // An empty table is logged but does not fail init: games are still dealt, and createKeysData
    // leaves them without keys.
    if (keyTable_->count() == 0) {
        ORV_LOG_ERROR("钥匙数据文件为空或无法读取: %s", kKeyDataFile);
    }

    for (int size : kBundleSizes) {
        bundleSizes_->addObject(orv::String::createWithFormat("%d", size));
    }
    resetKeys();
    return true;
}

void GameCardsFactory::setKeyTable(orv::Array* table) {
    if (!table)
        table = orv::Array::create();
    // Retaining before releasing keeps the table alive when the caller passes the one already
    // held.
    table->retain();
    ORV_SAFE_RELEASE(keyTable_);
    keyTable_ = table;
}

void GameCardsFactory::resetKeys() {
    bundleKeys_->removeAllObjects();
    for (int i = 0; i < kBundleCount; ++i) {
        bundleKeys_->addObject(orv::String::create(kNoKey));
    }
}

void GameCardsFactory::lazyCreateCardsData(int levelTag, int taskTreasureTag) {
    levelTag_ = levelTag;
    taskTreasureTag_ = taskTreasureTag;
    extraJokers_ = getExtraJoke(taskTreasureTag);
    // Cleared first, because the tutorial deals and the early returns of createKeysData rely on
    // the bundles already reading "-1".
    resetKeys();

    if (levelTag == kFirstTutorialLevel) {
        setTutorialGroups(kFirstTutorialStock, kFirstTutorialBundles);
    } else if (levelTag == kSecondTutorialLevel) {
        setTutorialGroups(kSecondTutorialStock, kSecondTutorialBundles);
    } else {
        createCardsData();
        disorderCardsData();
        divideCardsToGroups();
        createKeysData(levelTag);
    }
    logLayout();
}

void GameCardsFactory::setTutorialGroups(const char* stock, const char* const bundles[7]) {
    deck_->removeAllObjects();
    groups_->removeAllObjects();
    groups_->addObject(orv::String::create(stock));
    for (int i = 0; i < kBundleCount; ++i) {
        groups_->addObject(orv::String::create(bundles[i]));
    }
}

void GameCardsFactory::createCardsData() {
    deck_->removeAllObjects();
    groups_->removeAllObjects();
    // Eight of every kind, each put at a drawn place among those already in.
    for (int i = 0; i < kDecksOfKinds; ++i) {
        for (int j = 1; j <= kKindsPerSuit; ++j) {
            // The first pass inserts at 0. Later the place is a multiple of i, at most i * (j -
            // 1), which never exceeds the i * 13 + j - 1 cards already in: with i = 2 and j = 5 it
            // is 0, 2, 4, 6 or 8 among 30 cards.
            std::size_t index = static_cast<std::size_t>(i) * randomIndex(j);
            deck_->insertObject(orv::String::createWithFormat("%d", j), index);
        }
    }
    for (int n = 0; n < kDeckJokers; ++n) {
        deck_->insertObject(orv::String::createWithFormat("%d", kJokerKind),
                            randomIndex(deck_->count()));
    }
}

void GameCardsFactory::disorderCardsData() {
    // With fewer than two cards the search for a second, different place below would not end.
    std::size_t n = deck_->count();
    if (n < 2)
        return;
    for (std::size_t swaps = 0; swaps + 1 < n; ++swaps) {
        std::size_t p = randomIndex(n);
        std::size_t q = randomIndex(n);
        while (q == p) {
            q = randomIndex(n);
        }
        deck_->exchangeObjectAtIndex(p, q);
    }

    // A joker drawn again does not count, so the deck ends with exactly
    // four plus the extra jokers.
    int toPlace = extraJokers_;
    while (toPlace > 0) {
        std::size_t index = randomIndex(n);
        auto* kind = static_cast<orv::String*>(deck_->objectAtIndex(index));
        if (kind->intValue() == kJokerKind)
            continue;
        // Replacing a card instead of adding one keeps the deck at 108. The loop ends because the
        // deck has 104 cards of other kinds and the tags ask for at most 8 extra jokers.
        deck_->replaceObjectAtIndex(index, orv::String::createWithFormat("%d", kJokerKind));
        --toPlace;
    }
}

void GameCardsFactory::divideCardsToGroups() {
    groups_->removeAllObjects();
    groups_->addObject(orv::String::create(getCardsDataString(kStockCount)));

    // The order left by the previous deal is the starting point; exchanging keeps the same seven
    // sizes, so the cuts below still take 67 cards.
    for (int swaps = 0; swaps < kBundleCount; ++swaps) {
        std::size_t a = randomIndex(kBundleCount);
        std::size_t b = randomIndex(kBundleCount);
        while (b == a) {
            b = randomIndex(kBundleCount);
        }
        bundleSizes_->exchangeObjectAtIndex(a, b);
    }
    for (int i = 0; i < kBundleCount; ++i) {
        groups_->addObject(orv::String::create(getCardsDataString(bundleSize(i))));
    }
}

int GameCardsFactory::bundleSize(int i) const {
    return static_cast<orv::String*>(bundleSizes_->objectAtIndex(i))->intValue();
}

bool GameCardsFactory::readKeyEntry(const std::string& entry, std::vector<KeyRange>& ranges,
                                    std::string& error) const {
    ranges.clear();
    orv::Array* parts = MathHelper::getArrayForString(entry, "+");
    std::size_t plusCount = 0;
    for (char c : entry)
        plusCount += c == '+';
    // The plus signs are counted so that "3-6+" fails here if the split drops the empty piece; an
    // empty piece that is kept fails the dash test below.
    if (parts->count() < 1 || parts->count() > 2 || plusCount + 1 != parts->count()) {
        error = "需要一个或两个以 + 相连的深度范围";
        return false;
    }
    for (const orv::Ref* part : *parts) {
        const std::string& text = static_cast<const orv::String*>(part)->getString();
        std::size_t dash = text.find('-');
        KeyRange range;
        if (dash == std::string::npos || !readDepth(text.substr(0, dash), range.low) ||
            !readDepth(text.substr(dash + 1), range.high)) {
            error = "深度范围应为 低-高: " + text;
            return false;
        }
        if (range.low < 1 || range.high < range.low) {
            error = "深度范围无效: " + text;
            return false;
        }
        ranges.push_back(range);
    }

    // Every deal has the same sizes in another order, so whether a range fits
    // is known before dealing: a key needs a bundle at least as deep, and two
    // keys at the same depth need two such bundles.
    int deepest = 0;
    int secondDeepest = 0;
    for (int size : kBundleSizes) {
        if (size > deepest) {
            secondDeepest = deepest;
            deepest = size;
        } else if (size > secondDeepest) {
            secondDeepest = size;
        }
    }
    // The sizes give 14 and 13 as the two largest. "10-15" passes, since its deepest draw is 14,
    // and "10-16" fails with 15.
    for (const KeyRange& range : ranges) {
        if (range.deepest() > deepest) {
            error = "深度超过了最深的卡牌束";
            return false;
        }
    }
    if (ranges.size() == 2) {
        // These are the depths both keys could draw. "12-15+14-15" can give 14 twice while only
        // one bundle holds 14 cards, so it is refused; "10-14+10-14" shares at most 13 and passes.
        int sharedLow = std::max(ranges[0].low, ranges[1].low);
        int sharedHigh = std::min(ranges[0].deepest(), ranges[1].deepest());
        if (sharedLow <= sharedHigh && sharedHigh > secondDeepest) {
            error = "两把钥匙可能同深度, 但只有一个卡牌束够深";
            return false;
        }
    }
    return true;
}

int GameCardsFactory::randomDepth(const KeyRange& range) const {
    // Dividing by 2^31 gives a fraction below 1, so `high` itself is not reached: "3-6" yields 3,
    // 4 or 5, and a fraction of 0.5 gives 3 + int(1.5) = 4. Equal ends yield `low`.
    double fraction = static_cast<double>(r()) / 2147483648.0;
    return range.low + static_cast<int>(fraction * (range.high - range.low));
}

// Collects the bundles of the current deal that hold at least `depth` cards and draws one of them.
// Passing -1 as `excluded` leaves none out; the answer -1 means that no bundle fits.
int GameCardsFactory::pickBundle(int depth, int excluded) const {
    std::vector<int> candidates;
    for (int j = 0; j < kBundleCount; ++j) {
        if (j != excluded && bundleSize(j) >= depth)
            candidates.push_back(j);
    }
    if (candidates.empty())
        return -1;
    return candidates[randomIndex(candidates.size())];
}

void GameCardsFactory::createKeysData(int levelTag) {
    // Tag 1 reads entry 0. With a tag outside the table, or a bad entry below, the deal stands and
    // its bundles stay at "-1".
    if (levelTag < 1 || static_cast<std::size_t>(levelTag) > keyTable_->count()) {
        ORV_LOG_ERROR("关卡 %d 没有钥匙数据, 本局不放钥匙", levelTag);
        return;
    }
    auto* entry = dynamic_cast<orv::String*>(keyTable_->objectAtIndex(levelTag - 1));
    std::vector<KeyRange> ranges;
    std::string error = "不是文本";
    if (!entry || !readKeyEntry(entry->getString(), ranges, error)) {
        ORV_LOG_ERROR("关卡 %d 的钥匙数据 \"%s\" 有误 (%s), 本局不放钥匙", levelTag,
                      entry ? entry->getCString() : "", error.c_str());
        return;
    }

    int depths[2] = {0, 0};
    int bundles[2] = {-1, -1};
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        depths[i] = randomDepth(ranges[i]);
        // Two keys cannot take the same card, so the first bundle is ruled out only when both
        // depths match. With different depths both may share a bundle.
        int excluded = (i == 1 && depths[1] == depths[0]) ? bundles[0] : -1;
        bundles[i] = pickBundle(depths[i], excluded);
        if (bundles[i] < 0) {
            // readKeyEntry rules this out; kept so a bad table never writes
            // outside the seven bundles.
            ORV_LOG_ERROR("关卡 %d 的钥匙深度 %d 没有可放的卡牌束", levelTag, depths[i]);
            resetKeys();
            return;
        }
    }

    // There is one text per bundle: depths 4 and 9 both in bundle 2 are stored as "4+9". Written
    // singly, the second would overwrite the first.
    if (ranges.size() == 2 && bundles[0] == bundles[1]) {
        bundleKeys_->replaceObjectAtIndex(
            bundles[0], orv::String::createWithFormat("%d+%d", depths[0], depths[1]));
        return;
    }
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        bundleKeys_->replaceObjectAtIndex(bundles[i],
                                          orv::String::createWithFormat("%d", depths[i]));
    }
}

// Removes what it returns, so successive calls cut the deck from the top: 9, 12, 4 with a count of
// 2 gives "9-12-" and leaves 4. A count beyond the deck returns an empty text and takes nothing.
std::string GameCardsFactory::getCardsDataString(int count, const std::string& separator) {
    if (!ORV_CHECK(count >= 0 && static_cast<std::size_t>(count) <= deck_->count(),
                   "out of range")) {
        return std::string();
    }
    const std::string& joint = separator.empty() ? std::string("-") : separator;
    std::string text;
    for (int n = 0; n < count; ++n) {
        text += static_cast<orv::String*>(deck_->objectAtIndex(0))->getString();
        text += joint;
        deck_->removeObjectAtIndex(0);
    }
    return text;
}

std::string GameCardsFactory::getFlopCardsData() const {
    if (groups_->count() == 0)
        return std::string();
    return static_cast<orv::String*>(groups_->objectAtIndex(0))->getString();
}

std::string GameCardsFactory::getBundleCardsData(int i) const {
    if (!ORV_CHECK(i >= 0 && i < kBundleCount, " out of range"))
        return std::string();
    if (groups_->count() != kGroupCount)
        return std::string();
    return static_cast<orv::String*>(groups_->objectAtIndex(i + 1))->getString();
}

std::string GameCardsFactory::getBundleKeyData(int i) const {
    if (!ORV_CHECK(i >= 0 && i < kBundleCount, " out of range"))
        return std::string();
    return static_cast<orv::String*>(bundleKeys_->objectAtIndex(i))->getString();
}

int GameCardsFactory::getExtraJoke(int taskTreasureTag) {
    constexpr int kTags = sizeof(kExtraJokers) / sizeof(kExtraJokers[0]);
    // Tags outside 1..14, 0 among them, add no jokers. Tag 1 adds 8, for 12 in the game, and tag
    // 14 adds 1, for 5.
    if (taskTreasureTag < 1 || taskTreasureTag > kTags)
        return 0;
    return kExtraJokers[taskTreasureTag - 1];
}

void GameCardsFactory::logLayout() const {
    ORV_LOG_DEBUG("发牌 关卡 %d 任务宝物 %d: 牌堆 %s", levelTag_, taskTreasureTag_,
                  getFlopCardsData().c_str());
    for (int i = 0; i < kBundleCount; ++i) {
        ORV_LOG_DEBUG("  卡牌束 %d: %s 钥匙 %s", i, getBundleCardsData(i).c_str(),
                      getBundleKeyData(i).c_str());
    }
}
