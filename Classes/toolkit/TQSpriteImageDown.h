#pragma once
// A sprite showing a picture fetched over HTTP from a URL the game service gave (the recommended apps' icons):
// a spinner while it loads, a retry button when it fails, the saved picture scaled to the asked size.

#include "engine/Sprite.h"
#include "toolkit/TQButtonImageDown.h"
#include "toolkit/TQSpriteImageDownDelegate.h"

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
class Menu;
} // namespace engine

/// The downloaded-picture sprite.
class TQSpriteImageDown : public engine::Sprite {
public:
    /// A sprite w x h downloading url; null on failure.
    static TQSpriteImageDown* create(const char* url, float width, float height);
    /// Allocates only; create() also initialises.
    TQSpriteImageDown();
    /// Detaches a download still in flight, so its reply reaches no one.
    ~TQSpriteImageDown() override;

    using engine::Sprite::init;
    /// Size, spinner and hidden retry button, then the download starts.
    virtual bool initWithUrl(const char* url, float width, float height);

    /// Begins (or repeats) the download, the spinner showing.
    void start();
    /// The retry button: downloads again.
    void refreshBtnCallBack(engine::Ref* sender);
    /// The reply (main thread): the picture is saved and shown, or the failure look.
    void onImageDownLoaded(engine::HttpClient* client, engine::HttpResponse* response);
    /// The failure look: spinner stopped and hidden, retry shown, the delegate told.
    void fail();
    /// Detaches the pending download; its reply then reaches no one. Nothing pending: nothing happens.
    void stopResponseCallBack();
    /// Sets the tag handed to the delegate.
    void setTagMake(int tag);

    /// Hears success and failure; nothing in the game sets it.
    TQSpriteImageDownDelegate* delegate;
    /// The download in flight (retained), or null.
    engine::HttpRequest* pendingRequest;
    /// Turns while loading.
    engine::Sprite* spinner;
    /// Holds the retry button; shown only after a failure.
    engine::Menu* refreshMenu;
    /// The URL, zero-terminated; empty when the given one was too long to keep.
    char url[TQImageDown::kMaxUrlBytes + 1];
    /// The asked size, also the content size until the picture arrives.
    engine::Size imageSize;
    /// Handed to the delegate.
    int tagMake;
};
