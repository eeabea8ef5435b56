#include "orv/actions/NodeCamera.h"

#include <unordered_map>

namespace orv {

namespace {
// Keyed by address: an entry must go before its node does, which the node's
// destructor sees to.
std::unordered_map<const Node*, CameraState>& cameras() {
    static std::unordered_map<const Node*, CameraState> table;
    return table;
}
}  // namespace

CameraState getNodeCamera(const Node* node) {
    auto it = cameras().find(node);
    return it == cameras().end() ? CameraState() : it->second;
}

bool hasNodeCamera(const Node* node) {
    return cameras().count(node) != 0;
}

void setNodeCamera(const Node* node, const CameraState& state) {
    if (node)
        cameras()[node] = state;
}

void resetNodeCamera(const Node* node) {
    cameras().erase(node);
}

std::size_t nodeCameraCount() {
    return cameras().size();
}

}  // namespace orv
