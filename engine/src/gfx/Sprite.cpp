/*
 * Draws a rectangle of a texture as a node, whole or in part. The ways of giving it an image
 * retain the texture and then go through setTextureRect, which makes the content size follow the
 * rectangle. draw passes the whole content box to drawRegion, which ProgressTimer also calls with
 * a part of it. drawRegion maps that region to image pixels, clips it there, and maps what is left
 * back to local points.
 */
#include "engine/Sprite.h"

#include <algorithm>
#include <new>

#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
Rect wholeImage(const Texture* texture) {
    return texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
}

AffineTransform translated(const AffineTransform& t, float x, float y) {
    AffineTransform shift;
    shift.tx = x;
    shift.ty = y;
    return t.concat(shift);
}
} // namespace

Sprite* Sprite::create() {
    return finishCreate(new (std::nothrow) Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& path) {
    return finishCreate(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithFile(path); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createWithTexture(texture, wholeImage(texture));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return finishCreate(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    // No frame gives an empty sprite, whereas setSpriteFrame ignores a null frame and keeps the
    // image it has.
    if (!frame)
        return create();
    return createWithTexture(frame->getTexture(), frame->getRect());
}

Sprite::~Sprite() {
    if (m_texture)
        m_texture->release();
}

bool Sprite::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& path) {
    Texture* texture = TextureCache::getInstance().addImage(path);
    return initWithTexture(texture, wholeImage(texture));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!init())
        return false;
    assignRetained(m_texture, texture);
    // Without a texture the rectangle is dropped, so the content size becomes zero too.
    setTextureRect(texture ? rect : Rect::ZERO);
    return true;
}

void Sprite::setTexture(const std::string& path) {
    setTexture(TextureCache::getInstance().addImage(path));
}

void Sprite::setTexture(Texture* texture) {
    assignRetained(m_texture, texture);
    setTextureRect(wholeImage(texture));
}

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    // Replaces any content size set apart from the rectangle, so a stretched size has to be set
    // again after the image changes.
    setContentSize(rect.size);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::create(m_texture, m_rect);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    assignRetained(m_texture, frame->getTexture());
    setTextureRect(frame->getRect());
}

void Sprite::setFlippedX(bool flipped) {
    m_flippedX = flipped;
}

void Sprite::setFlippedY(bool flipped) {
    m_flippedY = flipped;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toDesign) {
    const Color3B c = getDisplayedColor();
    drawRegion(renderer, toDesign, Rect(Vec2::ZERO, getContentSize()), Color4B(c.r, c.g, c.b, getDisplayedOpacity()));
}

void Sprite::drawRegion(Renderer& renderer, const AffineTransform& toDesign, const Rect& region,
                        const Color4B& modulate) const {
    const Size content = getContentSize();
    // The rectangle's sides are divisors just below, and the content size gives the scales that
    // the region is divided by, so none of them may be zero.
    if (!m_texture || m_rect.size.width <= 0.f || m_rect.size.height <= 0.f || content.width <= 0.f ||
        content.height <= 0.f || modulate.a == 0)
        return;
    // Points per image pixel, for a content size set apart from the rectangle.
    const float sx = content.width / m_rect.size.width;
    const float sy = content.height / m_rect.size.height;

    // The region in "rect space": x from the rectangle's left edge, y down from its top edge, in image pixels,
    // as it lies on the unmirrored image.
    float rx0 = region.getMinX() / sx;
    float rx1 = region.getMaxX() / sx;
    // Local y runs up and image y runs down, so the region's top edge gives the smaller value: in
    // a box 50 high at scale 1, y from 0 to 20 becomes 30 to 50.
    float ry0 = (content.height - region.getMaxY()) / sy;
    float ry1 = (content.height - region.getMinY()) / sy;
    // Mirroring swaps the ends as well as moving them, so that rx0 stays the smaller. With a
    // rectangle 100 wide drawn 200 wide, local 0 to 50 is 0 to 25 in pixels, and 75 to 100 once
    // flipped.
    if (m_flippedX) {
        const float a = m_rect.size.width - rx1;
        rx1 = m_rect.size.width - rx0;
        rx0 = a;
    }
    if (m_flippedY) {
        const float a = m_rect.size.height - ry1;
        ry1 = m_rect.size.height - ry0;
        ry0 = a;
    }
    // Only texels inside both the rectangle and the image are drawn; the rest stays transparent.
    const float imageW = static_cast<float>(m_texture->getPixelsWide());
    const float imageH = static_cast<float>(m_texture->getPixelsHigh());
    const float x0 = std::max({m_rect.getMinX() + rx0, m_rect.getMinX(), 0.f});
    const float x1 = std::min({m_rect.getMinX() + rx1, m_rect.getMaxX(), imageW});
    const float y0 = std::max({m_rect.getMinY() + ry0, m_rect.getMinY(), 0.f});
    const float y1 = std::min({m_rect.getMinY() + ry1, m_rect.getMaxY(), imageH});
    // An empty region ends here, as does one lying wholly outside the image.
    if (x1 <= x0 || y1 <= y0)
        return;

    // Back to local points: where the visible source part lands in the content box.
    float left = (x0 - m_rect.getMinX()) * sx;
    float right = (x1 - m_rect.getMinX()) * sx;
    float top = content.height - (y0 - m_rect.getMinY()) * sy;
    float bottom = content.height - (y1 - m_rect.getMinY()) * sy;
    // The mirroring is undone for the position: pixels 75 to 100 gave 150 to 200 above, and this
    // brings them back to local 0 to 50, where the caller asked for them. Clipped texels thus
    // leave their gap on the mirrored side.
    if (m_flippedX) {
        const float a = content.width - right;
        right = content.width - left;
        left = a;
    }
    if (m_flippedY) {
        const float a = content.height - top;
        top = content.height - bottom;
        bottom = a;
    }
    // The source is in image pixels and the size in local points. The quad's lower left corner
    // goes into the transform, and the flips are passed on because only the positions have been
    // mirrored so far, not the texels.
    renderer.drawTexture(*m_texture, Rect(x0, y0, x1 - x0, y1 - y0), Size(right - left, top - bottom),
                         translated(toDesign, left, bottom), modulate, m_flippedX, m_flippedY);
}

} // namespace engine
