#pragma once

#include <string>

namespace orv {

// Where typed text goes: the edit box or text field being edited. The
// window hands it what the keyboard types (UTF-8, several characters at once
// from an input method), Backspace as deleteBackward() and Enter as "\n",
// the way the phone keyboard's done key ends an edit.
class TextInputHandler {
public:
    virtual ~TextInputHandler() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
};

}  // namespace orv
