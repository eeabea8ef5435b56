/*
 * Holds the two card lists of the flop: the dealt stock, split from the card factory's text, and
 * the extra cards granted by a prop. The initialiser fills both, asking the user manager whether
 * the prop was chosen. The extra cards can be drawn again later without touching the stock, which
 * is how the game record refreshes them when the props change.
 */
#include "UserManager/UserModel/FlopModel.h"

#include <new>

#include "GameCardsFactory.h"
#include "HelperClass/MathHelper.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/PropsModel.h"
#include "UserManager/UserModel/RecordSupport.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/String.h"

using orv::Array;

namespace {
constexpr int kExtraCardsPropsTag = 3;
// A full run of thirteen extra cards ends in a joker, so that the run can
// always be continued.
constexpr int kFullRunCount = 13;
}  // namespace

FlopModel* FlopModel::createFlopModel(orv::Dictionary* dict) {
    return orv::createAutoreleased(new (std::nothrow) FlopModel(), &FlopModel::initFlopModel, dict);
}

FlopModel::~FlopModel() {
    ORV_SAFE_RELEASE(additionCardsArray_);
    ORV_SAFE_RELEASE(flopInitCardsArray_);
}

bool FlopModel::initFlopModel(orv::Dictionary* /*dict*/) {
    updatePropsRelative();
    std::string stock = GameCardsFactory::getInstance()->getFlopCardsData();
    setFlopInitCardsArray(MathHelper::getArrayForString(stock, "-"));
    return true;
}

void FlopModel::setAdditionCardsArray(Array* cards) {
    record_support::replaceRetained(additionCardsArray_, cards);
}

void FlopModel::setFlopInitCardsArray(Array* cards) {
    record_support::replaceRetained(flopInitCardsArray_, cards);
}

int FlopModel::getFlopInitCardCount() const {
    return flopInitCardsArray_ ? static_cast<int>(flopInitCardsArray_->count()) : 0;
}

void FlopModel::updatePropsRelative() {
    UserManager* manager = UserManager::sharedUserManager();
    setFlopUseAdditionalCardsProps(manager->gameModelWheatherChoosePropsTag(kExtraCardsPropsTag));
    if (!getFlopUseAdditionalCardsProps()) {
        // An empty list rather than null, so that readers can count the extra cards without a null
        // check.
        setAdditionCardsArray(Array::create());
        return;
    }
    PropsModel* prop = manager->userModelGetUserPropsModel(kExtraCardsPropsTag);
    // The prop's first parameter is the number of cards to draw; a missing prop record means none.
    int count = prop ? prop->getPropsParam1() : 0;
    Array* cards = UserManager::commonInterfaceCardObjectRandomCardsArray(count);
    // With a count of 13 the card at index 12, the last, is swapped for "14", so the run keeps its
    // length. Other counts stay as drawn.
    if (count == kFullRunCount) {
        cards->replaceObjectAtIndex(kFullRunCount - 1, orv::String::create("14"));
    }
    setAdditionCardsArray(cards);
}
