#pragma once

#include <string>

#include "orv/scene/Node.h"

namespace orv {

class TextFieldDelegate;

// A text node that takes keyboard input while attached to the input method
// (the keyboard). Unlike an edit box it has no box and no tap handling: its
// owner decides when to attach it.
// Invariants:
// - Input reaches the text only while attached, and only what the delegate
//   does not refuse.
// Does not retain the delegate.
class TextField : public Node {
public:
    // Returns an autoreleased text field.
    static TextField* create(const std::string& placeholder = "",
                             const std::string& fontName = "Helvetica", float fontSize = 20);

    bool initWithPlaceholder(const std::string& placeholder, const std::string& fontName,
                             float fontSize);

    // Sets the text as it is; the delegate is not asked.
    void setString(const std::string& text) { text_ = text; }
    const std::string& getString() const { return text_; }
    void setPlaceholder(const std::string& placeholder) { placeholder_ = placeholder; }
    const std::string& getPlaceholder() const { return placeholder_; }
    // The placeholder while empty, else the text.
    const std::string& getDisplayedText() const { return text_.empty() ? placeholder_ : text_; }
    // Number of code points in the text.
    std::size_t getCharCount() const;
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    void setColorSpaceHolder(const Color3B& color) { placeholderColor_ = color; }
    const Color3B& getColorSpaceHolder() const { return placeholderColor_; }

    // Does not retain the delegate.
    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    TextFieldDelegate* getDelegate() const { return delegate_; }

    // Each answers whether the field is now attached (detached), unless the
    // delegate refused.
    bool attachWithIME();
    bool detachWithIME();
    bool isAttachedWithIME() const { return attached_; }

    // Appends typed text; a newline detaches after the text before it.
    // Ignored unless attached.
    void insertText(const std::string& text);
    // Removes the last code point. Ignored unless attached.
    void deleteBackward();

    void onExit() override;

protected:
    TextField() = default;

private:
    TextFieldDelegate* delegate_ = nullptr;
    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    float fontSize_ = 20;
    Color3B placeholderColor_ = Color3B::gray();
    bool attached_ = false;
};

}  // namespace orv
