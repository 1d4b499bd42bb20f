#pragma once
// A button showing a picture fetched over HTTP from a URL the game service gave: a spinner while it loads, a
// retry button when it fails, the picture (saved in the writable directory) scaled to the asked size when it
// arrives. It reports touches only once the picture is there.

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/TouchEventType.h"
#include "toolkit/TQButtonImageDownDelegate.h"

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
class Image;
class Menu;
class Node;
class Ref;
class Sprite;
} // namespace engine

/// What the two downloaded-picture widgets share: which URLs are fetched, where a picture is kept, and how a
/// reply becomes a saved picture.
namespace TQImageDown {

/// Longest URL a widget keeps, in bytes (its url field holds one more for the terminator).
constexpr size_t kMaxUrlBytes = 127;

/// Whether url is an http or https URL of at most kMaxUrlBytes bytes.
bool isFetchableUrl(const std::string& url);
/// The picture's file name: the last component of the URL's path (query and fragment left out) when it is a plain
/// name, else a name made from a hash of the whole URL. Never holds a path separator.
std::string fileNameForUrl(const std::string& url);
/// Copies url into a widget's url field. One that does not fit is refused rather than cut (a cut one would fetch
/// something else): the field stays empty and one log line names the URL, shortened. No URL at all is logged too.
void keepUrl(const char* url, char (&field)[kMaxUrlBytes + 1]);
/// The full path in the writable directory where a picture named fileName is kept.
std::string pathForFileName(const std::string& fileName);
/// Checks the reply (2xx, a PNG or JPEG whose header gives a size of at most engine::ImageHeader::maxSide a side),
/// saves it under fileName in the writable directory and evicts that path from the texture cache; false, with one
/// log line, when anything of that fails. A PNG is kept as it came once its chunks are found whole (the texture
/// cache decodes it off the main thread); a JPEG is decoded and saved as PNG.
bool savePicture(engine::HttpResponse* response, const std::string& fileName, engine::Size& pictureSize,
                 std::string& savedPath);
/// Sends the download of url, tagged with its file name, and returns it holding one reference for the widget's
/// pending-request field; null, with one log line, when url is not fetchable.
engine::HttpRequest* requestPicture(const std::string& url,
                                    std::function<void(engine::HttpClient*, engine::HttpResponse*)> onReply);
/// Stops a widget's spinner and hides it, upright (the download is over, one way or the other).
void stopSpinner(engine::Node* spinner);
/// Scales node so the picture shows at size; a side of size 0 keeps that side unscaled.
void fitPicture(engine::Node* node, const engine::Size& size, const engine::Size& picture);
/// Empties a widget's pending-request field, giving its reference back; with detach the reply, should it still
/// come, reaches no one.
void dropPending(engine::HttpRequest*& pending, bool detach);

/// A widget's loading look, centred on its size at z 10: the spinner, and the retry button, hidden until a failure.
void addLoadingLook(engine::Node* widget, const engine::Size& size, std::function<void(engine::Ref*)> retry,
                    engine::Sprite*& spinner, engine::Menu*& refreshMenu);
/// Turns a widget's spinner, a quarter turn and a bit every second, until it is stopped.
void turnSpinner(engine::Node* spinner);
/// Begins (or repeats) a widget's download: the pending one is detached, retry hidden, the new request sent and
/// held in pending; false when url is not fetchable (the widget then shows its failure look).
bool startDownload(engine::HttpRequest*& pending, engine::Node* refreshMenu, const char* url,
                   std::function<void(engine::HttpClient*, engine::HttpResponse*)> onReply);
/// A widget's reply: the pending reference is given back and the picture saved; then the spinner stops, show
/// puts the saved picture (its path) on the widget, the widget is fitted to size and shown runs. False when any of
/// it fails (the widget then shows its failure look).
bool receivePicture(engine::HttpRequest*& pending, engine::HttpResponse* response, engine::Node* spinner,
                    engine::Node* widget, const engine::Size& size,
                    const std::function<void(const std::string& path)>& show, const std::function<void()>& shown);
/// A widget's failure look: the spinner stopped and hidden, the retry button shown.
void showFailure(engine::Node* spinner, engine::Node* refreshMenu);

} // namespace TQImageDown

/// The downloaded-picture button.
class TQButtonImageDown : public engine::ui::Button {
public:
    /// A button w x h downloading url, its picture scaled to iw x ih (0 leaves that side unscaled); null on failure.
    static TQButtonImageDown* create(const char* url, float width, float height, float imageWidth, float imageHeight,
                                     bool pressedSameAsNormal);
    /// Allocates only; create() also initialises.
    TQButtonImageDown();
    /// Detaches a download still in flight, so its reply reaches no one.
    ~TQButtonImageDown() override;

    using engine::ui::Button::init;
    /// Sizes, spinner and hidden retry button, then the download starts.
    virtual bool initWithUrl(const char* url, float width, float height, float imageWidth, float imageHeight,
                             bool pressedSameAsNormal);

    /// Enters the stage.
    void onEnter() override;
    /// Leaves the stage.
    void onExit() override;

    /// Begins (or repeats) the download.
    void start();
    /// The retry button: downloads again.
    void refreshBtnCallBack(engine::Ref* sender);
    /// The reply (main thread): the picture is saved and shown, or the failure look.
    void onImageDownLoaded(engine::HttpClient* client, engine::HttpResponse* response);
    /// The failure look: spinner stopped and hidden, retry shown.
    void fail();
    /// Detaches the pending download; its reply then reaches no one. Nothing pending: nothing happens.
    void stopResponseCallBack();
    /// Hands a touch on the shown picture to the delegate.
    void touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);

    /// Hears the button's touches; written by the owner.
    TQButtonImageDownDelegate* delegate;
    /// The download in flight (retained), or null.
    engine::HttpRequest* pendingRequest;
    /// Turns while loading.
    engine::Sprite* spinner;
    /// Holds the retry button; shown only after a failure.
    engine::Menu* refreshMenu;
    /// The URL, zero-terminated; empty when the given one was too long to keep.
    char url[TQImageDown::kMaxUrlBytes + 1];
    /// The size the picture is scaled to; 0 leaves that side unscaled.
    engine::Size imageSize;
    /// The pressed look shows the picture too (else the engine's default pressed look).
    bool pressedSameAsNormal;
};
