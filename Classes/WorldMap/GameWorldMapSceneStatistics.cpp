// The map's statistics figure: on the left, above the chapter overview's button.

#include "WorldMap/GameWorldMapScene.h"
#include "WorldMap/MapStatisticsFigure.h"

namespace {

const orv::Point kFigurePosition(52, 130);
// With the buttons: under the panels, which cover the map.
constexpr int kFigureZOrder = 10;

}  // namespace

void GameWorldMapScene::buildStatisticsFigure() {
    MapStatisticsFigure* figure = MapStatisticsFigure::create();
    figure->setPosition(kFigurePosition);
    addChild(figure, kFigureZOrder);
    statisticsFigure_ = figure;
}
