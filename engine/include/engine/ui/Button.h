#pragma once
// A widget drawn with a normal, a pressed and a disabled image.

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Texture;
} // namespace engine

namespace engine::ui {

/// A button showing its normal image, its pressed image while a finger is on it (without one, the normal image
/// zoomed a little) and its disabled image while disabled (without one, the normal image). Images are asset names
/// or absolute paths (saved downloads); the image fills the content box, which takes the normal image's size when
/// that is loaded. The button's colour and opacity act on its own images only, never on children the game adds.
class Button : public Widget {
public:
    /// How much bigger the normal image is drawn while pressed when there is no pressed image.
    static constexpr float kPressedZoom = 0.1f;

    /// A button with no images yet.
    static Button* create();
    /// A button with the given images (an empty name leaves that image out).
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "");
    ~Button() override;

    using Widget::init;
    /// Loads the given images (an empty name leaves that image out).
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);
    /// Loads all three images at once (an empty name removes that image).
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    /// Loads the normal image; the content size becomes its size.
    void loadTextureNormal(const std::string& path);
    /// Loads the pressed image (empty: the zoomed normal image is shown while pressed).
    void loadTexturePressed(const std::string& path);
    /// Loads the disabled image (empty: the normal image is shown while disabled).
    void loadTextureDisabled(const std::string& path);

    /// The normal image, or null.
    Texture* getNormalTexture() const { return m_normal; }
    /// The pressed image, or null.
    Texture* getPressedTexture() const { return m_pressed; }
    /// The disabled image, or null.
    Texture* getDisabledTexture() const { return m_disabled; }
    /// The image drawn now (after the enabled and pressed states), or null.
    Texture* getShownTexture() const;
    /// The scale the shown image is drawn with about the centre (above 1 only for the default pressed look).
    float getShownZoom() const;

    /// Draws the shown image over the content box with the button's colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& toDesign) override;

protected:
    Button() = default;

private:
    static void loadInto(Texture*& slot, const std::string& path);

    Texture* m_normal = nullptr;   // retained
    Texture* m_pressed = nullptr;  // retained
    Texture* m_disabled = nullptr; // retained
};

} // namespace engine::ui
