/*
 * Finds a large fully opaque rectangle in part of a surface. Each row is first reduced to its
 * opaque run through the middle column; then the bands of rows around the middle row are compared
 * by the area of the columns they share. Pixels are read in surface coordinates, while the stored
 * runs and the result are relative to the part.
 */
#include "OpaqueInterior.h"

#include <algorithm>
#include <vector>

namespace orv {

namespace {

bool opaqueAt(const SDL_Surface* pixels, int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) +
                                                      y * pixels->pitch);
    return row[x] >> 24 == 0xff;
}

}  // namespace

SDL_Rect opaqueInterior(const SDL_Surface* pixels, const SDL_Rect& part) {
    const SDL_Rect none{0, 0, 0, 0};
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_ARGB8888 || part.x < 0 || part.y < 0 ||
        part.w <= 0 || part.h <= 0 || part.x + part.w > pixels->w || part.y + part.h > pixels->h)
        return none;
    const int middleX = part.x + part.w / 2, middleRow = part.h / 2;
    // Per row, the run of opaque pixels through the middle column; rows
    // whose middle pixel is not opaque end the search.
    std::vector<int> left(part.h, 0), right(part.h, -1);
    // A right value of -1 marks a row without a run.
    int top = middleRow, bottom = middleRow;
    for (int row = 0; row < part.h; ++row) {
        const int y = part.y + row;
        if (!opaqueAt(pixels, middleX, y))
            continue;
        int l = middleX, r = middleX;
        while (l > part.x && opaqueAt(pixels, l - 1, y))
            --l;
        while (r + 1 < part.x + part.w && opaqueAt(pixels, r + 1, y))
            ++r;
        left[row] = l - part.x;
        right[row] = r - part.x;
    }
    if (right[middleRow] < 0)
        return none;
    while (top > 0 && right[top - 1] >= 0)
        --top;
    while (bottom + 1 < part.h && right[bottom + 1] >= 0)
        ++bottom;
    // Every band of rows around the middle row: the columns all its rows
    // share make a rectangle; the largest wins.
    SDL_Rect best = none;
    int upperLeft = left[middleRow], upperRight = right[middleRow];
    // upperLeft and upperRight hold the columns shared by rows first to middleRow, so the inner
    // loop only has to add the rows below.
    for (int first = middleRow; first >= top; --first) {
        upperLeft = std::max(upperLeft, left[first]);
        upperRight = std::min(upperRight, right[first]);
        int l = upperLeft, r = upperRight;
        for (int last = middleRow; last <= bottom && l <= r; ++last) {
            l = std::max(l, left[last]);
            r = std::min(r, right[last]);
            // Further rows can only narrow the span, so an empty one ends this band.
            if (l > r)
                break;
            const long area = static_cast<long>(r - l + 1) * (last - first + 1);
            // With runs 2-5, 0-9 and 0-9 in three rows, the lower two give 10 * 2 = 20 and beat
            // all three with 4 * 3 = 12. On a tie the earlier find stays.
            if (area > static_cast<long>(best.w) * best.h)
                best = SDL_Rect{l, first, r - l + 1, last - first + 1};
        }
    }
    return best;
}

}  // namespace orv
