#pragma once
// A node that shows a rectangle of a texture.

#include <string>

#include "engine/Node.h"

namespace engine {

class SpriteFrame;
class Texture;

/// Shows a texture rectangle over its content box; anchor (0.5, 0.5). A missing image shows a placeholder.
class Sprite : public Node {
public:
    /// A sprite with no texture (draws nothing until given one).
    static Sprite* create();
    /// A sprite of the whole image at an asset path or absolute path (a placeholder when it is missing).
    static Sprite* create(const std::string& path);
    /// A sprite of the whole texture (an empty sprite when texture is null).
    static Sprite* createWithTexture(Texture* texture);
    /// A sprite of a rectangle of the texture, in image pixels from the image's top.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    /// A sprite showing what frame shows.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    ~Sprite() override;

    /// Sets the anchor to the centre.
    bool init() override;
    /// Takes the texture of path from the cache, the whole image shown.
    bool initWithFile(const std::string& path);
    /// Shows rect of texture.
    bool initWithTexture(Texture* texture, const Rect& rect);

    /// Shows the whole image of path: the texture rectangle and the content size become the image's.
    void setTexture(const std::string& path);
    /// Shows the whole texture: the texture rectangle and the content size become the texture's.
    void setTexture(Texture* texture);
    /// The texture shown, or null.
    Texture* getTexture() const { return m_texture; }
    /// Shows rect (image pixels from the image's top; it may reach outside the image, where nothing is drawn);
    /// the content size becomes the rect's size.
    void setTextureRect(const Rect& rect);
    /// The texture rectangle.
    const Rect& getTextureRect() const { return m_rect; }
    /// A new frame of the texture and rectangle shown (autoreleased).
    SpriteFrame* getSpriteFrame() const;
    /// Shows what frame shows (texture and rectangle; the content size becomes the rectangle's).
    void setSpriteFrame(SpriteFrame* frame);

    /// Mirrors the sprite's own image left to right (children stay as they are).
    void setFlippedX(bool flipped) override;
    /// Whether the image is mirrored left to right.
    bool isFlippedX() const override { return m_flippedX; }
    /// Mirrors the sprite's own image top to bottom (children stay as they are).
    void setFlippedY(bool flipped);
    /// Whether the image is mirrored top to bottom.
    bool isFlippedY() const { return m_flippedY; }

    /// Draws the texture rectangle over the content box, tinted by the displayed colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& toDesign) override;
    /// Draws only the part of the image lying in region (local points) with the given colour.
    void drawRegion(Renderer& renderer, const AffineTransform& toDesign, const Rect& region,
                    const Color4B& modulate) const;

protected:
    Sprite() = default;

private:
    Texture* m_texture = nullptr;
    Rect m_rect;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

} // namespace engine
