#pragma once
// What an edit box tells its owner.

#include <string>

namespace engine::ui {

class EditBox;

/// Hears an edit box's editing. Every operation does nothing unless overridden.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    /// The box took the focus.
    virtual void editBoxEditingDidBegin(EditBox* editBox);
    /// The box let go of the focus.
    virtual void editBoxEditingDidEnd(EditBox* editBox);
    /// The text changed by typing, deleting or pasting (every change); text is the new text.
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text);
    /// The return ("done") key was pressed.
    virtual void editBoxReturn(EditBox* editBox);
};

} // namespace engine::ui
