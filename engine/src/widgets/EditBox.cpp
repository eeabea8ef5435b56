/*
 * Holds one line of editable text and shows it in a label, with a placeholder when empty and
 * asterisks for passwords. A tap that starts and ends inside begins editing; insertText() and
 * deleteBackward() then change the text until a newline or endEditing() closes the session. Each
 * change to text or style ends in refreshLabel(), and the delegate hears of edits and of the
 * session's start and end.
 */
#include "orv/widgets/EditBox.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/RefPtr.h"
#include "orv/scene/LabelTTF.h"
#include "orv/widgets/EditBoxDelegate.h"
#include "widgets/Utf8.h"

namespace orv {

namespace {
// Room between the box's left edge and its text.
constexpr float kTextInset = 6;
}  // namespace

EditBox* EditBox::create(const Size& size, Node* background) {
    return createAutoreleased(new (std::nothrow) EditBox(), &EditBox::initWithSize, size,
                              background);
}

bool EditBox::initWithSize(const Size& size, Node* background) {
    if (!Control::init())
        return false;
    background_ = background;
    if (background_) {
        background_->setAnchorPoint(Point(0.5f, 0.5f));
        addChild(background_, -1);
    }
    label_ = LabelTTF::create("", fontName_, fontSize_);
    if (!label_)
        return false;
    label_->setAnchorPoint(Point(0, 0.5f));
    addChild(label_, 1);
    // Comes after the children are created, because the override sizes the background and places
    // the label.
    setContentSize(size);
    return true;
}

void EditBox::setContentSize(const Size& size) {
    Control::setContentSize(size);
    if (background_) {
        background_->setContentSize(size);
        background_->setPosition(Point(size.width / 2, size.height / 2));
    }
    refreshLabel();
}

void EditBox::refreshLabel() {
    // The label doesn't exist until initWithSize() has created it, so earlier calls have nothing
    // to update.
    if (!label_)
        return;
    const Size size = getContentSize();
    label_->setPosition(Point(kTextInset, size.height / 2));
    label_->setFontName(fontName_);
    label_->setFontSize(fontSize_);
    label_->setString(getDisplayedText());
    label_->setColor(text_.empty() ? placeholderFontColor_ : fontColor_);
}

void EditBox::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    refreshLabel();
}

void EditBox::setFontName(const std::string& name) {
    fontName_ = name;
    refreshLabel();
}

void EditBox::setFontSize(float size) {
    fontSize_ = size;
    refreshLabel();
}

void EditBox::setFontColor(const Color3B& color) {
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    placeholderFontColor_ = color;
    refreshLabel();
}

void EditBox::setInputFlag(InputFlag flag) {
    inputFlag_ = flag;
    refreshLabel();
}

// --- text --------------------------------------------------------------------

std::string EditBox::cutToMaxLength(const std::string& text) const {
    // Zero or a negative limit means no limit.
    if (maxLength_ <= 0)
        return text;
    return utf8::truncate(text, static_cast<std::size_t>(maxLength_));
}

// Sets the text without telling the delegate, unlike changeText(), which serves the editing calls.
void EditBox::setText(const std::string& text) {
    text_ = cutToMaxLength(text);
    refreshLabel();
}

void EditBox::setMaxLength(int length) {
    maxLength_ = length;
    // The cut is permanent: raising the limit later doesn't bring the removed text back.
    text_ = cutToMaxLength(text_);
    refreshLabel();
}

std::string EditBox::getDisplayedText() const {
    // Tested before the password flag, so the placeholder stays readable in a password box.
    if (text_.empty())
        return placeholder_;
    if (inputFlag_ == InputFlag::Password) {
        // Counts code points, not bytes: "né" takes three bytes in UTF-8 but shows two asterisks.
        return std::string(utf8::codePointCount(text_), '*');
    }
    return text_;
}

void EditBox::changeText(const std::string& text) {
    // Typing into a full box yields the same text after the cut, and the delegate isn't told.
    if (text == text_)
        return;
    text_ = text;
    refreshLabel();
    if (delegate_)
        delegate_->editBoxTextChanged(this, text_);
}

// --- editing -----------------------------------------------------------------

void EditBox::beginEditing() {
    if (editing_ || !isEnabled())
        return;
    editing_ = true;
    if (delegate_)
        delegate_->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
    if (!editing_)
        return;
    // Cleared before the delegate is called, so a nested endEditing() returns at once instead of
    // reporting twice.
    editing_ = false;
    // The delegate may remove the box when the edit ends.
    RefPtr<EditBox> keepAlive(this);
    if (delegate_)
        delegate_->editBoxEditingDidEnd(this);
    // Checked again because the first call may have cleared the delegate.
    if (delegate_)
        delegate_->editBoxReturn(this);
}

void EditBox::insertText(const std::string& text) {
    if (!editing_)
        return;
    const std::size_t newline = text.find('\n');
    // Without a newline the whole text is taken. "ab\ncd" adds "ab", ends the editing and drops
    // "cd".
    const std::string typed = text.substr(0, newline);
    RefPtr<EditBox> keepAlive(this);
    // The limit applies to the joined text: with a maximum of 5, "abcd" plus "xy" becomes "abcdx".
    if (!typed.empty())
        changeText(cutToMaxLength(text_ + typed));
    if (newline != std::string::npos)
        endEditing();
}

void EditBox::deleteBackward() {
    if (!editing_ || text_.empty())
        return;
    // Edits a copy, since changeText() compares against text_ to detect the change.
    std::string text = text_;
    utf8::popBack(text);
    changeText(text);
}

// --- touches -----------------------------------------------------------------

bool EditBox::onTouchBegan(Touch* touch) {
    if (!canTakeTouches() || !isTouchInside(touch))
        return false;
    pressed_ = true;
    return true;
}

void EditBox::onTouchEnded(Touch* touch) {
    if (!pressed_)
        return;
    pressed_ = false;
    // Tested afresh, because the finger may have slid off or the box been disabled or hidden since
    // the press.
    if (canTakeTouches() && isTouchInside(touch))
        beginEditing();
}

void EditBox::onExit() {
    // The keyboard closes with the box; its owner is leaving too and is not
    // told.
    editing_ = false;
    // A press cut short by leaving must not let a later touch end open the editor.
    pressed_ = false;
    Control::onExit();
}

}  // namespace orv
