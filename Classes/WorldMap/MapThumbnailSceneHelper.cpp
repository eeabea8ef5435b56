/*
 * Looks up the fixed layout of the chapter tiles in one table, with chapter numbers counted from
 * 1. The public getters share a range check and differ only in the columns they read and the
 * default they return.
 */
#include "WorldMap/MapThumbnailSceneHelper.h"

namespace {

struct ChapterPlace {
    float x;
    float y;
    float rotation;
    float plateX;
    float plateY;
};

// Row order is chapter order. Chapter 8, for example, is the last row: spot (398, 54), tilt -7 and
// its own plate offset (25, -33), where the others use (38, -30).
constexpr ChapterPlace kPlaces[MapThumbnailSceneHelper::kChapterCount] = {
    {85, 248, -10, 38, -30}, {227, 234, 0, 38, -30}, {354, 253, -5, 38, -30},
    {328, 147, 8, 38, -30},  {159, 157, 0, 38, -30}, {110, 76, 5, 38, -30},
    {254, 70, -3, 38, -30},  {398, 54, -7, 25, -33},
};

const ChapterPlace* placeOf(int chapter) {
    if (chapter < 1 || chapter > MapThumbnailSceneHelper::kChapterCount)
        return nullptr;
    return &kPlaces[chapter - 1];
}

}  // namespace

orv::Point MapThumbnailSceneHelper::getMapThumbnailPosition(int chapter) {
    const ChapterPlace* place = placeOf(chapter);
    return place ? orv::Point(place->x, place->y) : orv::Point(0, 0);
}

float MapThumbnailSceneHelper::getMapThumbnailRotation(int chapter) {
    const ChapterPlace* place = placeOf(chapter);
    return place ? place->rotation : 0;
}

orv::Point MapThumbnailSceneHelper::getStarPlatformPosition(int chapter) {
    const ChapterPlace* place = placeOf(chapter);
    return place ? orv::Point(place->plateX, place->plateY) : orv::Point(0, 0);
}
