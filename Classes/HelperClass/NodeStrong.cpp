/*
 * Walks a node tree by recursion, handling each node before its children. Resuming keeps no record
 * of earlier states, so a node paused separately beforehand is resumed too.
 */
#include "HelperClass/NodeStrong.h"

#include "orv/scene/Node.h"

void NodeStrong::pauseSchedulerAndActionsRecursive(orv::Node* node) {
    if (!node)
        return;
    node->pauseSchedulerAndActions();
    for (orv::Node* child : node->getChildren())
        pauseSchedulerAndActionsRecursive(child);
}

void NodeStrong::resumeSchedulerAndActionsRecursive(orv::Node* node) {
    if (!node)
        return;
    node->resumeSchedulerAndActions();
    for (orv::Node* child : node->getChildren())
        resumeSchedulerAndActionsRecursive(child);
}
