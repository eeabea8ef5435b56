/*
 * Routes typed text and backspaces to whichever widget of the running scene is taking input.
 * Nothing is remembered between calls: each one walks the scene tree again, looking first for an
 * edit box being edited, then for a text field attached to the input method.
 */
#include "orv/desktop/SceneTextInput.h"

#include "orv/director/Director.h"
#include "orv/scene/Scene.h"
#include "orv/widgets/EditBox.h"
#include "orv/widgets/TextField.h"

namespace orv {

namespace {

// Searches depth first, a node before its children, so the first match in child order wins; an
// invisible node hides its whole subtree.
template <typename Widget, typename Test>
Widget* findWidget(Node* node, Test isTaking) {
    if (!node || !node->isVisible())
        return nullptr;
    if (auto* widget = dynamic_cast<Widget*>(node)) {
        if (isTaking(widget))
            return widget;
    }
    for (Node* child : node->getChildren()) {
        if (Widget* found = findWidget<Widget>(child, isTaking))
            return found;
    }
    return nullptr;
}

EditBox* editingBox() {
    return findWidget<EditBox>(Director::getInstance()->getRunningScene(),
                               [](EditBox* box) { return box->isEditing(); });
}

TextField* attachedField() {
    return findWidget<TextField>(Director::getInstance()->getRunningScene(),
                                 [](TextField* field) { return field->isAttachedWithIME(); });
}

}  // namespace

Node* SceneTextInput::editingNode() {
    if (EditBox* box = editingBox())
        return box;
    return attachedField();
}

void SceneTextInput::insertText(const std::string& utf8) {
    // With neither kind of widget active, the text is dropped.
    if (EditBox* box = editingBox())
        box->insertText(utf8);
    else if (TextField* field = attachedField())
        field->insertText(utf8);
}

void SceneTextInput::deleteBackward() {
    if (EditBox* box = editingBox())
        box->deleteBackward();
    else if (TextField* field = attachedField())
        field->deleteBackward();
}

}  // namespace orv
