#include "TQSpriteImageDown.h"

#include <cstring>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

using namespace engine;

namespace {

const char* const kSpinnerImage = "images/progress_img.png";
const char* const kRefreshImage = "images/refresh_img.png";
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
    TQImageDown::keepUrl(imageUrl, url);

    spinner = Sprite::create(kSpinnerImage);
    spinner->setPosition(width / 2, height / 2);
    addChild(spinner, 10);

    Sprite* pressed = Sprite::create(kRefreshImage);
    pressed->setColor(Color3B::GRAY);
    MenuItemSprite* refresh = MenuItemSprite::create(Sprite::create(kRefreshImage), pressed,
                                                     [this](Ref* sender) { refreshBtnCallBack(sender); });
    refresh->setPosition(width / 2, height / 2);
    refreshMenu = Menu::create(refresh);
    refreshMenu->setPosition(0, 0);
    refreshMenu->setVisible(false);
    addChild(refreshMenu, 10);

    start();
    return true;
}

void TQSpriteImageDown::start() {
    stopResponseCallBack();
    spinner->runAction(RepeatForever::create(RotateBy::create(1.0f, 270.0f)));
    spinner->setRotation(255);
    spinner->setVisible(true);
    refreshMenu->setVisible(false);

    // Our reference to the request is given back when the reply is handled or detached.
    pendingRequest = TQImageDown::requestPicture(
        url, [this](HttpClient* client, HttpResponse* response) { onImageDownLoaded(client, response); });
    if (!pendingRequest)
        fail();
}

void TQSpriteImageDown::refreshBtnCallBack(Ref*) {
    start();
}

void TQSpriteImageDown::onImageDownLoaded(HttpClient*, HttpResponse* response) {
    TQImageDown::dropPending(pendingRequest, false);
    try {
        Image image;
        std::string path;
        if (!TQImageDown::savePicture(response, response->getHttpRequest()->getTag(), image, path)) {
            fail();
            return;
        }
        TQImageDown::stopSpinner(spinner);

        setTexture(path);
        TQImageDown::fitPicture(this, imageSize, image);

        if (delegate)
            delegate->onTQSpriteImageDownSuccess(tagMake);
    } catch (...) {
        fail();
    }
}

void TQSpriteImageDown::fail() {
    TQImageDown::stopSpinner(spinner);
    refreshMenu->setVisible(true);
    if (delegate)
        delegate->onTQSpriteImageDownFail(tagMake);
}

void TQSpriteImageDown::stopResponseCallBack() {
    TQImageDown::dropPending(pendingRequest, true);
}

void TQSpriteImageDown::setTagMake(int tag) {
    tagMake = tag;
}
