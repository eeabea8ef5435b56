/*
 * Draws one 16-high row in two forms, a ranking entry or a friend application, using the same set
 * of sprites and labels. init() makes the parts once; showRanking() and showApplication() both
 * fill the shared ones through showCommon() and then set what differs. Because a row can switch
 * from one form to the other, each form also sets the visibility of the parts that the other one
 * uses.
 */
#include "Social/UserRankCell.h"

#include <algorithm>
#include <new>

#include "HelperClass/MathHelper.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/base/String.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/widgets/Menu.h"

namespace {

constexpr int kMaxTitlePicture = 13;
// Before the table's own touches, so that a button in a row answers.
constexpr int kAnswerMenuPriority = -194;
const char* const kFont = "Helvetica Bold";

// `format` must take exactly one int: "srank_flag_%d.png" with 2 gives "srank_flag_2.png".
std::string numbered(const char* format, int n) {
    return orv::String::createWithFormat(format, n)->getString();
}

orv::LabelTTF* addLabel(orv::Node* parent, float size, float x, const orv::Color3B& color) {
    orv::LabelTTF* label = orv::LabelTTF::create("", kFont, size);
    label->setPosition(x, UserRankCell::kHeight / 2);
    label->setColor(color);
    parent->addChild(label, 2);
    return label;
}

// The nickname, or the account id when the nickname is empty; `entry` must not be null.
std::string shownName(orv::Dictionary* entry) {
    std::string name = entry->stringForKey("NickName");
    return name.empty() ? entry->stringForKey("AccountID") : name;
}

}  // namespace

UserRankCell* UserRankCell::create() {
    return orv::createAutoreleased(new (std::nothrow) UserRankCell(), &UserRankCell::init);
}

// The cell loads no sheet itself, so the frames named here must already be in the sprite frame
// cache.
bool UserRankCell::init() {
    if (!TableViewCell::init())
        return false;
    setContentSize(orv::Size(kWidth, kHeight));
    const float y = kHeight / 2;
    background_ = orv::Sprite::createWithSpriteFrameName("srank_cell_bg_4.png");
    background_->setPosition(kWidth / 2, y);
    addChild(background_, 0);
    medal_ = orv::Sprite::createWithSpriteFrameName("srank_flag_1.png");
    medal_->setPosition(18, y);
    addChild(medal_, 1);
    placeLabel_ = addLabel(this, 10, 18, orv::Color3B(255, 255, 255));
    titlePicture_ = orv::Sprite::createWithSpriteFrameName("playerHeaderTitle_0.png");
    titlePicture_->setScale(0.8f);
    titlePicture_->setPosition(48, y);
    addChild(titlePicture_, 1);
    nameLabel_ = addLabel(this, 10, 125, orv::Color3B(255, 255, 255));
    titleLabel_ = addLabel(this, 10, 220, orv::Color3B(255, 220, 120));
    coinLabel_ = addLabel(this, 10, 300, orv::Color3B(255, 230, 90));
    coinIcon_ = orv::Sprite::createWithSpriteFrameName("srank_cell_coin.png");
    coinIcon_->setPosition(348, y);
    addChild(coinIcon_, 1);

    answerMenu_ = orv::Menu::create();
    answerMenu_->setPosition(0, 0);
    answerMenu_->setHandlerPriority(kAnswerMenuPriority);
    addChild(answerMenu_, 3);
    return true;
}

// Fills what both forms share. `row` counts from 0: rows 0 to 2 get backgrounds and medals 1 to 3,
// later rows the plain background and a number. `entry` must not be null, which both callers check
// first.
void UserRankCell::showCommon(orv::Dictionary* entry, int row) {
    // A negative row is treated as the first one.
    const int place = std::max(0, row);
    if (place <= 2) {
        background_->setDisplayFrameWithName(numbered("srank_cell_bg_%d.png", place + 1));
        medal_->setDisplayFrameWithName(numbered("srank_flag_%d.png", place + 1));
        medal_->setVisible(true);
        placeLabel_->setVisible(false);
    } else {
        background_->setDisplayFrameWithName("srank_cell_bg_4.png");
        medal_->setVisible(false);
        // The number comes from the entry and not from the row; "RankNo" counts from 0, so 7 is
        // shown as 8.
        placeLabel_->setString(numbered("%d", entry->intForKey("RankNo") + 1));
        placeLabel_->setVisible(true);
    }
    const int title = entry->intForKey("TitleTag");
    // The clamp keeps the frame name within 0 to 13: a title of 20 shows picture 13, and -1 shows
    // picture 0. The title's text below gets the unclamped value.
    titlePicture_->setDisplayFrameWithName(
        numbered("playerHeaderTitle_%d.png", std::clamp(title, 0, kMaxTitlePicture)));
    nameLabel_->setString(shownName(entry));
    titleLabel_->setString(MathHelper::getPlayerTileName(title));
}

void UserRankCell::showRanking(orv::Dictionary* entry, int row) {
    application_ = false;
    // A row that last showed an application still holds its two buttons, so they go even when
    // `entry` is null; in that case the other parts stay as they were.
    answerMenu_->removeAllChildren();
    answerMenu_->setVisible(false);
    if (!entry)
        return;
    showCommon(entry, row);
    coinLabel_->setString(entry->stringForKey("UserSilvers"));
    coinLabel_->setVisible(true);
    coinIcon_->setVisible(true);
}

void UserRankCell::showApplication(orv::Dictionary* entry, orv::Ref* target,
                                   orv::SEL_MenuHandler selector) {
    application_ = true;
    // Without this, showing another application in the same row would stack new buttons on the old
    // ones.
    answerMenu_->removeAllChildren();
    if (!entry)
        return;
    // Any row above 2 selects the branch without a medal and makes the place label visible. The
    // background and the label's text are then replaced, so this call has to come first.
    showCommon(entry, 3);
    background_->setDisplayFrameWithName("srank_cell_bg_apply.png");
    placeLabel_->setString("申请");
    coinLabel_->setVisible(false);
    coinIcon_->setVisible(false);
    const struct {
        const char* frame;
        int tag;
        float x;
    } buttons[] = {{"srank_agree_btn.png", kAgreeTag, 300},
                   {"srank_refuse_btn.png", kRefuseTag, 345}};
    for (const auto& b : buttons) {
        MenuItemScaleSprite* item = MenuItemScaleSprite::create(
            orv::Sprite::createWithSpriteFrameName(b.frame), target, selector);
        item->setTag(b.tag);
        // Carries the application along with the button, so that one selector can serve every row;
        // the tag says which answer was given.
        item->setUserObject(entry);
        item->setPosition(b.x, kHeight / 2);
        answerMenu_->addChild(item);
    }
    answerMenu_->setVisible(true);
}
