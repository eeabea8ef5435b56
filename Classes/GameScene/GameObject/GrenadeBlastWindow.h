#pragma once

#include <vector>

// Which bundles a grenade blasts: a window of neighbouring bundles, among
// those that still hold cards, placed around the grenade's own bundle.
// Invariants:
// - The result is a run of consecutive entries of `columns`, in their
//   order, never longer than `count` and never reaching past either end.
// - When no more bundles hold cards than the grenade blasts, all of them
//   are blasted.

// `columns`: the indexes of the bundles holding cards, in bundle order.
// `grenadeBundle`: the bundle that held the grenade's card (its position
// in `columns` counts as 0 when it is not there any more, for instance when
// it was emptied). `count`: the number of bundles the grenade blasts.
std::vector<int> grenadeBlastColumns(const std::vector<int>& columns, int grenadeBundle, int count);
