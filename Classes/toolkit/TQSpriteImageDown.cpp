/*
 * Shows a fixed-size placeholder with a spinner, downloads a picture and puts it in place, leaving
 * the shared work to the TQImageDown helpers. Setup and the retry button both go through start; a
 * refused start and a failed reply both end in fail. The pending request is the state they share,
 * and the destructor drops it because the reply callback holds a plain pointer to this sprite.
 */
#include "toolkit/TQSpriteImageDown.h"

#include "engine/Menu.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpResponse.h"

using namespace engine;

namespace {

// Reported to the delegate until setTagMake replaces it.
const int kNoTagMake = -48572;

} // namespace

TQSpriteImageDown* TQSpriteImageDown::create(const char* imageUrl, float width, float height) {
    return finishCreate(new (std::nothrow) TQSpriteImageDown(),
                        [&](TQSpriteImageDown* sprite) { return sprite->initWithUrl(imageUrl, width, height); });
}

TQSpriteImageDown::TQSpriteImageDown()
    : delegate(nullptr), pendingRequest(nullptr), spinner(nullptr), refreshMenu(nullptr), url{}, tagMake(kNoTagMake) {}

TQSpriteImageDown::~TQSpriteImageDown() {
    stopResponseCallBack();
}

bool TQSpriteImageDown::initWithUrl(const char* imageUrl, float width, float height) {
    if (!Sprite::init())
        return false;
    imageSize = Size(width, height);
    setContentSize(imageSize);
    // The URL must be kept and the spinner made before start, which uses both at once.
    TQImageDown::keepUrl(imageUrl, url);
    TQImageDown::addLoadingLook(
        this, imageSize, [this](Ref* sender) { refreshBtnCallBack(sender); }, spinner, refreshMenu);
    start();
    return true;
}

// Unlike the button's, the sprite's retry shows its spinner again.
void TQSpriteImageDown::start() {
    TQImageDown::turnSpinner(spinner);
    spinner->setRotation(255);
    spinner->setVisible(true);
    // A download that cannot start fails right here. During initWithUrl the delegate is still
    // null, so such an early failure shows only in the sprite's look.
    if (!TQImageDown::startDownload(
            pendingRequest, refreshMenu, url,
            [this](HttpClient* client, HttpResponse* response) { onImageDownLoaded(client, response); }))
        fail();
}

void TQSpriteImageDown::refreshBtnCallBack(Ref*) {
    start();
}

void TQSpriteImageDown::onImageDownLoaded(HttpClient*, HttpResponse* response) {
    const bool shown = TQImageDown::receivePicture(
        pendingRequest, response, spinner, this, imageSize, [this](const std::string& path) { setTexture(path); },
        [this] {
            if (delegate)
                delegate->onTQSpriteImageDownSuccess(tagMake);
        });
    if (!shown)
        fail();
}

void TQSpriteImageDown::fail() {
    TQImageDown::showFailure(spinner, refreshMenu);
    if (delegate)
        delegate->onTQSpriteImageDownFail(tagMake);
}

void TQSpriteImageDown::stopResponseCallBack() {
    TQImageDown::dropPending(pendingRequest, true);
}

void TQSpriteImageDown::setTagMake(int tag) {
    tagMake = tag;
}
