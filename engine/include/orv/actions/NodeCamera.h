#pragma once

#include <cstddef>

namespace orv {

class Node;

// How a node is seen when an orbit camera turns it in 3D. Headless, this is
// all the turn amounts to; the renderer reads it when it draws the node.
// Angles are in degrees: angleZ turns the node about its vertical axis (0
// faces the viewer, 90 shows its edge, 180 its mirrored back) and angleX
// tilts the line of sight; radius is the eye's distance in units of the
// default one.
struct CameraState {
    float radius = 1;
    float angleZ = 0;
    float angleX = 0;
};

// Per-node camera states live in one table on the main thread. A node that
// never had one set reads the default state; a node's destructor resets its
// entry, and the state survives stopping the node's actions (a card that
// turned 180 degrees stays turned).
CameraState getNodeCamera(const Node* node);
bool hasNodeCamera(const Node* node);
void setNodeCamera(const Node* node, const CameraState& state);
void resetNodeCamera(const Node* node);
// Number of nodes with a camera state, for leak checks.
std::size_t nodeCameraCount();

}  // namespace orv
