// The level card's props row (entry form): choosing up to three props, each
// paid in coins when chosen, and the last game's props chosen again.

#include <string>

#include "GameScene/HudObject/GameNewAlterNode.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/UserModel.h"
#include "WorldMap/MapPropsView.h"
#include "WorldMap/PropsItemNode.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"

namespace {

// Keeps choice_ as the one record of what is chosen and makes the item highlights and the dots
// follow it. A tap goes from clickPropsItem to touchPropsItem, which unchooses, chooses or, when
// the choice is refused, opens the purchase prompt with the item held in pendingProp_. The
// prompt's report comes back through gameNewAlterNodeDisappeared, which tries the choice again.
// buildPropsArea has to run before the rest, since it fills propsItems_ and dots_ and creates
// descriptionLabel_.
const orv::Color3B kCaptionColour(255, 185, 132);
constexpr float kItemsY = 58;
constexpr float kDotStep = 11;
const orv::Point kDotsAt(72, 86);

orv::LabelTTF* addCaption(orv::Node* card, const std::string& text, const orv::Point& at) {
    orv::LabelTTF* label = orv::LabelTTF::create(text, "Helvetica Bold", 9);
    label->setColor(kCaptionColour);
    label->setPosition(at);
    card->addChild(label, 3);
    return label;
}

}  // namespace

void MapPropsView::buildPropsArea() {
    addCaption(cardNode_, "请选择三个道具", orv::Point(72, 100));
    addCaption(cardNode_, "道具描述", orv::Point(72, 26));
    descriptionLabel_ = addCaption(cardNode_, "请选择道具", orv::Point(72, 10));
    orv::Sprite* dots = orv::Sprite::createWithSpriteFrameName("map_props_dot_bg.png");
    dots->setPosition(kDotsAt);
    cardNode_->addChild(dots, 3);
    for (int i = 0; i < MapPropsChoice::kMostChosen; ++i) {
        orv::Sprite* dot = orv::Sprite::createWithSpriteFrameName("map_props_dot_ch.png");
        // The middle dot sits on kDotsAt with a neighbour 11 to each side: x is 61, 72 and 83.
        dot->setPosition(kDotsAt.x + kDotStep * static_cast<float>(i - 1), kDotsAt.y);
        dot->setVisible(false);
        cardNode_->addChild(dot, 4);
        dots_.push_back(dot);
    }
    const int kinds = UserManager::sharedUserManager()->userModelGetUserPropsTotalKindCount();
    for (int index = 0; index < kinds; ++index) {
        PropsItemNode* item =
            PropsItemNode::create(index, this, orv_menu_selector(MapPropsView::clickPropsItem));
        // Centres are 48 apart, starting at -24: index 2 lands at 72.
        item->setPosition(48.0f * static_cast<float>(index) - 24, kItemsY);
        cardNode_->addChild(item, 3);
        propsItems_.push_back(item);
    }
}

void MapPropsView::clickPropsItem(orv::Ref* sender) {
    auto* button = dynamic_cast<orv::Node*>(sender);
    if (!button || disappearing_)
        return;
    touchPropsItem(button->getTag() - PropsItemNode::kButtonTagBase);
}

PropsItemNode* MapPropsView::itemOfIndex(int index) const {
    for (PropsItemNode* item : propsItems_) {
        if (item->getPropsTag() == index)
            return item;
    }
    return nullptr;
}

void MapPropsView::touchPropsItem(int index) {
    PropsItemNode* item = itemOfIndex(index);
    if (!item)
        return;
    descriptionLabel_->setString(item->getPropsDescription());
    // Unchoosing is tried first, so a touch on a chosen prop takes it back even when three are
    // chosen. A fourth prop fails the count test and only its description changes.
    if (choice_.unchoose(index)) {
        item->setItemSelected(false);
    } else if (choice_.count() < MapPropsChoice::kMostChosen) {
        chooseAndShow(index);
        // Still unchosen after the attempt means refused; an item without a model gets no prompt.
        if (!choice_.isChosen(index) && item->getPropsModel())
            askForCoins(item);
    }
    redrawDots();
}

void MapPropsView::chooseAndShow(int index) {
    if (choice_.choose(index) != MapPropsChoice::Outcome::kChosen)
        return;
    orv::AudioEngine::getInstance()->playEffect("GameMusic/UI_Props_Click.mp3");
    if (PropsItemNode* item = itemOfIndex(index))
        item->setItemSelected(true);
}

// Too few coins: the coin purchase prompt for the prop's price; the prop is
// chosen when that purchase succeeds.
void MapPropsView::askForCoins(PropsItemNode* item) {
    pendingProp_ = item;
    if (GameNewAlterNode* prompt = GameNewAlterNode::create("", this, kGameAlterNodePurchase)) {
        prompt->needPayOrders(1, item->getCoinCount());
        addChild(prompt, kShortagePromptZOrder);
        prompt->show(kShortagePromptDelay);
    }
}

void MapPropsView::gameNewAlterNodeAppeared() {}

void MapPropsView::gameNewAlterNodeDisappeared(int type, bool success, int error) {
    static_cast<void>(error);
    // pendingProp_ is emptied before the checks, so a cancelled or failed purchase ends the wait
    // too.
    PropsItemNode* pending = pendingProp_;
    pendingProp_ = nullptr;
    if (type != kShortagePromptType || !success || !pending)
        return;
    // Bought coins pay for the prop as a touch would, still within three
    // props and the balance.
    if (choice_.count() < MapPropsChoice::kMostChosen)
        chooseAndShow(pending->getPropsTag());
    redrawDots();
}

void MapPropsView::preselectLastProps() {
    for (PropsItemNode* item : propsItems_)
        item->refresh();
    choice_.preselect(UserManager::sharedUserManager()->getUserModel()->getUserLastUseProps());
    // Highlights are read back from choice_, not from the saved list, so a saved prop that
    // preselect did not take stays unselected. chooseAndShow is bypassed, so no click sounds.
    for (PropsItemNode* item : propsItems_)
        item->setItemSelected(choice_.isChosen(item->getPropsTag()));
    redrawDots();
}

// Dots light from the left by number, not by prop: with two chosen, dots 0 and 1 show, whichever
// props they are.
void MapPropsView::redrawDots() {
    for (std::size_t i = 0; i < dots_.size(); ++i)
        dots_[i]->setVisible(static_cast<int>(i) < choice_.count());
}

int MapPropsView::getLitDotCount() const {
    int lit = 0;
    for (orv::Sprite* dot : dots_)
        lit += dot->isVisible() ? 1 : 0;
    return lit;
}
