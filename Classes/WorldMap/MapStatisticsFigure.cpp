/*
 * Makes a two-line block of the player's overall record while the node is being built. The figures
 * are read from the user manager once, in init, and written straight into the labels, so a later
 * change of the record needs a new figure.
 */
#include "WorldMap/MapStatisticsFigure.h"

#include <new>
#include <string>

#include "UserManager/UserManager.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"

namespace {

const orv::Size kPlateSize(92, 30);
constexpr float kFontSize = 10;

// The line starts empty, centred across the plate at x 46, and the caller fills in its text.
// Heights 22 and 8 lie 7 either side of the plate's middle, 15.
orv::LabelTTF* addLine(orv::Node* parent, float y) {
    orv::LabelTTF* label = orv::LabelTTF::create("", "Helvetica Bold", kFontSize);
    label->setColor(orv::Color3B(255, 240, 200));
    label->setPosition(kPlateSize.width / 2, y);
    parent->addChild(label, 1);
    return label;
}

}  // namespace

MapStatisticsFigure* MapStatisticsFigure::create() {
    return orv::createAutoreleased(new (std::nothrow) MapStatisticsFigure(),
                                   &MapStatisticsFigure::init);
}

bool MapStatisticsFigure::init() {
    if (!Node::init())
        return false;
    setContentSize(kPlateSize);
    setAnchorPoint(orv::Point(0.5f, 0.5f));
    addChild(
        orv::ColorLayer::create(orv::Color4B(0, 0, 0, 130), kPlateSize.width, kPlateSize.height),
        0);
    const PlayerStatisticsModel& s = UserManager::sharedUserManager()->userModelGetUserStatistics();
    gamesLabel_ = addLine(this, 22);
    gamesLabel_->setString("已玩 " + std::to_string(s.gamesPlayed) + "  胜 " +
                           std::to_string(s.gamesWon));
    streakLabel_ = addLine(this, 8);
    streakLabel_->setString("连胜 " + std::to_string(s.winStreak) + "  最长 " +
                            std::to_string(s.bestWinStreak));
    // With no game counted the node is still built in full, labels included, and only hidden.
    setVisible(s.gamesPlayed > 0);
    return true;
}
