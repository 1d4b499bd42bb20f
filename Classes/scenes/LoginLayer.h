#pragma once
// The nickname panel over the main menu: a one-line field of at most seven characters and a confirm button.
// Every edit goes to the environment's nickName at once; only a confirmed, non-empty nickname is stored.

#include <string>

#include "engine/Layer.h"
#include "engine/ui/EditBoxDelegate.h"
#include "scenes/LoginLayerDelegate.h"

namespace engine {
class Menu;
namespace ui {
class EditBox;
}
} // namespace engine

/// The nickname entry layer.
class LoginLayer : public engine::Layer, public engine::ui::EditBoxDelegate {
public:
    /// The most characters (not bytes) a nickname holds.
    static constexpr int kMaxNickNameLength = 7;
    /// The text cut to its first count whole UTF-8 characters.
    static std::string cutToCharacters(const std::string& text, int count);

    /// Two-step creation; null on failure.
    static LoginLayer* create();
    /// Reports the nickname screen code.
    LoginLayer();
    ~LoginLayer() override;

    /// The dimmed cover, the panel, the field showing the stored nickname and the confirm button.
    bool init() override;
    /// Enters the stage.
    void onEnter() override;
    /// Leaves the stage.
    void onExit() override;

    /// Turns the confirm button on.
    virtual void buttonEnable();
    /// Turns the confirm button off.
    virtual void buttonDisable();
    /// Editing began: nothing to do.
    void editBoxEditingDidBegin(engine::ui::EditBox* editBox) override;
    /// Editing ended: nothing to do.
    void editBoxEditingDidEnd(engine::ui::EditBox* editBox) override;
    /// The text changed: it becomes the environment's nickName.
    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;
    /// The done key: nothing to do.
    void editBoxReturn(engine::ui::EditBox* editBox) override;

    /// The confirm button: an empty nickname is refused with a toast, another is stored and reported.
    void startBtnCallBack(engine::Ref* sender);
    /// Closes the panel without a nickname and reports it.
    void cancelBtn();

    /// The window size, taken at initialisation.
    engine::Size winSize;
    /// The nickname field.
    engine::ui::EditBox* editBox;
    /// Hears how the panel ended; written by the main menu.
    LoginLayerDelegate* delegate;
    /// Holds the confirm button.
    engine::Menu* btnMenu;
};
