/*
 * Turns a server reply into the rows of a ranking and, after a game, works the player's own result
 * into them. build() collects the rows in a plain vector, where they can be filtered and sorted,
 * and only then copies them into the retained list that size() and entryAt() read.
 */
#include "WorldMap/MapFriendRanking.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/String.h"

namespace {

int scoreOf(orv::Ref* entry) {
    auto* dict = dynamic_cast<orv::Dictionary*>(entry);
    return dict ? dict->intForKey("MaxScore") : 0;
}

}  // namespace

MapFriendRanking::~MapFriendRanking() {
    if (list)
        list->release();
}

// Can be called again, as the former list is released first. A null reply gives a best score of 0
// and no friends; without `own` the rows keep the reply's order.
void MapFriendRanking::build(orv::Dictionary* reply, const OwnEntry* own) {
    if (list)
        list->release();
    list = orv::Array::create();
    list->retain();
    bestScore = reply ? reply->intForKey("MaxTotalScore") : 0;
    orv::Dictionary* friends = reply ? reply->dictionaryForKey("friends") : nullptr;
    orv::Array* entries = friends ? friends->arrayForKey("friends") : nullptr;
    std::vector<orv::Ref*> rows;
    if (entries) {
        for (orv::Ref* entry : *entries) {
            // Dropping everything but dictionaries here is what permits the static_cast in the
            // removal below.
            if (dynamic_cast<orv::Dictionary*>(entry))
                rows.push_back(entry);
        }
    }
    if (own) {
        // A reply of 1500 and a game of 1200 keep 1500; a game of 1800 raises it to 1800. The new
        // row takes this value, not the game's score.
        bestScore = std::max(bestScore, own->score);
        // The player's old entry goes; the new one carries the best score.
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [own](orv::Ref* entry) {
                                      return static_cast<orv::Dictionary*>(entry)->stringForKey(
                                                 "AccountID") == own->account;
                                  }),
                   rows.end());
        orv::Dictionary* mine = orv::Dictionary::create();
        mine->setString(own->account, "AccountID");
        mine->setString(own->nickName, "NickName");
        mine->setString(std::to_string(bestScore), "MaxScore");
        mine->setString(std::to_string(own->titleTag), "TitleTag");
        rows.push_back(mine);
        // The player's row was added last and the sort is stable, so it lands below friends with
        // the same score.
        std::stable_sort(rows.begin(), rows.end(),
                         [](orv::Ref* a, orv::Ref* b) { return scoreOf(a) > scoreOf(b); });
    }
    for (orv::Ref* row : rows)
        list->addObject(row);
}

int MapFriendRanking::size() const {
    return list ? static_cast<int>(list->count()) : 0;
}

orv::Dictionary* MapFriendRanking::entryAt(int row) const {
    if (!list || row < 0 || row >= size())
        return nullptr;
    return dynamic_cast<orv::Dictionary*>(list->objectAtIndex(static_cast<std::size_t>(row)));
}
