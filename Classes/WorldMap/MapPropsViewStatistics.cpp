// The entry card's statistics line: how the player has done on this level.

#include <string>

#include "UserManager/UserManager.h"
#include "WorldMap/MapPropsView.h"
#include "orv/scene/LabelTTF.h"

namespace {

// Between the props' description and the star conditions, under the props.
const orv::Point kLinePosition(72, -24);
constexpr float kFontSize = 9;

std::string statisticsText(const PlayerStatisticsModel& level) {
    return "本关 已玩" + std::to_string(level.gamesPlayed) + " 胜" +
           std::to_string(level.gamesWon) + " 最高分" + std::to_string(level.bestScore) +
           " 最高连击" + std::to_string(level.bestCombo);
}

}  // namespace

void MapPropsView::buildStatisticsLine() {
    // A tutorial player has neither the ranking nor figures of their own yet.
    if (UserManager::sharedUserManager()->userModelGetUserIsNew())
        return;
    statisticsLabel_ = orv::LabelTTF::create("", "Helvetica Bold", kFontSize);
    statisticsLabel_->setColor(orv::Color3B(200, 230, 255));
    statisticsLabel_->setPosition(kLinePosition);
    cardNode_->addChild(statisticsLabel_, 2);
    updateStatisticsLine();
}

void MapPropsView::updateStatisticsLine() {
    if (!statisticsLabel_)
        return;
    statisticsLabel_->setString(
        statisticsText(UserManager::sharedUserManager()->getLevelStatistics(level_)));
}
