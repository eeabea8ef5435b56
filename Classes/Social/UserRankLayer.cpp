/*
 * Runs a ranking panel over the map with three pages: all players, friends and an invitation page.
 * The pages are built once under one moving node, and showTab() switches between them by
 * visibility alone. A touch marks the tab it starts on and selects it when it ends there, after
 * which the tab's selector leads back to showTab(). Flags for the flight and for arrived data hold
 * the tables' reload back until the panel has landed. Closing flies the panel out, lets go of the
 * requests and the social object, tells the delegate and only then removes the panel.
 */
#include "Social/UserRankLayer.h"

#include <new>

#include "HelperClass/MenuItemScaleSprite.h"
#include "Social/PanelFlight.h"
#include "Social/RankTabBtn.h"
#include "Social/SinaWeiboX.h"
#include "Social/UserRankCell.h"
#include "Social/UserRankLayerDelegate.h"
#include "UserManager/UserManager.h"
#include "orv/actions/Actions.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/director/Director.h"
#include "orv/input/Touch.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/platform/Random.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/NineSliceSprite.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/widgets/EditBox.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/TableView.h"

namespace {

const char* const kFrames = "SocialRank.plist";
// The players' title pictures live with the level card's common frames.
const char* const kTitleFrames = "GameCommonPVFrames.plist";
const char* const kFont = "Helvetica Bold";
// In panel coordinates: the all-players tab, the tables and their headers.
const orv::Rect kAllTabArea(-200, 80, 120, 50);
// The tables span x from -183 to 184 and y from -128 to 48.
const orv::Point kTableOrigin(-183, -128);
// At 16 to a row, 176 shows 11 whole rows.
const orv::Size kTableSize(UserRankCell::kWidth, 176);
constexpr float kHeaderY = 58;
constexpr int kCodeMaxLength = 16;

void playEffect(const char* name) {
    orv::AudioEngine::getInstance()->playEffect(name);
}

orv::LabelTTF* addLabel(orv::Node* parent, const std::string& text, float size,
                        const orv::Point& position, const orv::Color3B& color) {
    orv::LabelTTF* label = orv::LabelTTF::create(text, kFont, size);
    label->setPosition(position);
    label->setColor(color);
    parent->addChild(label, 2);
    return label;
}

}  // namespace

UserRankLayer* UserRankLayer::create(int type) {
    return orv::createAutoreleased(new (std::nothrow) UserRankLayer(), &UserRankLayer::initWithType,
                                   type);
}

// Adds the panel to `map` and asks for the rankings as soon as the flight has started, without
// waiting for it to end. Returns null without a map.
UserRankLayer* UserRankLayer::showOnMap(orv::Node* map, UserRankLayerDelegate* delegate) {
    UserRankLayer* panel = create(SocialRankType_All);
    if (!panel || !map)
        return nullptr;
    panel->setDelegate(delegate);
    map->addChild(panel, kMapZOrder);
    panel->runAppearActionBegin(0);
    panel->requestRankingData();
    return panel;
}

// Covers a panel destroyed without flying out. After a normal close both calls run a second time,
// so they must stand being repeated.
UserRankLayer::~UserRankLayer() {
    releaseRequestDelegate();
    releaseSocialDelegate();
}

// `type` is not used: the panel opens on the all-players tab whatever is passed.
bool UserRankLayer::initWithType(int type) {
    static_cast<void>(type);
    if (!Layer::init())
        return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Both sheets must be cached before the build steps below and before any UserRankCell is made,
    // as these look frames up by name.
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFrames);
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kTitleFrames);
    // The lists exist, empty, before buildTables() makes this panel the tables' data source.
    players_.reset(orv::Array::create());
    friends_.reset(orv::Array::create());
    applications_.reset(orv::Array::create());
    addChild(orv::ColorLayer::create(orv::Color4B(0, 0, 0, 150), 480, 320), -1);
    // buildPanel() comes first because the other two add their views to panel_; showTab() comes
    // last because it touches all three views and the all-players tab.
    buildPanel();
    buildInviteView();
    buildTables();
    currentTab_ = SocialRankType_All;
    showTab(currentTab_);
    return true;
}

orv::Point UserRankLayer::randomStartPoint() {
    return panel_flight::randomStart(panel_flight::kPanelStarts);
}

void UserRankLayer::buildPanel() {
    panel_ = orv::Node::create();
    panel_->setPosition(randomStartPoint());
    addChild(panel_, 1);
    panel_->addChild(orv::Sprite::createWithSpriteFrameName("srank_bg.png"), 0);

    allTab_ = orv::Sprite::createWithSpriteFrameName("srank_tab_btn.png");
    allTab_->setPosition(kAllTabArea.getMidX(), kAllTabArea.getMidY());
    panel_->addChild(allTab_, 1);
    orv::Sprite* allIcon = orv::Sprite::createWithSpriteFrameName("srank_all_rank.png");
    // A child's position counts from its parent's lower left corner, so half the tab's size
    // centres the icon.
    allIcon->setPosition(allTab_->getContentSize().width / 2, allTab_->getContentSize().height / 2);
    allTab_->addChild(allIcon, 1);
    const int types[] = {SocialRankType_Friends, SocialRankType_Invite};
    for (int i = 0; i < 2; ++i) {
        RankTabBtn* tab =
            RankTabBtn::create(types[i], this, orv_menu_selector(UserRankLayer::tabSelected));
        // The all-players tab is centred on x = -140, so the steps of 125 put friends at -15 and
        // the invitation at 110, all at y = 105.
        tab->setPosition(kAllTabArea.getMidX() + 125 * static_cast<float>(i + 1),
                         kAllTabArea.getMidY());
        panel_->addChild(tab, 1);
        // Plain pointers; panel_ holds the tabs as its children.
        tabButtons_.push_back(tab);
    }

    menu_ = orv::Menu::create();
    menu_->setPosition(0, 0);
    menu_->setHandlerPriority(kMenuTouchPriority);
    // Above the pages, which sit at order 2, so that the close button is not covered.
    panel_->addChild(menu_, 5);
    MenuItemScaleSprite* close =
        MenuItemScaleSprite::create(orv::Sprite::createWithSpriteFrameName("srank_close_btn.png"),
                                    this, orv_menu_selector(UserRankLayer::clickButton));
    close->setTag(kCloseTag);
    close->setPosition(200, 122);
    menu_->addChild(close);
}

// Adds a header and a table to `view` and returns the table, which `view` keeps. Both tables have
// this panel as data source and delegate, so its callbacks can tell them apart only by the table
// they are passed.
orv::TableView* UserRankLayer::addTable(orv::Node* view) {
    // The header row names the columns over the table.
    orv::Node* header =
        orv::ColorLayer::create(orv::Color4B(60, 30, 10, 200), kTableSize.width, 16);
    // The header's lower edge is at 58 - 8 = 50, two above the table's top at 48. Sharing the
    // table's left edge lets the column positions match those in UserRankCell: 18, 125 and 220,
    // with 318 lying between the coin text at 300 and its icon at 348.
    header->setPosition(kTableOrigin.x, kHeaderY - 8);
    view->addChild(header, 1);
    const struct {
        const char* text;
        float x;
    } columns[] = {{"排名", 18}, {"玩家", 125}, {"称号", 220}, {"金币", 318}};
    for (const auto& c : columns)
        addLabel(header, c.text, 10, orv::Point(c.x, 8), orv::Color3B(255, 230, 160));
    orv::TableView* table = orv::TableView::create(this, kTableSize);
    table->setDirection(orv::ScrollView::Direction::Vertical);
    table->setVerticalFillOrder(orv::TableView::VerticalFillOrder::TopDown);
    table->setDelegate(this);
    table->setTouchPriority(kMenuTouchPriority);
    table->setPosition(kTableOrigin);
    view->addChild(table, 2);
    return table;
}

// Each table gets a view of its own together with its header, so that showTab() can hide the two
// as one.
void UserRankLayer::buildTables() {
    playersView_ = orv::Node::create();
    panel_->addChild(playersView_, 2);
    playersTable_ = addTable(playersView_);
    friendsView_ = orv::Node::create();
    panel_->addChild(friendsView_, 2);
    friendsTable_ = addTable(friendsView_);
}

void UserRankLayer::buildInviteView() {
    inviteLayer_ = orv::Node::create();
    panel_->addChild(inviteLayer_, 2);
    const orv::Color3B light(255, 240, 210);
    addLabel(inviteLayer_, "我的邀请码", 14, orv::Point(0, 62), light);
    // The player's code is read here, while the page is being built.
    codeLabel_ =
        addLabel(inviteLayer_, UserManager::sharedUserManager()->userModelGetUserPromotCode(), 24,
                 orv::Point(0, 34), orv::Color3B(255, 0, 0));
    addLabel(inviteLayer_, "好友输入你的邀请码，就能和你一起寻宝", 11, orv::Point(0, 8), light);

    // A menu of its own under inviteLayer_ makes these buttons show and hide with the page;
    // getButton() therefore has to search here as well as in menu_.
    orv::Menu* menu = orv::Menu::create();
    menu->setPosition(0, 0);
    menu->setHandlerPriority(kMenuTouchPriority);
    inviteLayer_->addChild(menu, 3);
    const struct {
        const char* frame;
        int tag;
        orv::Point at;
    } buttons[] = {{"srank_invite_sina_btn.png", kShareTag, orv::Point(0, -24)},
                   {"srank_add_btn.png", kAddFriendTag, orv::Point(110, -78)}};
    for (const auto& b : buttons) {
        MenuItemScaleSprite* item =
            MenuItemScaleSprite::create(orv::Sprite::createWithSpriteFrameName(b.frame), this,
                                        orv_menu_selector(UserRankLayer::clickButton));
        item->setTag(b.tag);
        item->setPosition(b.at);
        menu->addChild(item);
    }
    codeBox_ = orv::EditBox::create(
        orv::Size(170, 30), orv::NineSliceSprite::createWithSpriteFrameName("srank_input_bg.png"));
    codeBox_->setFontName(kFont);
    codeBox_->setFontSize(12);
    codeBox_->setFontColor(orv::Color3B::white());
    codeBox_->setPlaceholder("输入好友的邀请码");
    codeBox_->setMaxLength(kCodeMaxLength);
    codeBox_->setTouchPriority(kMenuTouchPriority);
    codeBox_->setPosition(-30, -78);
    inviteLayer_->addChild(codeBox_, 3);
    noticeLabel_ = addLabel(inviteLayer_, "", 11, orv::Point(0, -112), orv::Color3B(255, 220, 90));
}

// The all-players tab is a plain sprite and not in this list, so asking for it returns null.
RankTabBtn* UserRankLayer::getTabButton(int type) const {
    for (RankTabBtn* tab : tabButtons_) {
        if (tab->getTabBtnType() == type)
            return tab;
    }
    return nullptr;
}

// Looks in the panel's menu first, then in the menus of the invitation page. The first match wins,
// so a tag must be unique across them.
orv::Node* UserRankLayer::getButton(int tag) const {
    if (orv::Node* found = menu_->getChildByTag(tag))
        return found;
    for (orv::Node* child : inviteLayer_->getChildren()) {
        if (auto* menu = dynamic_cast<orv::Menu*>(child)) {
            if (orv::Node* found = menu->getChildByTag(tag))
                return found;
        }
    }
    return nullptr;
}

// Converted through panel_, so the answer follows the panel while it flies.
orv::Point UserRankLayer::allPlayersTabCentre() const {
    return panel_->convertToWorldSpace(orv::Point(kAllTabArea.getMidX(), kAllTabArea.getMidY()));
}

// --- tabs ----------------------------------------------------------------------------------

bool UserRankLayer::onTouchBegan(orv::Touch* touch) {
    const orv::Point at = touch->getLocation();
    // Marks the tab under the finger and unmarks the others; onTouchEnded() compares against this
    // mark.
    for (RankTabBtn* tab : tabButtons_)
        tab->setPreSelected(tab->containsWorldPoint(at));
    return true;
}

void UserRankLayer::onTouchEnded(orv::Touch* touch) {
    const orv::Point at = touch->getLocation();
    // Tested in the panel's own space, so it holds wherever the panel stands. This tab needs only
    // the end of the touch inside its area, x from -200 to -80 and y from 80 to 130; the others
    // need the start there too.
    if (kAllTabArea.containsPoint(panel_->convertToNodeSpace(at))) {
        for (RankTabBtn* tab : tabButtons_)
            tab->setSelected(false);
        currentTab_ = SocialRankType_All;
        playEffect("GameMusic/UI_ClickBtn_1.mp3");
        showTab(currentTab_);
    } else {
        for (RankTabBtn* tab : tabButtons_) {
            // A finger that slid onto this tab from elsewhere, or off it before lifting, does not
            // select it.
            if (!tab->isPreSelected() || !tab->containsWorldPoint(at))
                continue;
            for (RankTabBtn* other : tabButtons_)
                other->setSelected(false);
            tab->setSelected(true);
            // Must precede the selector call, because tabSelected() ignores its sender and shows
            // whatever currentTab_ says.
            currentTab_ = tab->getTabBtnType();
            if (tab->getTarget() && tab->getSelector())
                (tab->getTarget()->*tab->getSelector())(tab);
            break;
        }
    }
    // Marks last for one touch, whichever way it ended.
    for (RankTabBtn* tab : tabButtons_)
        tab->setPreSelected(false);
}

void UserRankLayer::tabSelected(orv::Ref* sender) {
    static_cast<void>(sender);
    playEffect("GameMusic/UI_ClickBtn_1.mp3");
    showTab(currentTab_);
}

// Shows one page and hides the other two; no data is loaded here. The all-players tab is tinted
// red while current, and white restores its own colours. The other tabs' selected state is set in
// onTouchEnded().
void UserRankLayer::showTab(int tab) {
    currentTab_ = tab;
    playersView_->setVisible(tab == SocialRankType_All);
    friendsView_->setVisible(tab == SocialRankType_Friends);
    inviteLayer_->setVisible(tab == SocialRankType_Invite);
    allTab_->setColor(tab == SocialRankType_All ? orv::Color3B(255, 0, 0)
                                                : orv::Color3B(255, 255, 255));
}

// --- flying --------------------------------------------------------------------------------

void UserRankLayer::runAppearActionBegin(float delay) {
    appearing_ = true;
    // Data that came in during the flight has only been noted in dataArrived_; the tables are
    // filled here, once the panel has landed.
    panel_flight::flyIn(panel_, delay, [this] {
        appearing_ = false;
        appeared_ = true;
        if (dataArrived_)
            reloadTables();
    });
}

void UserRankLayer::runDisappearActionBegin(float delay) {
    // One flight out at a time; a second close while it runs is ignored.
    if (disappearing_)
        return;
    disappearing_ = true;
    // Cleared at the start of the flight, so the panel no longer counts as landed while it leaves.
    appeared_ = false;
    panel_flight::flyOut(this, panel_, delay, randomStartPoint(), [this] {
        disappearing_ = false;
        // The delegate may take the map (and this panel's parent) down.
        orv::RefPtr<UserRankLayer> keep(this);
        // Both delegates are let go before the shared social object is destroyed and before the
        // panel's owner is told, so the panel is detached from them by the time it goes away.
        releaseRequestDelegate();
        releaseSocialDelegate();
        SinaWeiboX::destroyInstance();
        // Told while the panel is still a complete object, held by `keep`; the removal follows.
        if (delegate_)
            delegate_->userRankLayerClosed(this);
        removeFromParent();
    });
}

// The one handler for the close, share and add-friend buttons, told apart by tag. A sender that is
// not a node is ignored, and so is any press during the flight out, so that no share or
// application starts from a closing panel.
void UserRankLayer::clickButton(orv::Ref* sender) {
    auto* button = dynamic_cast<orv::Node*>(sender);
    if (!button || disappearing_)
        return;
    playEffect("GameMusic/UI_ClickBtn_1.mp3");
    switch (button->getTag()) {
        case kCloseTag:
            runDisappearActionBegin(0);
            break;
        case kShareTag:
            shareInvitation();
            break;
        case kAddFriendTag:
            applyForFriend();
            break;
        default:
            break;
    }
}
