#pragma once

namespace orv {
class Node;
struct Point;
}  // namespace orv

// The reward panels' celebration: shortly after the panel shows, a burst at
// the reward, then explosions one after another at random spots within
// `spreadWidth` x `spreadHeight` points from (50, 30). The particles remove
// themselves; the timing runs as actions of `layer`, so it ends with it.
void scheduleRewardBursts(orv::Node* layer, const orv::Point& reward, int spreadWidth,
                          int spreadHeight);
