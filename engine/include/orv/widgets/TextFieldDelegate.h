#pragma once

#include <string>

namespace orv {

class TextField;

// Asked before a text field changes. Each operation answers true to refuse
// what is about to happen; by default nothing is refused.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(TextField*) { return false; }
    virtual bool onTextFieldDetachWithIME(TextField*) { return false; }
    // `text` is about to be appended; "\n" is offered on its own and, when
    // not refused, closes the keyboard.
    virtual bool onTextFieldInsertText(TextField*, const std::string&) { return false; }
    // `deleted` (one code point) is about to be removed from the end.
    virtual bool onTextFieldDeleteBackward(TextField*, const std::string&) { return false; }
};

}  // namespace orv
