#pragma once

#include "orv/desktop/TextInputHandler.h"

namespace orv {

class Node;

// Typed text for whatever the running scene is editing: the first edit box
// being edited, or else the first text field attached to the keyboard, found
// depth first in drawing order. With nothing being edited the text is
// dropped. The window uses one of these unless it is given another handler.
class SceneTextInput : public TextInputHandler {
public:
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;

    // The widget typing would reach now, or null.
    static Node* editingNode();
};

}  // namespace orv
