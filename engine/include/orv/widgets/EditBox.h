#pragma once

#include <string>

#include "orv/widgets/Control.h"

namespace orv {

class EditBoxDelegate;
class LabelTTF;

// A one-line text entry. A tap on it begins editing; while editing, typed
// text arrives through insertText() (the platform keyboard or the desktop
// typing path, and tests) and deleteBackward().
// Invariants:
// - The text never holds more than the maximum length in code points (a
//   Chinese character counts one); typing past it is cut off there.
// - Typing reaches the text only while editing.
// - The box shows its displayed text, left-aligned in the middle of its
//   height, in the placeholder colour while empty.
// - Ending an edit, by a newline in typed text or by endEditing(), is a
//   return: the delegate hears editBoxEditingDidEnd, then editBoxReturn, as
//   the phone keyboard's done key closes the box.
// Retains the background as a child. Does not retain the delegate.
class EditBox : public Control {
public:
    enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
    enum class InputFlag {
        Password,
        Sensitive,
        InitialCapsWord,
        InitialCapsSentence,
        InitialCapsAllCharacters,
    };
    // The label of the keyboard's return key.
    enum class ReturnType { Default = 0, Done = 1, Send = 2, Search = 3, Go = 4 };

    // Returns an autoreleased edit box of that size, or null. The background
    // (a nine-slice picture, say) is stretched to the size; null for none.
    static EditBox* create(const Size& size, Node* background = nullptr);

    bool initWithSize(const Size& size, Node* background);

    // Cut to the maximum length; the delegate is not told.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceholder(const std::string& placeholder);
    const std::string& getPlaceholder() const { return placeholder_; }
    // What the box shows: the placeholder while empty, one '*' per code
    // point for a password, else the text.
    std::string getDisplayedText() const;

    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color);
    const Color3B& getFontColor() const { return fontColor_; }
    void setPlaceholderFontColor(const Color3B& color);
    const Color3B& getPlaceholderFontColor() const { return placeholderFontColor_; }

    // 0 or less: no limit. A shorter limit cuts the current text.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(ReturnType type) { returnType_ = type; }
    ReturnType getReturnType() const { return returnType_; }

    // Does not retain the delegate.
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // Opens the keyboard; nothing happens while disabled or already editing.
    void beginEditing();
    // Closes it (a return); nothing happens unless editing.
    void endEditing();
    bool isEditing() const { return editing_; }
    // Appends typed text up to the maximum length; a newline ends the edit
    // after the text before it. Ignored unless editing.
    void insertText(const std::string& text);
    // Removes the last code point. Ignored unless editing.
    void deleteBackward();

    void setContentSize(const Size& size) override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onExit() override;

protected:
    EditBox() = default;

private:
    void changeText(const std::string& text);
    // Brings the label in line with the text, the font and the size.
    void refreshLabel();
    std::string cutToMaxLength(const std::string& text) const;

    Node* background_ = nullptr;
    LabelTTF* label_ = nullptr;
    EditBoxDelegate* delegate_ = nullptr;
    std::string text_;
    std::string placeholder_;
    std::string fontName_ = "Helvetica";
    float fontSize_ = 20;
    Color3B fontColor_ = Color3B::white();
    Color3B placeholderFontColor_ = Color3B::gray();
    int maxLength_ = 0;
    InputMode inputMode_ = InputMode::Any;
    InputFlag inputFlag_ = InputFlag::InitialCapsAllCharacters;
    ReturnType returnType_ = ReturnType::Default;
    bool editing_ = false;
    bool pressed_ = false;
};

}  // namespace orv
