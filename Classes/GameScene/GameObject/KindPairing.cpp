#include "GameScene/GameObject/KindPairing.h"

#include <algorithm>

#include "GameScene/GameObject/AutomatorPlanner.h"

int largestKindPairing(KindCounts under, KindCounts over) {
    constexpr int kKinds = 15;
    // flow[a][b]: cards of kind b put on cards of kind a.
    int flow[kKinds][kKinds] = {};
    int total = 0;
    // Augmenting paths over the kinds, breadth first: right kind b is
    // reached from left kind a by a match, left a from right b by undoing
    // some flow a -> b.
    for (;;) {
        int fromLeft[kKinds], fromRight[kKinds];
        std::fill(fromLeft, fromLeft + kKinds, -1);
        std::fill(fromRight, fromRight + kKinds, -1);
        int queue[kKinds], head = 0, tail = 0;
        for (int a = 1; a < kKinds; ++a) {
            if (under[a] > 0) {
                fromLeft[a] = 0;
                queue[tail++] = a;
            }
        }
        int end = -1;
        while (head < tail && end < 0) {
            const int a = queue[head++];
            for (int b = 1; b < kKinds && end < 0; ++b) {
                if (fromRight[b] >= 0 || !AutomatorPlanner::kindsMatch(a, b)) {
                    continue;
                }
                fromRight[b] = a;
                if (over[b] > 0) {
                    end = b;
                    break;
                }
                for (int back = 1; back < kKinds; ++back) {
                    if (flow[back][b] > 0 && fromLeft[back] < 0) {
                        fromLeft[back] = b;
                        queue[tail++] = back;
                    }
                }
            }
        }
        if (end < 0) {
            return total;
        }
        // One pairing more along the path.
        int b = end;
        --over[b];
        for (;;) {
            const int a = fromRight[b];
            ++flow[a][b];
            if (fromLeft[a] == 0) {
                --under[a];
                break;
            }
            b = fromLeft[a];
            --flow[a][b];
        }
        ++total;
    }
}
