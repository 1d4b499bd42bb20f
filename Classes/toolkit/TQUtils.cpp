/*
 * Gathers stateless helpers for sound, random numbers, toasts, text, time and sprite geometry. The
 * sound calls pass straight to the audio engine, with the short overloads filling in no looping. A
 * toast builds its own nodes on the running scene and removes them when its actions end, so
 * callers keep no handle. The remaining helpers compute from their arguments, apart from those
 * that read the clock or a random source.
 */
#include "toolkit/TQUtils.h"

#include <sys/time.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/actions/Actions.h"
#include "engine/platform/AudioEngine.h"

using namespace engine;

TQUtils* TQUtils::instance = nullptr;

TQUtils* TQUtils::getInstance() {
    if (!instance)
        instance = new TQUtils();
    return instance;
}

void TQUtils::releaseInstance() {
    delete instance;
    // Clearing the pointer lets a later getInstance make a new object instead of returning the
    // deleted one.
    instance = nullptr;
}

// --- Sound ----------------------------------------------------------------------------------------------------

unsigned int TQUtils::playEffect(const std::string& path) {
    return playEffect(path, false);
}

unsigned int TQUtils::playEffect(const std::string& path, bool loop) {
    return AudioEngine::getInstance()->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

void TQUtils::preloadEffect(const std::string& path) {
    AudioEngine::getInstance()->preloadEffect(path);
}

void TQUtils::stopEffect(unsigned int id) {
    AudioEngine::getInstance()->stopEffect(id);
}

void TQUtils::stopAllEffects() {
    AudioEngine::getInstance()->stopAllEffects();
}

void TQUtils::pauseAllEffects() {
    AudioEngine::getInstance()->pauseAllEffects();
}

void TQUtils::resumeAllEffects() {
    AudioEngine::getInstance()->resumeAllEffects();
}

void TQUtils::playBackgroundMusic(const std::string& path) {
    playBackgroundMusic(path, false);
}

void TQUtils::playBackgroundMusic(const std::string& path, bool loop) {
    AudioEngine::getInstance()->playBackgroundMusic(path, loop);
}

void TQUtils::preloadBackgroundMusic(const std::string& path) {
    AudioEngine::getInstance()->preloadBackgroundMusic(path);
}

void TQUtils::stopBackgroundMusic() {
    AudioEngine::getInstance()->stopBackgroundMusic();
}

void TQUtils::pauseBackgroundMusic() {
    AudioEngine::getInstance()->pauseBackgroundMusic();
}

void TQUtils::resumeBackgroundMusic() {
    AudioEngine::getInstance()->resumeBackgroundMusic();
}

bool TQUtils::isBackgroundMusicPlaying() {
    return AudioEngine::getInstance()->isBackgroundMusicPlaying();
}

// --- Random numbers -------------------------------------------------------------------------------------------

// A range of nothing has no number to give; the base (or 0) is the one honest answer.
int TQUtils::getArc4random(int n) {
    return getArc4random(n, 0);
}

int TQUtils::getArc4random(int n, int base) {
    if (n < 1)
        return base;
    // The magnitude is taken after the base is added, so a negative base folds over: base -5 with
    // n 3 draws -5 to -3 and returns 5 to 3. A range across zero repeats values: base -1 with n 3
    // gives 1, 0 or 1.
    const long long value = static_cast<long long>(base) + Random::uniform(static_cast<uint32_t>(n));
    return static_cast<int>(std::llabs(value));
}

int TQUtils::getArc4random(long n) {
    if (n < 1)
        return 0;
    const uint32_t range = n > static_cast<long>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(n);
    // The draw is read as an int and its magnitude taken; the one int whose magnitude does not fit gives the largest.
    const int32_t value = static_cast<int32_t>(Random::uniform(range));
    // Draws of 2^31 and above read as negative: 2500000000 becomes -1794967296 and is returned as
    // 1794967296. Negating INT32_MIN would overflow, hence its own case.
    return value == INT32_MIN ? INT32_MAX : (value < 0 ? -value : value);
}

int TQUtils::getRandom(int n) {
    return getRandom(0, n);
}

int TQUtils::getRandom(int base, int n) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    if (n < 1)
        return base;
    // The remainder lies between 0 and n - 1, so base 5 with n 3 gives 5, 6 or 7.
    return base + std::rand() % n;
}

// --- Toast ----------------------------------------------------------------------------------------------------

void TQUtils::showToast(const char* text, ToastPos pos) {
    Scene* scene = Director::getInstance()->getRunningScene();
    // With no running scene there is nothing to hang the band on, and the message is dropped.
    if (!scene)
        return;
    const Size win = Director::getInstance()->getWinSize();
    const float bandHeight = 69.0f;

    LayerColor* band = LayerColor::create(Color4B(35, 35, 35, 230), win.width, bandHeight);
    // The band, its line and its label each start at opacity 0 and run a fade of their own, so the
    // three sequences must keep the same timings to appear and vanish together.
    band->setOpacity(0);
    scene->addChild(band, INT_MAX);

    LayerColor* line = LayerColor::create(Color4B(150, 150, 150, 230), win.width, 1.0f);
    line->setPosition(0.0f, bandHeight);
    line->setOpacity(0);
    band->addChild(line);

    Label* label = Label::createWithSystemFont(text ? text : "", "", 28, Size::ZERO, TextHAlignment::Center,
                                               TextVAlignment::Center);
    if (label) {
        label->setTextColor(Color4B(255, 255, 255, 255));
        label->setPosition(win.width / 2, bandHeight / 2);
        label->setOpacity(0);
        band->addChild(label);
    }

    // The bottom place is the default, which also catches values outside the enum. In a window
    // 1000 high the band goes to 200 for bottom, 800 for top and 500 for middle.
    float y = win.height / 5;
    if (pos == TOAST_TOP)
        y = win.height - win.height / 5;
    if (pos == TOAST_MIDDLE)
        y = win.height / 2;
    band->setPosition(0.0f, y);

    // The steps add up to 0.1 + 2.0 + 0.3 = 2.4 seconds. Only the band removes itself, since the
    // line and label are its children and leave with it.
    band->runAction(Sequence::create(FadeTo::create(0.1f, 230), DelayTime::create(2.0f), FadeOut::create(0.3f),
                                     RemoveSelf::create(true)));
    line->runAction(Sequence::create(FadeTo::create(0.1f, 230), DelayTime::create(2.0f), FadeOut::create(0.3f)));
    if (label) {
        label->runAction(Sequence::create(FadeTo::create(0.1f, 255), DelayTime::create(2.0f), FadeOut::create(0.3f)));
    }
}

// --- Numbers, text and geometry -------------------------------------------------------------------------------

std::string TQUtils::to_string(int value) {
    return std::to_string(value);
}

std::string TQUtils::to_string(long value) {
    return std::to_string(value);
}

// A comma goes in wherever the number of characters left is a multiple of three: "1234567" gets
// one before index 1 and one before index 4, giving "1,234,567". The test on i keeps "123" from
// starting with a comma. Characters are counted without being checked, so the text should hold
// digits alone; a minus sign would count as one of them.
std::string TQUtils::toComma(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string TQUtils::getCommaToBMFontWon(int amount) {
    // Widening before taking the magnitude matters for INT_MIN, whose positive value does not fit
    // an int. An amount of -1234567 comes out as "1,234,567w".
    const long long magnitude = std::llabs(static_cast<long long>(amount));
    return toComma(std::to_string(magnitude)) + "w";
}

int64_t TQUtils::getCurrentTimeInMilli() {
    timeval now{};
    gettimeofday(&now, nullptr);
    // The seconds are widened before the multiplication so that it is done in 64 bits.
    // Microseconds are cut, not rounded: 5 s and 999999 us give 5999.
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

double TQUtils::getDistance(const Vec2& a, const Vec2& b) {
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

double TQUtils::getAngle(double x1, double y1, double x2, double y2) {
    // The result runs from -180 to 180, with 0 along positive x and 90 along positive y; from (0,
    // 0) to (0, 5) it is 90.
    return std::atan2(y2 - y1, x2 - x1) * 180.0 / M_PI;
}

namespace {

// Whether the sprite draws something at a point of the root's space: the pixel under it is not transparent.
bool drawsAt(Sprite* sprite, const Vec2& worldPoint) {
    const Texture* texture = sprite->getTexture();
    if (!texture || !sprite->isVisible())
        return false;
    const Vec2 local = sprite->convertToNodeSpace(worldPoint);
    const Size size = sprite->getContentSize();
    // The right and top edges are outside, so a point on the border between two adjoining sprites
    // does not count for both.
    if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height)
        return false;
    const Rect& rect = sprite->getTextureRect();
    const float u = sprite->isFlippedX() ? size.width - local.x : local.x;
    // Node coordinates rise upwards while picture rows count downwards, so an unflipped sprite
    // needs its height turned round. In a sprite 10 high, local y 2.5 reads row 7 of its
    // rectangle, or row 2 when flipped.
    const float v = sprite->isFlippedY() ? local.y : size.height - local.y;
    const int x = static_cast<int>(rect.origin.x + u);
    const int y = static_cast<int>(rect.origin.y + v);
    if (x < 0 || y < 0 || x >= texture->getPixelsWide() || y >= texture->getPixelsHigh())
        return false;
    return texture->isOpaqueAt(x, y);
}

// A node without a parent already has its position in root space, so the point is returned
// unchanged.
Vec2 toWorld(Node* node, const Vec2& parentPoint) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(parentPoint) : parentPoint;
}

} // namespace

bool TQUtils::areSpritesColliding(Sprite* a, Sprite* b, bool pixel) {
    if (!a || !b)
        return false;
    // Each box is in its own parent's coordinates and the two are compared directly, so both
    // parents must share one coordinate space. The cheap box test comes first and spares separate
    // sprites the pixel loop.
    const Rect ra = a->getBoundingBox();
    const Rect rb = b->getBoundingBox();
    if (!ra.intersectsRect(rb))
        return false;
    if (!pixel)
        return true;
    // The overlap, sampled at every point of a's parent space: some point must be drawn by both pictures.
    const float left = std::max(ra.origin.x, rb.origin.x);
    const float right = std::min(ra.origin.x + ra.size.width, rb.origin.x + rb.size.width);
    const float bottom = std::max(ra.origin.y, rb.origin.y);
    const float top = std::min(ra.origin.y + ra.size.height, rb.origin.y + rb.size.height);
    // Samples sit half a unit inside the overlap and one unit apart: from 10 to 13 they fall at
    // 10.5, 11.5 and 12.5. The search stops at the first point that both sprites draw, so the
    // slowest case is boxes that overlap without a shared pixel.
    for (float y = bottom + 0.5f; y < top; y += 1.0f) {
        for (float x = left + 0.5f; x < right; x += 1.0f) {
            const Vec2 world = toWorld(a, Vec2(x, y));
            if (drawsAt(a, world) && drawsAt(b, world))
                return true;
        }
    }
    return false;
}

bool TQUtils::intersectsSprite(Sprite* a, Sprite* b, float fa, float fb) {
    // The factors are divisors, so zero is refused before it can be divided by.
    if (!a || !b || fa == 0.0f || fb == 0.0f)
        return false;
    const Rect ra = a->getBoundingBox();
    const Rect rb = b->getBoundingBox();
    const float ax = ra.origin.x + ra.size.width / 2, ay = ra.origin.y + ra.size.height / 2;
    const float bx = rb.origin.x + rb.size.width / 2, by = rb.origin.y + rb.size.height / 2;
    // The full size is divided to get a half extent, so a factor of 2 keeps the box as it is and 4
    // halves it. Two boxes 100 wide with factor 4 reach 25 each and meet when their centres are at
    // most 50 apart on x; the y axis must agree too.
    const float ahw = ra.size.width / fa, ahh = ra.size.height / fa;
    const float bhw = rb.size.width / fb, bhh = rb.size.height / fb;
    return std::fabs(ax - bx) <= ahw + bhw && std::fabs(ay - by) <= ahh + bhh;
}

double TQUtils::Rounding(double x, int digits) {
    const double scale = std::pow(10.0, digits);
    // Adding a half and flooring sends ties upwards, also below zero: with 0 digits, 2.5 gives 3
    // and -2.5 gives -2.
    return std::floor(x * scale + 0.5) / scale;
}

std::vector<std::string> TQUtils::Split(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> pieces;
    // Runs of delimiters are skipped whole, so no empty piece is ever stored: ",a,,b," split at
    // "," gives "a" and "b". Empty text, or text of delimiters alone, gives an empty list.
    size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const size_t end = text.find_first_of(delimiters, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
    return pieces;
}

std::string TQUtils::clearTimeString(long long milliseconds) {
    int minutes = 0;
    double seconds = 0.0;
    // Anything over an hour is shown as 60 minutes and 0 seconds. Below that, 62500 ms splits into
    // 1 minute and a rest of 2500 ms, which becomes 2.5 seconds.
    if (milliseconds > 60LL * 60 * 1000) {
        minutes = 60;
    } else {
        minutes = static_cast<int>(milliseconds / 60000);
        seconds = Rounding(static_cast<double>(milliseconds % 60000) / 1000.0, 2);
    }
    char buffer[64];
    // The %g format drops trailing zeros, so 2.50 prints as 2.5 and 3.00 as 3.
    std::snprintf(buffer, sizeof buffer, "%d분%g초", minutes, seconds);
    return buffer;
}

std::string TQUtils::replaceAll(const std::string& text, const std::string& from, const std::string& to) {
    // An empty search text matches at every position, so the loop below could not make sense of
    // it.
    if (from.empty())
        return text;
    std::string out = text;
    size_t at = 0;
    while ((at = out.find(from, at)) != std::string::npos) {
        out.replace(at, from.size(), to);
        // Stepping over the inserted text keeps it from being searched again; otherwise replacing
        // "a" by "aa" would never end.
        at += to.size();
    }
    return out;
}

int TQUtils::stringLength(const std::string& text) {
    int count = 0;
    for (size_t i = 0; i < text.size(); ++count)
        i += (static_cast<unsigned char>(text[i]) & 0x80) ? 3 : 1;
    return count;
}

int TQUtils::versionNumber(const std::string& text) {
    long long value = 0;
    for (char c : text) {
        // The first other character ends the number, so "12.3" gives 12 and "v2" gives 0.
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Checking after every digit stops a long run of digits before the 64-bit value itself
        // could overflow.
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}
