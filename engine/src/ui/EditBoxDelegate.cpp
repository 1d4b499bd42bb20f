/*
 * Gives the edit box notifications empty bodies, so a delegate need only write those it uses.
 */
#include "engine/ui/EditBoxDelegate.h"

namespace engine::ui {

void EditBoxDelegate::editBoxEditingDidBegin(EditBox*) {}

void EditBoxDelegate::editBoxEditingDidEnd(EditBox*) {}

void EditBoxDelegate::editBoxTextChanged(EditBox*, const std::string&) {}

void EditBoxDelegate::editBoxReturn(EditBox*) {}

} // namespace engine::ui
