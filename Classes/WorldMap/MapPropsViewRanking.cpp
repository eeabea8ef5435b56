// The level card's friend ranking (fetched, or taken from the map's cache),
// the player's own line, and the first-three-stars reward.

#include <algorithm>
#include <cstdio>
#include <string>

#include "GameScene/GameManager.h"
#include "HelperClass/AnimationStrong.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "NetworkManager/GameRequestManager.h"
#include "UserManager/UserManager.h"
#include "WorldMap/FinishRewardLayer.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/MapFriendRanking.h"
#include "WorldMap/MapPropsView.h"
#include "orv/actions/Actions.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/TableView.h"
#include "orv/widgets/TableViewCell.h"

namespace {

// Fills the left side of the card in two stages: buildRankingArea lays out a waiting state, and
// showRanking turns it into a filled table. fetchRanking chooses the path between them, either
// straight from the map's cached reply or through a request answered in requestDataFinished. The
// table callbacks read ranking_, which stays null until showRanking builds it, and the scroll
// arrows follow the table's offset. In the summary form the score just made is merged in and
// written back to the cache. The reward runs apart from all this, on a short delay of its own.
const orv::Size kCellSize(134, 27);
const orv::Size kTableSize(134, 190);
const orv::Point kTableOrigin(-180, -88);
constexpr int kMostTitleTag = 13;
constexpr int kSendEnergyTagBase = 1000;
// More negative than kMenuTouchPriority (-130), which the table itself is given.
constexpr int kSendEnergyTouchPriority = -195;
constexpr int kRewardZOrder = 100;
constexpr int kRewardTag = 900;
constexpr float kRewardDelay = 0.1f;

UserManager* user() {
    return UserManager::sharedUserManager();
}

// The format must hold exactly one int conversion. Text beyond 63 characters is cut off.
std::string numbered(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The tag is clamped so that the frame number stays within 0 to 13: -2 gives picture 0 and 20
// gives picture 13.
orv::Sprite* titlePicture(int titleTag) {
    return orv::Sprite::createWithSpriteFrameName(
        numbered("playerHeaderTitle_%d.png", std::min(std::max(titleTag, 0), kMostTitleTag)));
}

orv::LabelTTF* addLabel(orv::Node* parent, const std::string& text, float size,
                        const orv::Point& at, const orv::Color3B& colour) {
    orv::LabelTTF* label = orv::LabelTTF::create(text, "Helvetica Bold", size);
    label->setColor(colour);
    label->setPosition(at);
    parent->addChild(label, 2);
    return label;
}

orv::Action* blinking() {
    return orv::RepeatForever::create(
        orv::Sequence::create(orv::FadeTo::create(0.4f, 60), orv::FadeTo::create(0.4f, 255)));
}

}  // namespace

// Starts in the waiting state: caption showing, table and arrows hidden, own score at 0. The
// arrows and the player's line are placed from the table's rectangle, so they move with
// kTableOrigin and kTableSize.
void MapPropsView::buildRankingArea() {
    loadingLabel_ = addLabel(cardNode_, "正在加载好友列表", 9, orv::Point(-113, 20),
                             orv::Color3B(255, 255, 255));
    rankingTable_ = orv::TableView::create(this, kTableSize);
    rankingTable_->setDirection(orv::ScrollView::Direction::Vertical);
    rankingTable_->setVerticalFillOrder(orv::TableView::VerticalFillOrder::TopDown);
    rankingTable_->setDelegate(this);
    rankingTable_->setTouchPriority(kMenuTouchPriority);
    rankingTable_->setPosition(kTableOrigin);
    rankingTable_->setVisible(false);
    cardNode_->addChild(rankingTable_, 3);
    arrowUp_ = orv::Sprite::createWithSpriteFrameName("map_props_scroll.png");
    arrowUp_->setFlipY(true);
    // x is -180 + 134 / 2 = -113, the table's middle; y is -88 + 190 + 6 = 108, just above its top
    // edge.
    arrowUp_->setPosition(kTableOrigin.x + kTableSize.width / 2,
                          kTableOrigin.y + kTableSize.height + 6);
    arrowUp_->setVisible(false);
    arrowUp_->runAction(blinking());
    cardNode_->addChild(arrowUp_, 4);
    arrowDown_ = orv::Sprite::createWithSpriteFrameName("map_props_scroll.png");
    arrowDown_->setPosition(kTableOrigin.x + kTableSize.width / 2, kTableOrigin.y - 4);
    arrowDown_->setVisible(false);
    arrowDown_->runAction(blinking());
    cardNode_->addChild(arrowDown_, 4);
    // The player's own line under the table.
    const float ownY = kTableOrigin.y - 26;
    ownTitle_ = titlePicture(user()->userModelGetUserTitleTag());
    ownTitle_->setPosition(kTableOrigin.x + 14, ownY);
    cardNode_->addChild(ownTitle_, 3);
    std::string name = user()->userModelGetUserNickName();
    if (name.empty())
        name = user()->userModelGetUserAccount();
    ownNameLabel_ = addLabel(cardNode_, name, 9, orv::Point(kTableOrigin.x + 60, ownY),
                             orv::Color3B(255, 255, 255));
    ownScoreLabel_ = addLabel(cardNode_, "0", 10, orv::Point(kTableOrigin.x + 112, ownY),
                              orv::Color3B(255, 220, 90));
}

// A matching cached reply is shown within this very call, so the labels and the table from
// buildRankingArea must exist by then.
void MapPropsView::fetchRanking() {
    GameWorldMapManager* map = GameWorldMapManager::getInstance();
    orv::Dictionary* cached = map->getLevelFriendRankInfo();
    // A failed reply is kept in the cache too; it is asked for again.
    if (cached && cached->boolForKey("Result") && map->getLevelRankChapterNum() == rankingKey_ &&
        map->getLevelRankLevelNum() == level_ && map->getLevelRankBonusTag() == treasureTag_) {
        showRanking(cached);
        return;
    }
    // Recorded on the map so that fetchRanking and keepRankingWithTheNewScore can later tell which
    // treasure the cached ranking belongs to.
    map->setLevelRankChapterNum(rankingKey_);
    map->setLevelRankLevelNum(level_);
    map->setLevelRankBonusTag(treasureTag_);
    orv::Dictionary* ask = orv::Dictionary::create();
    ask->setString(std::to_string(rankingKey_), "mainChapter");
    ask->setString(std::to_string(level_), "subChapter");
    ask->setString(std::to_string(treasureTag_), "BonusTag");
    ask->setString("50", "ReturnCount");
    GameRequestManager* requests = GameRequestManager::shareRequestManager();
    // Set before the request goes out, because requestDataFinished drops a reply while this is
    // false, even one delivered inside the call.
    waitingForRanking_ = true;
    requests->setDelegate(this);
    requests->requestLevelFriendRankInfo(ask);
}

void MapPropsView::requestDataFinished(bool success, _RequestServerType type,
                                       orv::Dictionary* reply) {
    if (type != RequestType_LevelFriendRank || !waitingForRanking_)
        return;
    // Done before looking at the result, so a failed reply ends the wait too.
    releaseRequestDelegate();
    // A failed request leaves the loading caption showing.
    if (success && reply)
        showRanking(reply);
}

void MapPropsView::releaseRequestDelegate() {
    if (!waitingForRanking_)
        return;
    waitingForRanking_ = false;
    // Another sender may have become the delegate since, so the role is cleared only if this card
    // still holds it. The manager can be null here, hence the test.
    GameRequestManager* requests = GameRequestManager::peekRequestManager();
    if (requests && requests->getDelegate() == this)
        requests->setDelegate(nullptr);
}

void MapPropsView::showRanking(orv::Dictionary* reply) {
    // A new ranking replaces any earlier one. It must be built before reloadData, because the
    // table's callbacks read it through getRankingCount and getRankingEntry.
    ranking_ = std::make_unique<MapFriendRanking>();
    if (entryForm_) {
        ranking_->build(reply, nullptr);
    } else {
        // In the summary form the player's entry with the score just made goes into build; the
        // entry form passes null instead.
        MapFriendRanking::OwnEntry own;
        own.account = user()->userModelGetUserAccount();
        own.nickName = user()->userModelGetUserNickName();
        own.score = user()->getGameModel()->getGameGetScore();
        own.titleTag = user()->userModelGetUserTitleTag();
        ranking_->build(reply, &own);
        keepRankingWithTheNewScore();
    }
    rankingShown_ = true;
    updateStatisticsLine();
    loadingLabel_->setVisible(false);
    ownScoreLabel_->setString(std::to_string(ranking_->bestScore));
    rankingTable_->setVisible(true);
    // The arrows compare scroll offsets, which depend on the number of rows, so they are updated
    // after the reload.
    rankingTable_->reloadData();
    updateScrollArrows();
}

// The map keeps this treasure's ranking for the next card: after a game it
// holds the new best and the player's new entry, as the server now would.
void MapPropsView::keepRankingWithTheNewScore() {
    GameWorldMapManager* map = GameWorldMapManager::getInstance();
    orv::Dictionary* cached = map->getLevelFriendRankInfo();
    // A cache that is empty or holds another treasure's ranking is left as it is.
    if (!cached || map->getLevelRankChapterNum() != rankingKey_ ||
        map->getLevelRankLevelNum() != level_ || map->getLevelRankBonusTag() != treasureTag_)
        return;
    cached->setString(std::to_string(ranking_->bestScore), "MaxTotalScore");
    // The list is nested two deep: under "friends" in a dictionary that is itself stored as
    // "friends".
    orv::Dictionary* friends = orv::Dictionary::create();
    friends->setObject(ranking_->list, "friends");
    cached->setObject(friends, "friends");
}

// Zero until showRanking has run, so a table that asks early gets no rows.
int MapPropsView::getRankingCount() const {
    return ranking_ ? ranking_->size() : 0;
}

orv::Dictionary* MapPropsView::getRankingEntry(int row) const {
    return ranking_ ? ranking_->entryAt(row) : nullptr;
}

int MapPropsView::getBestScore() const {
    return ranking_ ? ranking_->bestScore : 0;
}

bool MapPropsView::isRankingShown() const {
    return rankingShown_;
}

// --- the table ------------------------------------------------------------------------------

orv::Size MapPropsView::cellSizeForTable(orv::TableView* table) {
    static_cast<void>(table);
    return kCellSize;
}

unsigned int MapPropsView::numberOfCellsInTableView(orv::TableView* table) {
    static_cast<void>(table);
    return static_cast<unsigned int>(getRankingCount());
}

orv::TableViewCell* MapPropsView::tableCellAtIndex(orv::TableView* table, unsigned int idx) {
    orv::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = orv::TableViewCell::create();
    // A reused cell still carries the row it showed before, and rows differ in their children, so
    // each cell is rebuilt from nothing.
    cell->removeAllChildren();
    orv::Dictionary* entry = getRankingEntry(static_cast<int>(idx));
    // A row without an entry comes back as an empty cell, not as null.
    if (!entry)
        return cell;
    // Rows count from 0 and ranks from 1: rows 0 to 2 get a medal and an animated flag, while row
    // 3 shows the number 4.
    const int rank = static_cast<int>(idx) + 1;
    const float y = kCellSize.height / 2;
    const orv::Color3B black(0, 0, 0);
    if (rank <= 3) {
        orv::Sprite* medal =
            orv::Sprite::createWithSpriteFrameName(numbered("map_props_rank%d.png", rank));
        medal->setPosition(12, y);
        cell->addChild(medal, 1);
        orv::Sprite* flag = orv::Sprite::createWithSpriteFrameName("map_props_flag_effect_1.png");
        flag->setScale(0.6f);
        flag->setPosition(12, y + 8);
        flag->runAction(orv::RepeatForever::create(
            orv::Animate::create(AnimationStrong::animationWithFrameString("map_props_flag_effect",
                                                                           1, 11, 0.125f, false))));
        cell->addChild(flag, 2);
    } else {
        orv::Sprite* plain = orv::Sprite::createWithSpriteFrameName("map_props_rank.png");
        plain->setPosition(12, y);
        cell->addChild(plain, 1);
        addLabel(cell, std::to_string(rank), 13, orv::Point(12, y), orv::Color3B(255, 255, 255));
    }
    orv::Sprite* title = titlePicture(entry->intForKey("TitleTag"));
    title->setPosition(32, y);
    cell->addChild(title, 1);
    std::string name = entry->stringForKey("NickName");
    if (name.empty())
        name = entry->stringForKey("AccountID");
    // y is 13.5 in the 27-high row, which puts the name at 18.5 and the score below it at 7.5.
    addLabel(cell, name, 9, orv::Point(64, y + 5), black);
    addLabel(cell, entry->stringForKey("MaxScore"), 10, orv::Point(64, y - 6),
             orv::Color3B(150, 60, 20));
    MenuItemScaleSprite* send = MenuItemScaleSprite::create(
        orv::Sprite::createWithSpriteFrameName("map_props_sendEnergy_btn.png"), this,
        orv_menu_selector(MapPropsView::clickSendEnergy));
    send->setTag(kSendEnergyTagBase + static_cast<int>(idx));
    send->setPosition(118, y);
    orv::Menu* menu = orv::Menu::create();
    menu->setPosition(0, 0);
    menu->setHandlerPriority(kSendEnergyTouchPriority);
    menu->addChild(send);
    cell->addChild(menu, 3);
    return cell;
}

// Sending energy to a friend is not part of this card: the button only clicks.
void MapPropsView::clickSendEnergy(orv::Ref* sender) {
    static_cast<void>(sender);
    orv::AudioEngine::getInstance()->playEffect("GameMusic/UI_ClickBtn_1.mp3");
}

void MapPropsView::scrollViewDidScroll(orv::ScrollView* view) {
    static_cast<void>(view);
    updateScrollArrows();
}

void MapPropsView::updateScrollArrows() {
    // Covers a scroll report that comes before the arrows exist, since buildRankingArea gives the
    // table its delegate first.
    if (!rankingTable_ || !arrowUp_)
        return;
    // With lowest at -350, an offset of -350 shows only the down arrow, -100 shows both and 0
    // shows only the up arrow. The margin of 1 on each side keeps an arrow hidden when the list
    // rests almost exactly at an end.
    const float offset = rankingTable_->getContentOffset().y;
    const float lowest = rankingTable_->minContainerOffset().y;
    // The container sits lower (more negative) while rows lie above.
    arrowUp_->setVisible(rankingShown_ && offset > lowest + 1);
    arrowDown_->setVisible(rankingShown_ && offset < -1);
}

// --- the first three stars -----------------------------------------------------------------

void MapPropsView::delayShowRewardLayer() {
    // Only a won game can bring the third star; after a loss the flag of
    // three stars before is an older game's.
    if (entryForm_ || rewardShown_ || user()->gameModelGetGameEndType() != kGameEndVictory)
        return;
    GameWorldMapManager* map = GameWorldMapManager::getInstance();
    // Three stars already held before this game, or still not held now, mean no reward.
    if (map->getHasGet3Stars() || !map->checkLevelIs3Stars(level_, treasureTag_))
        return;
    // Set when the delay starts, not when the layer appears, so a second call within the 0.1 s
    // schedules nothing more.
    rewardShown_ = true;
    runAction(orv::Sequence::create(
        orv::DelayTime::create(kRewardDelay), orv::CallFunc::create([this] {
            // Checked again because the card may have begun to fly out during the delay; the
            // reward is then dropped and rewardShown_ stays true.
            if (disappearing_)
                return;
            addChild(FinishRewardLayer::create(user()->gameModelGetRewardDiamond()), kRewardZOrder,
                     kRewardTag);
        })));
}

// Still null during the delay, although hasShownRewardLayer already answers true.
orv::Node* MapPropsView::getRewardLayer() const {
    return getChildByTag(kRewardTag);
}
