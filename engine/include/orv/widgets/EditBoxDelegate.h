#pragma once

#include <string>

namespace orv {

class EditBox;

// Told about an edit box's editing. Every operation does nothing unless
// overridden. Order for one edit: editBoxEditingDidBegin, any number of
// editBoxTextChanged, editBoxEditingDidEnd, editBoxReturn.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    // After typed text or a deletion changed the text; `text` is the new one.
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    // The keyboard closed (its return key or otherwise).
    virtual void editBoxReturn(EditBox*) {}
};

}  // namespace orv
