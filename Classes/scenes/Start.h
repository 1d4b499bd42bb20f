#pragma once
// The launch overlays the main menu puts on top of itself once per process: the service's notice, the optional
// update, a full-screen picture of a recommended app and then a small dialog recommending another. Both pictures
// rotate through the service's lists from one launch to the next.

#include <optional>
#include <string>

#include "engine/LayerColor.h"
#include "engine/Vector.h"
#include "service/AppsADSInfoItem.h"
#include "toolkit/TQButtonImageDown.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQSpriteImageDown.h"

/// Hears how the launch overlays went.
class StartDelegate {
public:
    /// The full-screen step is over, shown or skipped.
    virtual void onStartFullADSClose() = 0;
    /// The overlays have closed.
    virtual void onStartClose() = 0;

protected:
    ~StartDelegate() = default;
};

/// What of the service's text may reach the host's store openers.
namespace StoreLinks {
/// The link the host is handed for link, or nothing when it must not have it. Spaces and control characters
/// around it are dropped, as a browser drops them; any left inside refuse it. No scheme, a drive letter, or a
/// scheme that reaches the device's files or runs code ("file:", "content:", "javascript:", "data:",
/// "intent:", ...) refuses it, whatever its case; every other link is handed on for the host to open as a web
/// or store page ("market:", "https:" with a host, ...).
std::optional<std::string> openableLink(const std::string& link);
/// A package name: letters, digits and '_' in dot-separated parts, the first starting with a letter.
bool isPackageName(const std::string& name);
/// Hands the host openableLink(link); when there is none, one log line and nothing else.
void openLink(const std::string& link);
/// Opens the store page of packageName when it is a package name; otherwise one log line and nothing else.
void openStorePage(const std::string& packageName);
} // namespace StoreLinks

/// The launch overlays layer.
class Start : public engine::Layer, public TQEnvironmentAlertDelegate, public TQButtonImageDownDelegate {
public:
    /// The notice alert.
    static constexpr int ALERT_TAG_NOTICE = -1;
    /// The optional update alert.
    static constexpr int ALERT_TAG_UPDATE = 0;

    /// Two-step creation.
    static Start* create();
    /// Nothing shown yet.
    Start();
    /// Lets go of the alert delegate slot if it is still this overlay.
    virtual ~Start();
    /// Enters the stage.
    virtual void onEnter() override;
    /// Leaves the stage.
    virtual void onExit() override;
    /// The plain layer.
    virtual bool init() override;

    /// Update (tag 0) opens the game's own store page; every answer clicks.
    virtual void onTQEnvironmentAlertDone(int tag) override;
    /// Declining the update clicks.
    virtual void onTQEnvironmentAlertCancel(int tag) override;
    /// An ended touch on the full-screen picture opens its link and goes on to the dialog.
    virtual void onTQButtonImageDownTouchEvent(TQButtonImageDown* sender, engine::ui::TouchEventType type) override;

    /// The notice, the update offer, then the full-screen step (the alerts don't wait).
    void start();
    /// The service's notice, when it sent one.
    void noticePopup();
    /// The optional update, when the service has a newer version.
    void isUpdate();
    /// The full-screen picture, or straight to the end when there is none.
    void noticeImagePopup();
    /// The recommended-app dialog, or the end when there is none.
    void isMTPopup();
    /// The full-screen picture's close button (sender null from the back key): on to the dialog.
    void closeBtnCallBack(engine::Ref* sender);
    /// The dialog's close button.
    void leftBtnCallBack(engine::Ref* sender);
    /// The dialog's download button: opens the app's link.
    void rightBtnCallBack(engine::Ref* sender);
    /// Ends the overlays and takes the layer off its parent.
    void close();

    /// The index of the entry to show from list, rotating under the two keys; list must not be empty.
    static int rotationIndex(const engine::Vector<AppsADSInfoItem*>& list, const char* firstKey, const char* countKey);

    /// The opaque black layer of the full-screen step.
    engine::LayerColor* fullScreenLayer;
    /// The dimmed layer of the dialog step.
    engine::LayerColor* dialogLayer;
    /// The entry shown full-screen.
    AppsADSInfoItem* fullScreenRecord;
    /// The entry shown in the dialog.
    AppsADSInfoItem* dialogRecord;
    /// The full-screen picture.
    TQButtonImageDown* picture;
    /// The dialog's icon.
    TQSpriteImageDown* dialogIcon;
    /// Hears how the overlays went; written by the main menu.
    StartDelegate* delegate;

private:
    void leaveFullScreen();

    bool dialogStepTaken;
    bool closed;
};
