/*
 * Shows one of up to three pictures for a button, chosen at each draw from its enabled and
 * highlighted state. The load methods fetch textures from the shared cache and hold a reference to
 * each until it is replaced or the button is destroyed. The normal picture also sets the button's
 * size and stands in for a missing pressed or disabled one. Without a pressed picture, a held
 * button is drawn enlarged instead.
 */
#include "engine/ui/Button.h"

#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine::ui {

Button* Button::create() {
    return create(std::string());
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    return finishCreate(new (std::nothrow) Button(), [&](Button* b) { return b->init(normal, pressed, disabled); });
}

Button::~Button() {
    // Gives back the references that loadInto took through assignRetained.
    if (m_normal)
        m_normal->release();
    if (m_pressed)
        m_pressed->release();
    if (m_disabled)
        m_disabled->release();
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!Widget::init())
        return false;
    // Row texts and badges the game hangs on a button must keep their own opacity.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    loadTextures(normal, pressed, disabled);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadInto(Texture*& slot, const std::string& path) {
    // An empty path clears the slot, which is how a button goes without that picture.
    Texture* texture = path.empty() ? nullptr : TextureCache::getInstance().addImage(path);
    assignRetained(slot, texture);
}

void Button::loadTextureNormal(const std::string& path) {
    loadInto(m_normal, path);
    // Only the normal picture sets the size. Clearing it leaves the last size in place.
    if (m_normal)
        setContentSize(m_normal->getContentSize());
}

void Button::loadTexturePressed(const std::string& path) {
    loadInto(m_pressed, path);
}

void Button::loadTextureDisabled(const std::string& path) {
    loadInto(m_disabled, path);
}

// A disabled button never shows the pressed picture, even while highlighted.
Texture* Button::getShownTexture() const {
    if (!isEnabled() && m_disabled)
        return m_disabled;
    if (isEnabled() && isHighlighted() && m_pressed)
        return m_pressed;
    return m_normal;
}

float Button::getShownZoom() const {
    return isEnabled() && isHighlighted() && !m_pressed && m_normal ? 1.f + kPressedZoom : 1.f;
}

void Button::draw(Renderer& renderer, const AffineTransform& toDesign) {
    Texture* texture = getShownTexture();
    if (!texture)
        return;
    // The picture is stretched to the content size, so pressed and disabled pictures of other
    // sizes still fill the same box.
    const Size& size = getContentSize();
    AffineTransform transform = toDesign;
    const float zoom = getShownZoom();
    if (zoom != 1.f) {
        AffineTransform grow;
        grow.a = zoom;
        grow.d = zoom;
        // The shift keeps the centre in place. At width 100 and zoom 1.1 it is -5, so the picture
        // spans -5 to 105.
        grow.tx = size.width * 0.5f * (1.f - zoom);
        grow.ty = size.height * 0.5f * (1.f - zoom);
        // The zoom touches only this picture's transform; the content size does not change with
        // it.
        transform = toDesign.concat(grow);
    }
    const Color3B tint = getDisplayedColor();
    const Color4B modulate(tint.r, tint.g, tint.b, getDisplayedOpacity());
    const Rect source(0.f, 0.f, static_cast<float>(texture->getPixelsWide()),
                      static_cast<float>(texture->getPixelsHigh()));
    renderer.drawTexture(*texture, source, size, transform, modulate, false, false);
}

} // namespace engine::ui
