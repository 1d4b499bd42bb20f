#pragma once
// A texture and the rectangle of it that a sprite shows.

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Texture;

/// A texture (retained) and a rectangle in its pixels measured from the image's top.
class SpriteFrame : public Ref {
public:
    /// A frame of rect in texture; autoreleased, null when texture is null.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    ~SpriteFrame() override;

    /// The texture shown.
    Texture* getTexture() const { return m_texture; }
    /// The rectangle shown, in image pixels from the image's top.
    const Rect& getRect() const { return m_rect; }

private:
    SpriteFrame() = default;

    Texture* m_texture = nullptr;
    Rect m_rect;
};

} // namespace engine
