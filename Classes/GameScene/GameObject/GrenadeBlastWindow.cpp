#include "GameScene/GameObject/GrenadeBlastWindow.h"

#include <algorithm>

namespace {

// columns[first .. first + length - 1], cut to what exists.
std::vector<int> run(const std::vector<int>& columns, int first, int length) {
    const int size = static_cast<int>(columns.size());
    first = std::max(first, 0);
    const int last = std::min(first + length, size);
    std::vector<int> chosen;
    for (int k = first; k < last; ++k)
        chosen.push_back(columns[static_cast<std::size_t>(k)]);
    return chosen;
}

}  // namespace

std::vector<int> grenadeBlastColumns(const std::vector<int>& columns, int grenadeBundle,
                                     int count) {
    const int c = static_cast<int>(columns.size());
    const int n = count;
    if (n <= 0 || c == 0)
        return {};
    if (c <= n)
        return columns;
    const auto found = std::find(columns.begin(), columns.end(), grenadeBundle);
    const int i = found == columns.end() ? 0 : static_cast<int>(found - columns.begin());
    if (i == 0)
        return run(columns, 0, n);
    if (i == c - 1)
        return run(columns, c - n, n);
    switch (n) {
        case 3:
            return run(columns, i - 1, 3);
        case 4:
            return i == 1 ? run(columns, 0, 4) : run(columns, i - 2, 4);
        case 5:
            if (i == 1)
                return run(columns, 0, 5);
            if (i == 4)
                return run(columns, 1, 5);
            // Centred on the grenade, ending at the last column when the
            // centred window would run past it.
            return i + 2 > c - 1 ? run(columns, c - 5, 5) : run(columns, i - 2, 5);
        default:
            // The first n columns near the left; further right the n columns
            // that end at the last one, so a grenade always blasts n bundles
            // while n hold cards.
            return i <= 3 ? run(columns, 0, n) : run(columns, c - n, n);
    }
}
