/*
 * Checks the card layouts made by GameCardsFactory: a stock of 41 cards, seven bundles with 67
 * between them, and keys hidden at certain depths in the bundles. lazyCreateCardsData deals for a
 * level and a task treasure tag, and the getters then return that deal as text, which kindsOf and
 * depthsOf turn into numbers. Key depths come from a table with one entry per level. The factory
 * is shared and seeds its random numbers from the wall clock, so the fixture fixes the time to
 * make deals repeatable.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "GameCardsFactory.h"
#include "GameServices.h"
#include "HelperClass/MathHelper.h"
#include "orv/base/Log.h"
#include "orv/platform/Random.h"
#include "orv/platform/WallClock.h"
#include "orv/services/FileUtils.h"

namespace {

// "9-12-12-" gives {9, 12, 12}; the closing dash adds no card.
std::vector<int> kindsOf(const std::string& group) {
    std::vector<int> kinds;
    for (const std::string& text : textsOf(MathHelper::getArrayForString(group, "-"))) {
        kinds.push_back(orv::textToInt(text));
    }
    return kinds;
}

std::vector<int> depthsOf(const std::string& key) {
    // "-1" means that the bundle has no key and has to be caught before the split, or it would be
    // read as a depth. "2+12" gives {2, 12}.
    if (key == "-1")
        return {};
    std::vector<int> depths;
    for (const std::string& text : textsOf(MathHelper::getArrayForString(key, "+"))) {
        depths.push_back(orv::textToInt(text));
    }
    return depths;
}

class GameCardsFactoryTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        orv::FileUtils::getInstance()->addSearchPath(ORV_RESOURCES_DIR);
        // The time is the seed for the factory, so it has to be fixed before the first call to
        // factory().
        orv::WallClock::setFixed(1700000000);
        orv::setLogSink([this](orv::LogLevel level, const std::string& line) {
            if (level == orv::LogLevel::Error)
                errors_.push_back(line);
        });
    }
    // The shared services go first, while the base TearDown runs last because it counts the
    // objects still alive.
    void TearDown() override {
        GameServices::shutdown();
        orv::WallClock::reset();
        orv::random::resetSources();
        orv::resetLogSink();
        DataTest::TearDown();
    }

    GameCardsFactory* factory() {
        GameCardsFactory* f = GameCardsFactory::getInstance();
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_NE(f, nullptr);
        return f;
    }

    // Replaces the key table with one entry for level 1.
    void useKeyEntry(const std::string& entry) {
        // Level numbers start at 1 and table indexes at 0, so the single entry belongs to level 1.
        orv::Array* table = orv::Array::create();
        table->addObject(str(entry));
        factory()->setKeyTable(table);
    }

    std::vector<std::string> keys() {
        std::vector<std::string> result;
        for (int i = 0; i < 7; ++i)
            result.push_back(factory()->getBundleKeyData(i));
        return result;
    }

    std::vector<std::string> errors_;
};

TEST_F(GameCardsFactoryTest, TutorialGamesUseTheirFixedLayouts) {
    struct Case {
        int levelTag;
        const char* stockStart;
        const char* firstBundle;
        const char* lastBundle;
    };
    const Case cases[] = {
        {-4, "4-2-7-8-8-5-", "9-12-12-4-13-4-9-13-13-1-", "9-4-13-5-2-12-5-"},
        {-3, "3-11-11-4-5-", "4-2-10-4-1-11-10-3-13-12-2-7-14-3-", "12-3-3-7-10-11-11-12-6-13-4-"},
    };
    for (const Case& c : cases) {
        factory()->lazyCreateCardsData(c.levelTag, 1);  // the task treasure adds no jokers here
        std::string stock = factory()->getFlopCardsData();
        // rfind with position 0 tests only the start of the text, so this checks that the stock
        // begins with the given cards.
        EXPECT_EQ(stock.rfind(c.stockStart, 0), 0u) << stock;
        EXPECT_EQ(kindsOf(stock).size(), 41u);
        EXPECT_EQ(factory()->getBundleCardsData(0), c.firstBundle);
        EXPECT_EQ(factory()->getBundleCardsData(6), c.lastBundle);
        std::size_t tableCards = 0;
        for (int i = 0; i < 7; ++i)
            tableCards += kindsOf(factory()->getBundleCardsData(i)).size();
        // Together with the 41 cards of the stock this makes the full 108.
        EXPECT_EQ(tableCards, 67u);
        EXPECT_EQ(keys(), std::vector<std::string>(7, "-1"));
    }
}

TEST_F(GameCardsFactoryTest, ExtraJokersPerTaskTreasureTag) {
    // The index is the tag: tags 1 and 2 add eight jokers, and 0 and 15 add none. Tags beyond
    // either end also give 0.
    const int expected[] = {0, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 1, 0};
    for (int tag = 0; tag <= 15; ++tag) {
        EXPECT_EQ(GameCardsFactory::getExtraJoke(tag), expected[tag]) << tag;
    }
    EXPECT_EQ(GameCardsFactory::getExtraJoke(20), 0);
    EXPECT_EQ(GameCardsFactory::getExtraJoke(-1), 0);
}

// Thousands of deals over every level of the data file and every task
// treasure tag: the shape of the table, the joker count and the keys.
TEST_F(GameCardsFactoryTest, GeneratedLayoutsKeepTheirInvariants) {
    orv::Array* table = factory()->getKeyTable();
    const int levels = static_cast<int>(table->count());
    ASSERT_GE(levels, 120);
    // The sizes add up to 67. They are compared sorted because the bundle that gets each size
    // changes from deal to deal.
    const std::vector<int> sortedSizes = {5, 6, 8, 10, 11, 13, 14};

    for (int deal = 0; deal < 3000; ++deal) {
        const int levelTag = 1 + deal % levels;
        // Runs through tags 0 to 16, so it also takes in one tag past the listed ones.
        const int taskTag = deal % 17;
        if (deal % 500 == 0) {
            // A fresh factory now and then, seeded from a later time.
            GameCardsFactory::destoryInstance();
            // Without a later time the new factory would start from the same seed and repeat
            // earlier deals.
            orv::WallClock::advance(37);
        }
        GameCardsFactory* f = factory();
        f->lazyCreateCardsData(levelTag, taskTag);
        SCOPED_TRACE("deal " + std::to_string(deal) + " level " + std::to_string(levelTag));

        std::vector<int> all = kindsOf(f->getFlopCardsData());
        ASSERT_EQ(all.size(), 41u);
        std::vector<int> sizes;
        for (int i = 0; i < 7; ++i) {
            std::vector<int> bundle = kindsOf(f->getBundleCardsData(i));
            sizes.push_back(static_cast<int>(bundle.size()));
            // Adds the bundles to the stock, so that the counts below cover the whole deal.
            all.insert(all.end(), bundle.begin(), bundle.end());
        }
        std::sort(sizes.begin(), sizes.end());
        ASSERT_EQ(sizes, sortedSizes);
        ASSERT_EQ(all.size(), 108u);

        std::map<int, int> perKind;
        for (int kind : all) {
            ASSERT_TRUE(kind >= 1 && kind <= 14) << kind;
            ++perKind[kind];
        }
        // Kind 14 is the joker: four in a plain deal plus the extra ones, so tag 1 gives 12.
        ASSERT_EQ(perKind[14], 4 + GameCardsFactory::getExtraJoke(taskTag));
        // A plain deal is 13 kinds of 8 and 4 jokers, 108 in all. Extra jokers take the place of
        // other cards, so a kind may fall below 8 but never rise above it.
        for (int kind = 1; kind <= 13; ++kind)
            ASSERT_LE(perKind[kind], 8) << kind;

        std::vector<GameCardsFactory::KeyRange> ranges;
        std::string error;
        const std::string entry =
            static_cast<orv::String*>(table->objectAtIndex(levelTag - 1))->getString();
        // Uses the factory's own reader, so the test and the deal agree on what an entry means.
        ASSERT_TRUE(f->readKeyEntry(entry, ranges, error)) << entry << ": " << error;

        std::vector<int> placed;
        for (int i = 0; i < 7; ++i) {
            const int size = static_cast<int>(kindsOf(f->getBundleCardsData(i)).size());
            for (int depth : depthsOf(f->getBundleKeyData(i))) {
                // Depths count from 1, and a key must lie within the cards its bundle really has.
                ASSERT_GE(depth, 1);
                ASSERT_LE(depth, size) << "a key below the bottom of bundle " << i;
                placed.push_back(depth);
            }
        }
        // Each range yields exactly one key; none may be lost when no bundle seems to fit.
        ASSERT_EQ(placed.size(), ranges.size()) << entry;
        for (int depth : placed) {
            bool inARange = std::any_of(ranges.begin(), ranges.end(), [&](const auto& range) {
                return depth >= range.low && depth <= range.deepest();
            });
            ASSERT_TRUE(inARange) << depth << " for " << entry;
        }
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(GameCardsFactoryTest, SameSeedDealsTheSameLayout) {
    factory()->lazyCreateCardsData(12, 3);
    const std::string stock = factory()->getFlopCardsData();
    const std::string bundle = factory()->getBundleCardsData(3);
    // A factory that lives on would carry on with its random numbers; a new one seeds itself again
    // from the unchanged clock.
    GameCardsFactory::destoryInstance();
    factory()->lazyCreateCardsData(12, 3);
    EXPECT_EQ(factory()->getFlopCardsData(), stock);
    EXPECT_EQ(factory()->getBundleCardsData(3), bundle);

    GameCardsFactory::destoryInstance();
    orv::WallClock::advance(1);
    factory()->lazyCreateCardsData(12, 3);
    EXPECT_NE(factory()->getFlopCardsData(), stock) << "a second later deals another game";
}

TEST_F(GameCardsFactoryTest, NarrowRangeGivesItsLowDepth) {
    // The upper number is not reached: "3-4" leaves 3 as the only depth. Many deals are made
    // because a wrong 4 might turn up only now and then.
    useKeyEntry("3-4");
    for (int deal = 0; deal < 200; ++deal) {
        factory()->lazyCreateCardsData(1, 0);
        std::vector<std::string> k = keys();
        EXPECT_EQ(std::count(k.begin(), k.end(), "3"), 1);
        EXPECT_EQ(std::count(k.begin(), k.end(), "-1"), 6);
    }
}

TEST_F(GameCardsFactoryTest, EqualDepthsGoToTwoBundles) {
    useKeyEntry("13-14+13-14");  // only the bundles of 13 and 14 cards are deep enough
    for (int deal = 0; deal < 200; ++deal) {
        factory()->lazyCreateCardsData(1, 0);
        std::vector<std::string> k = keys();
        // One bundle cannot hold two keys at the same depth, so the two must land in different
        // bundles.
        ASSERT_EQ(std::count(k.begin(), k.end(), "13"), 2);
        for (int i = 0; i < 7; ++i) {
            if (k[i] == "13") {
                EXPECT_GE(kindsOf(factory()->getBundleCardsData(i)).size(), 13u);
            }
        }
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(GameCardsFactoryTest, DifferentDepthsMayShareABundle) {
    // The depths are fixed at 2 and 12, so only the choice of bundles varies. Depth 12 fits just
    // the bundles of 13 and 14 cards, while depth 2 fits all seven.
    useKeyEntry("2-3+12-13");
    int shared = 0;
    int apart = 0;
    for (int deal = 0; deal < 400; ++deal) {
        factory()->lazyCreateCardsData(1, 0);
        std::vector<std::string> k = keys();
        // Keys in one bundle are joined with "+", the smaller depth first here.
        if (std::count(k.begin(), k.end(), "2+12") == 1) {
            ++shared;
            EXPECT_EQ(std::count(k.begin(), k.end(), "-1"), 6);
        } else {
            ++apart;
            EXPECT_EQ(std::count(k.begin(), k.end(), "2"), 1);
            EXPECT_EQ(std::count(k.begin(), k.end(), "12"), 1);
        }
    }
    // Both outcomes have to occur, or the test would pass with a factory that always shares or
    // always separates.
    EXPECT_GT(shared, 0);
    EXPECT_GT(apart, 0);
}

TEST_F(GameCardsFactoryTest, MalformedEntriesDealWithoutKeys) {
    // The entries break the form (missing numbers, stray signs, a space, a third range) or the
    // limits (depth 0, a reversed range, depths past 14). "14-15+14-15" is well formed but needs
    // two bundles of 14 cards, and there is only one. A good first range does not save an entry:
    // "2-3+15-15" gives no key at all.
    const char* entries[] = {
        "",         "3",           "3-",        "-4",          "3-4+", "+3-4",
        "3-4++5-6", "1-2+3-4+5-6", "a-b",       "3-4-5",       "0-2",  "5-3",
        "15-16",    "14-16",       "2-3+15-15", "14-15+14-15", " 3-4", "99999-99999",
    };
    for (const char* entry : entries) {
        errors_.clear();
        useKeyEntry(entry);
        factory()->lazyCreateCardsData(1, 0);
        EXPECT_EQ(keys(), std::vector<std::string>(7, "-1")) << '"' << entry << '"';
        // One error for the whole entry, however many things are wrong with it.
        EXPECT_EQ(errors_.size(), 1u) << '"' << entry << '"';
        EXPECT_EQ(kindsOf(factory()->getFlopCardsData()).size(), 41u) << "the game is still dealt";
    }
}

TEST_F(GameCardsFactoryTest, LevelsWithoutAnEntryDealWithoutKeys) {
    orv::Array* table = orv::Array::create();
    table->addObject(orv::Array::create());  // not a text
    factory()->setKeyTable(table);
    // Level 1 finds an object that is not text; 0, 2 and 500 lie outside the table of one entry.
    for (int levelTag : {1, 0, 2, 500}) {
        errors_.clear();
        factory()->lazyCreateCardsData(levelTag, 0);
        EXPECT_EQ(keys(), std::vector<std::string>(7, "-1")) << levelTag;
        EXPECT_EQ(errors_.size(), 1u) << levelTag;
    }
}

TEST_F(GameCardsFactoryTest, KeysFromTheLastDealAreCleared) {
    useKeyEntry("1-3+2-4");
    factory()->lazyCreateCardsData(1, 0);
    ASSERT_NE(keys(), std::vector<std::string>(7, "-1"));
    // The tutorial deal places no keys, so any depth seen now would be left over from the deal
    // before.
    factory()->lazyCreateCardsData(-4, 0);
    EXPECT_EQ(keys(), std::vector<std::string>(7, "-1"));
}

TEST_F(GameCardsFactoryTest, IndexesOutsideTheTableAreRefused) {
    std::vector<std::string> asserts;
    // Collects the messages, so the calls below return and their results can be checked.
    orv::setAssertHandler([&](const std::string& message) { asserts.push_back(message); });
    factory()->lazyCreateCardsData(5, 0);
    EXPECT_EQ(factory()->getBundleCardsData(7), "");
    EXPECT_EQ(factory()->getBundleKeyData(-1), "");
    // The deal used up the deck.
    EXPECT_EQ(factory()->getCardsDataString(1), "");
    // The handler refers to the local list, so it is removed before the test ends.
    orv::resetAssertHandler();
    // The messages stand in the order of the three calls, so each refused call reported exactly
    // once.
    EXPECT_EQ(asserts,
              (std::vector<std::string>{" out of range", " out of range", "out of range"}));
}

}  // namespace
