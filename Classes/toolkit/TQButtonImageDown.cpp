#include "toolkit/TQButtonImageDown.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/ImageHeader.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/UserDefault.h"

using namespace engine;

namespace {

const char* const kSpinnerImage = "images/progress_img.png";
const char* const kRefreshImage = "images/refresh_img.png";
const size_t kMaxPlainNameLength = 100;

// Only text is lowered, so prefix must be given in lower case. The folding covers ASCII letters
// and does not depend on the locale.
bool startsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (text.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i])
            return false;
    }
    return true;
}

// Accepts only names that can be used directly as a file name. A URL ending in '/' leaves an empty
// name and "a.png?x=1" holds a '?', so both are refused and get a hashed name instead.
bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > kMaxPlainNameLength || name == "." || name == "..")
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok)
            return false;
    }
    // The key-value store lives in the same directory; a picture must never land on its files.
    return name.rfind(UserDefault::fileName, 0) != 0;
}

// This is 64-bit FNV-1a. The same URL gives the same name on each run; changing the algorithm
// would give hashed pictures new file names.
uint64_t hashOf(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

namespace TQImageDown {

// The limit matches the button's url field: 127 bytes pass, 128 do not.
bool isFetchableUrl(const std::string& url) {
    if (url.size() > kMaxUrlBytes)
        return false;
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

std::string fileNameForUrl(const std::string& url) {
    // The name comes from the path alone: a query or a fragment names nothing on the server's side, and
    // "q8.png#../../frag8.png" must not be kept as "frag8.png".
    const std::string withoutFragment = url.substr(0, url.find('#'));
    const std::string address = withoutFragment.substr(0, withoutFragment.find('?'));
    const size_t scheme = address.find("://");
    const size_t pathStart = address.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    const std::string path = pathStart == std::string::npos ? std::string() : address.substr(pathStart);
    const std::string last = path.substr(path.empty() ? 0 : path.rfind('/') + 1);
    if (isPlainName(last))
        return last;
    char name[32];
    std::snprintf(name, sizeof name, "img_%016" PRIx64 ".png", hashOf(url));
    return name;
}

std::string pathForFileName(const std::string& fileName) {
    return FileUtils::getInstance().getWritablePath() + fileName;
}

bool savePicture(HttpResponse* response, const std::string& fileName, Size& pictureSize, std::string& savedPath) {
    if (!response || !response->isSucceed())
        return false;
    const long status = response->getResponseCode();
    if (status < 200 || status > 299) {
        logfLevel(LogLevel::Warning, "picture: HTTP %ld for %s", status, fileName.c_str());
        return false;
    }
    const std::vector<char>& body = response->getResponseData();
    const auto* bytes = reinterpret_cast<const uint8_t*>(body.data());
    const std::string path = pathForFileName(fileName);
    // The header first, whichever way the picture is kept: one claiming a side too long to show, or of a kind
    // whose header isn't read, is never decoded, here or on any later launch.
    ImageHeader header;
    std::string error;
    if (!ImageHeader::read(bytes, body.size(), header, error)) {
        logfLevel(LogLevel::Warning, "picture: %s refused: %s", fileName.c_str(), error.c_str());
        return false;
    }
    bool saved = false;
    if (header.format == ImageHeader::Format::Png) {
        // A full-screen advert takes longer to decode and encode again than a frame lasts: a PNG is kept as it
        // came, so its chunks are checked instead: a cut-off or damaged picture gets the retry button.
        if (!Image::isWholePng(bytes, body.size())) {
            logfLevel(LogLevel::Warning, "picture: %s is not a whole image", fileName.c_str());
            return false;
        }
        saved = FileUtils::getInstance().writeDataToFile(std::vector<uint8_t>(bytes, bytes + body.size()), path);
    } else {
        Image image;
        if (!image.initWithImageData(bytes, body.size(), error)) {
            logfLevel(LogLevel::Warning, "picture: %s is not an image (%s)", fileName.c_str(), error.c_str());
            return false;
        }
        saved = image.saveToFile(path);
    }
    if (!saved) {
        logfLevel(LogLevel::Warning, "picture: cannot save %s", path.c_str());
        return false;
    }
    // A new picture under an old name must show, not the one the cache still holds.
    TextureCache::getInstance().removeTextureForKey(path);
    pictureSize = Size(static_cast<float>(header.width), static_cast<float>(header.height));
    savedPath = path;
    return true;
}

void keepUrl(const char* given, char (&field)[kMaxUrlBytes + 1]) {
    field[0] = '\0';
    const std::string url = given ? given : "";
    if (url.empty()) {
        log(LogLevel::Warning, "picture: not fetched: no URL given");
        return;
    }
    if (url.size() <= kMaxUrlBytes) {
        std::strcpy(field, url.c_str());
        return;
    }
    // Shortened for the log, at a character's start so the line stays readable text.
    size_t cut = 60;
    while (cut > 0 && (static_cast<unsigned char>(url[cut]) & 0xC0) == 0x80)
        --cut;
    logfLevel(LogLevel::Warning, "picture: not fetched: the URL is %zu bytes, over %zu: \"%s...\"", url.size(),
              kMaxUrlBytes, url.substr(0, cut).c_str());
}

HttpRequest* requestPicture(const std::string& url, std::function<void(HttpClient*, HttpResponse*)> onReply) {
    if (!isFetchableUrl(url)) {
        // An empty field is a URL keepUrl refused, and named, when the widget was made.
        if (!url.empty())
            logfLevel(LogLevel::Warning, "picture: not fetched: \"%s\"", url.c_str());
        return nullptr;
    }
    HttpRequest* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::Get);
    request->setUrl(url);
    request->setTag(fileNameForUrl(url));
    request->setResponseCallback(std::move(onReply));
    HttpClient::getInstance()->send(request);
    return request;
}

// Stopping the rotation leaves the node at whatever angle it had reached, hence the reset to 0.
void stopSpinner(Node* spinner) {
    spinner->stopAllActions();
    spinner->setRotation(0);
    spinner->setVisible(false);
}

void fitPicture(Node* node, const Size& size, const Size& picture) {
    if (size.width > 0)
        node->setScaleX(size.width / picture.width);
    if (size.height > 0)
        node->setScaleY(size.height / picture.height);
}

// Takes the field by reference so that it can be nulled here, which makes a second call harmless.
// The callback is cleared before the release because the HTTP client may still be using the
// request.
void dropPending(HttpRequest*& pending, bool detach) {
    if (!pending)
        return;
    if (detach)
        pending->setResponseCallback(nullptr);
    pending->release();
    pending = nullptr;
}

void addLoadingLook(Node* widget, const Size& size, std::function<void(Ref*)> retry, Sprite*& spinner,
                    Menu*& refreshMenu) {
    spinner = Sprite::create(kSpinnerImage);
    spinner->setPosition(size.width / 2, size.height / 2);
    widget->addChild(spinner, 10);

    Sprite* pressed = Sprite::create(kRefreshImage);
    pressed->setColor(Color3B::GRAY);
    MenuItemSprite* refresh = MenuItemSprite::create(Sprite::create(kRefreshImage), pressed, std::move(retry));
    refresh->setPosition(size.width / 2, size.height / 2);
    refreshMenu = Menu::create(refresh);
    refreshMenu->setPosition(0, 0);
    refreshMenu->setVisible(false);
    widget->addChild(refreshMenu, 10);
}

void turnSpinner(Node* spinner) {
    spinner->runAction(RepeatForever::create(RotateBy::create(1.0f, 270.0f)));
}

bool startDownload(HttpRequest*& pending, Node* refreshMenu, const char* url,
                   std::function<void(HttpClient*, HttpResponse*)> onReply) {
    dropPending(pending, true);
    refreshMenu->setVisible(false);
    // The widget's reference to the request is given back when the reply is handled or detached.
    pending = requestPicture(url, std::move(onReply));
    return pending != nullptr;
}

bool receivePicture(HttpRequest*& pending, HttpResponse* response, Node* spinner, Node* widget, const Size& size,
                    const std::function<void(const std::string&)>& show, const std::function<void()>& shown) {
    dropPending(pending, false);
    try {
        Size picture;
        std::string path;
        if (!savePicture(response, response->getHttpRequest()->getTag(), picture, path))
            return false;
        stopSpinner(spinner);
        show(path);
        fitPicture(widget, size, picture);
        shown();
        return true;
    } catch (...) {
        return false;
    }
}

void showFailure(Node* spinner, Node* refreshMenu) {
    stopSpinner(spinner);
    refreshMenu->setVisible(true);
}

} // namespace TQImageDown

TQButtonImageDown* TQButtonImageDown::create(const char* imageUrl, float width, float height, float imageWidth,
                                             float imageHeight, bool sameAsNormal) {
    return finishCreate(new (std::nothrow) TQButtonImageDown(), [&](TQButtonImageDown* button) {
        return button->initWithUrl(imageUrl, width, height, imageWidth, imageHeight, sameAsNormal);
    });
}

TQButtonImageDown::TQButtonImageDown()
    : delegate(nullptr), pendingRequest(nullptr), spinner(nullptr), refreshMenu(nullptr), url{},
      pressedSameAsNormal(false) {}

// The callback captured this, so a reply arriving after destruction would call into freed memory
// if it were not detached.
TQButtonImageDown::~TQButtonImageDown() {
    stopResponseCallBack();
}

bool TQButtonImageDown::initWithUrl(const char* imageUrl, float width, float height, float imageWidth,
                                    float imageHeight, bool sameAsNormal) {
    if (!Button::init())
        return false;
    imageSize = Size(imageWidth, imageHeight);
    setContentSize(Size(width, height));
    pressedSameAsNormal = sameAsNormal;
    TQImageDown::keepUrl(imageUrl, url);
    TQImageDown::addLoadingLook(
        this, Size(width, height), [this](Ref* sender) { refreshBtnCallBack(sender); }, spinner, refreshMenu);
    start();
    return true;
}

void TQButtonImageDown::onEnter() {
    Button::onEnter();
}

// Leaving the stage does not cancel the download; only start and the destructor detach it.
void TQButtonImageDown::onExit() {
    Button::onExit();
}

// The button's retry leaves the spinner as the failure left it: hidden.
void TQButtonImageDown::start() {
    TQImageDown::turnSpinner(spinner);
    if (!TQImageDown::startDownload(
            pendingRequest, refreshMenu, url,
            [this](HttpClient* client, HttpResponse* response) { onImageDownLoaded(client, response); }))
        fail();
}

void TQButtonImageDown::refreshBtnCallBack(Ref*) {
    start();
}

void TQButtonImageDown::onImageDownLoaded(HttpClient*, HttpResponse* response) {
    const bool shown = TQImageDown::receivePicture(
        pendingRequest, response, spinner, this, imageSize,
        [this](const std::string& path) { loadTextures(path, pressedSameAsNormal ? path : std::string(), path); },
        [this] { addTouchEventListener([this](Ref* sender, ui::TouchEventType type) { touchEvent(sender, type); }); });
    if (!shown)
        fail();
}

void TQButtonImageDown::fail() {
    TQImageDown::showFailure(spinner, refreshMenu);
}

void TQButtonImageDown::stopResponseCallBack() {
    TQImageDown::dropPending(pendingRequest, true);
}

// The delegate may be null, in which case the touch is dropped. It is a plain pointer, so the
// owner must reset it before the delegate is destroyed.
void TQButtonImageDown::touchEvent(Ref*, ui::TouchEventType type) {
    if (delegate)
        delegate->onTQButtonImageDownTouchEvent(this, type);
}
