/*
 * Keeps the text of an input field and whether the field is attached to the keyboard. insertText()
 * and deleteBackward() do nothing until attachWithIME() has succeeded. An optional delegate is
 * asked before each of these changes and answers true to refuse it; without a delegate they go
 * ahead.
 */
#include "orv/widgets/TextField.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/RefPtr.h"
#include "orv/widgets/TextFieldDelegate.h"
#include "widgets/Utf8.h"

namespace orv {

TextField* TextField::create(const std::string& placeholder, const std::string& fontName,
                             float fontSize) {
    return createAutoreleased(new (std::nothrow) TextField(), &TextField::initWithPlaceholder,
                              placeholder, fontName, fontSize);
}

bool TextField::initWithPlaceholder(const std::string& placeholder, const std::string& fontName,
                                    float fontSize) {
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    placeholder_ = placeholder;
    fontName_ = fontName;
    fontSize_ = fontSize;
    return true;
}

std::size_t TextField::getCharCount() const {
    return utf8::codePointCount(text_);
}

bool TextField::attachWithIME() {
    if (attached_)
        return true;
    if (delegate_ && delegate_->onTextFieldAttachWithIME(this))
        return false;
    attached_ = true;
    return true;
}

bool TextField::detachWithIME() {
    if (!attached_)
        return true;
    if (delegate_ && delegate_->onTextFieldDetachWithIME(this))
        return false;
    attached_ = false;
    return true;
}

void TextField::insertText(const std::string& text) {
    if (!attached_)
        return;
    // A delegate may remove the field while it decides.
    RefPtr<TextField> keepAlive(this);
    // Only the part before the first newline is typed: "ab\ncd" gives newline 2 and typed "ab",
    // and "cd" is dropped. Without a newline, npos makes substr() take the whole text.
    const std::size_t newline = text.find('\n');
    const std::string typed = text.substr(0, newline);
    if (!typed.empty() && !(delegate_ && delegate_->onTextFieldInsertText(this, typed))) {
        text_ += typed;
    }
    if (newline == std::string::npos)
        return;
    // The newline is offered even if the typed part was empty or refused. It never enters text_;
    // unless refused, it ends the input.
    if (delegate_ && delegate_->onTextFieldInsertText(this, "\n"))
        return;
    detachWithIME();
}

void TextField::deleteBackward() {
    if (!attached_ || text_.empty())
        return;
    // Works on a copy, so the delegate still sees the old text and a refusal leaves text_ as it
    // was.
    std::string text = text_;
    const std::string deleted = utf8::popBack(text);
    RefPtr<TextField> keepAlive(this);
    if (delegate_ && delegate_->onTextFieldDeleteBackward(this, deleted))
        return;
    text_ = text;
}

// Clears the flag directly, not through detachWithIME(), so the delegate is not asked and cannot
// refuse.
void TextField::onExit() {
    // The keyboard does not outlive the field's time on the stage.
    attached_ = false;
    Node::onExit();
}

}  // namespace orv
