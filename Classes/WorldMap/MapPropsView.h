#pragma once

#include <memory>
#include <vector>

#include "GameScene/HudObject/GameNewAlterNodeDelegate.h"
#include "NetworkManager/GameRequestManagerDelegate.h"
#include "WorldMap/MapPropsChoice.h"
#include "orv/base/Geometry.h"
#include "orv/scene/Layer.h"
#include "orv/widgets/TableViewDataSource.h"
#include "orv/widgets/TableViewDelegate.h"

namespace orv {
class LabelTTF;
class Menu;
class Sprite;
class TableView;
}  // namespace orv

class MapConditionNode;
class MapPanelHost;
class MapPropsViewDelegate;
class PropsItemNode;
struct MapFriendRanking;

// The level card: in its entry form it stands between choosing a level's
// treasure and playing it (the star conditions, the friends' scores, up to
// three props paid in coins, the start button); in its summary form it is
// the game-end card with the game's results, the stars lighting up one by
// one, the ranking with the score just made, and the choices to close (back
// to the map) or continue.
// Invariants:
// - While it is on the stage nothing under it takes a touch.
// - While it flies in or out the engine's touch dispatch is off.
// - Its atlases ("GameCommonPVFrames.plist" and the form's own) are loaded
//   while it lives and released with their textures when it is destroyed.
// - The delegate hears of one choice per fly-out, after the fly-out.
// - Coins taken for props are given back unless a game starts with them.
// - While it waits for the ranking it is the request manager's delegate; it
//   leaves that role (to no one: every sender sets its own) when the reply
//   comes or it is destroyed.
// Does not retain the delegate or the host.
class MapPropsView : public orv::Layer,
                     public orv::TableViewDataSource,
                     public orv::TableViewDelegate,
                     public GameRequestManagerDelegate,
                     public GameNewAlterNodeDelegate {
public:
    enum ButtonTag {
        kCloseTag = 100,
        kStartTag = 101,
        kStoreTag = 102,
        kContinueTag = 104,
    };

    // The card for `level` and its treasure `treasureTag`; `entryForm` false
    // gives the game-end summary. Returns an autoreleased object.
    static MapPropsView* create(int chapter, int level, int treasureTag, bool entryForm);
    // The map's way in: the entry form for the level and treasure added to
    // `map` at kMapZOrder with its delegate and host, flying in at once.
    // Returns the card, retained by `map`.
    static MapPropsView* showOnMap(orv::Node* map, int chapter, int level, int treasureTag,
                                   MapPropsViewDelegate* delegate, MapPanelHost* host);
    ~MapPropsView() override;

    virtual bool initPropsView(int chapter, int level, int treasureTag, bool entryForm);

    virtual bool getIsPropsView() const { return entryForm_; }
    virtual void setIsPropsView(bool entryForm) { entryForm_ = entryForm; }
    void setDelegate(MapPropsViewDelegate* delegate) { delegate_ = delegate; }
    MapPropsViewDelegate* getDelegate() const { return delegate_; }
    // The map that starts the game and opens the store.
    void setHost(MapPanelHost* host) { host_ = host; }

    int getLevel() const { return level_; }
    int getRankingKey() const { return rankingKey_; }
    int getTreasureTag() const { return treasureTag_; }
    int getPressedTag() const { return pressedTag_; }
    bool isShown() const { return shown_; }
    bool isDisappearing() const { return disappearing_; }
    orv::Node* getCardNode() const { return cardNode_; }
    // The button with that tag, or null.
    orv::Node* getButton(int tag) const;
    // Null for a tutorial player.
    MapConditionNode* getConditionNode() const { return conditionNode_; }
    orv::LabelTTF* getTitleLabel() const { return titleLabel_; }
    orv::LabelTTF* getScoreLabel() const { return scoreLabel_; }
    // The result figure of that kind (FinishDataItemNode), or null.
    orv::Node* getDataItem(int kind) const;

    // --- the props (entry form) ---------------------------------------------------
    const std::vector<PropsItemNode*>& getPropsItems() const { return propsItems_; }
    int getChosenCount() const { return choice_.count(); }
    int getChosenMask() const { return choice_.mask(); }
    orv::LabelTTF* getDescriptionLabel() const { return descriptionLabel_; }
    // The dots lit for the chosen props.
    int getLitDotCount() const;
    // The prop last refused for want of coins, or null.
    PropsItemNode* getPendingProp() const { return pendingProp_; }
    // A touch on the prop item with catalogue index `index`.
    void touchPropsItem(int index);

    // --- the ranking ------------------------------------------------------------------
    // The entries shown (dictionaries); empty until the ranking came.
    int getRankingCount() const;
    orv::Dictionary* getRankingEntry(int row) const;
    int getBestScore() const;
    bool isRankingShown() const;
    orv::LabelTTF* getLoadingLabel() const { return loadingLabel_; }
    orv::LabelTTF* getOwnScoreLabel() const { return ownScoreLabel_; }
    orv::TableView* getRankingTable() const { return rankingTable_; }

    // --- the statistics (entry form) --------------------------------------------------
    // The level's games played and won, best score and best combo, as the
    // records hold them; refreshed when the ranking's reply brings new ones.
    // Null in the summary form and for a tutorial player.
    orv::LabelTTF* getStatisticsLabel() const { return statisticsLabel_; }

    // Flies in after `delay`.
    void runAppearActionBegin(float delay);
    // Flies out after `delay`, then carries out the pressed button.
    void runDisappearActionBegin(float delay);
    // Opens the first-three-stars reward 0.1 s later when the treasure has
    // all three stars now and did not before this game.
    void delayShowRewardLayer();
    // The reward layer on the stage, or null.
    orv::Node* getRewardLayer() const;
    bool hasShownRewardLayer() const { return rewardShown_; }

    // The shortage prompt's report (the coin purchase for a pending prop).
    void gameNewAlterNodeAppeared() override;
    void gameNewAlterNodeDisappeared(int type, bool success, int error) override;

    bool onTouchBegan(orv::Touch* touch) override;
    void onEnter() override;

    // Table data source and delegate: the friend ranking.
    orv::Size cellSizeForTable(orv::TableView* table) override;
    orv::TableViewCell* tableCellAtIndex(orv::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(orv::TableView* table) override;
    void scrollViewDidScroll(orv::ScrollView* view) override;

    // The request manager's report: the ranking reply.
    void requestDataFinished(bool success, _RequestServerType type,
                             orv::Dictionary* reply) override;

    static constexpr int kTouchPriority = -129;
    static constexpr int kMenuTouchPriority = -130;
    static constexpr int kShortagePromptType = 1;
    static constexpr int kShortagePromptZOrder = 1000;
    static constexpr float kShortagePromptDelay = 0.3f;
    static constexpr int kMapZOrder = 16;

protected:
    MapPropsView();

private:
    void buildCard();
    void buildSummary();
    void buildPropsArea();
    void buildRankingArea();
    void buildStatisticsLine();
    void updateStatisticsLine();
    void addButton(orv::Menu* menu, const char* frame, int tag, const orv::Point& position);
    void clickButton(orv::Ref* item);
    void clickPropsItem(orv::Ref* item);
    void clickSendEnergy(orv::Ref* sender);
    void runHeartFlight();
    void runDisappearActionEnd();
    void startGame();
    void preselectLastProps();
    void chooseAndShow(int index);
    void askForCoins(PropsItemNode* item);
    void redrawDots();
    PropsItemNode* itemOfIndex(int index) const;
    void fetchRanking();
    void showRanking(orv::Dictionary* reply);
    void keepRankingWithTheNewScore();
    void updateScrollArrows();
    void releaseRequestDelegate();
    static orv::Point randomOffScreenPoint();

    int level_ = 0;
    int rankingKey_ = 0;
    int treasureTag_ = 0;
    bool entryForm_ = true;
    int pressedTag_ = -1;
    bool shown_ = false;
    bool disappearing_ = false;
    MapPropsViewDelegate* delegate_ = nullptr;
    MapPanelHost* host_ = nullptr;
    orv::Node* cardNode_ = nullptr;
    orv::Menu* menu_ = nullptr;
    MapConditionNode* conditionNode_ = nullptr;
    orv::LabelTTF* titleLabel_ = nullptr;
    orv::LabelTTF* scoreLabel_ = nullptr;

    MapPropsChoice choice_;
    std::vector<PropsItemNode*> propsItems_;
    std::vector<orv::Sprite*> dots_;
    orv::LabelTTF* descriptionLabel_ = nullptr;
    PropsItemNode* pendingProp_ = nullptr;

    std::unique_ptr<MapFriendRanking> ranking_;
    bool rankingShown_ = false;
    bool waitingForRanking_ = false;
    orv::TableView* rankingTable_ = nullptr;
    orv::LabelTTF* loadingLabel_ = nullptr;
    orv::LabelTTF* ownNameLabel_ = nullptr;
    orv::LabelTTF* ownScoreLabel_ = nullptr;
    orv::Sprite* ownTitle_ = nullptr;
    orv::LabelTTF* statisticsLabel_ = nullptr;
    orv::Sprite* arrowUp_ = nullptr;
    orv::Sprite* arrowDown_ = nullptr;
    bool rewardShown_ = false;
};
