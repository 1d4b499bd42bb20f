/*
 * Ties a texture to a rectangle and shares the texture's ownership: create() retains it, the
 * destructor releases it, and a null texture gives no frame.
 */
#include "engine/SpriteFrame.h"

#include <new>

#include "engine/Texture.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    if (!texture)
        return nullptr;
    auto* frame = new (std::nothrow) SpriteFrame();
    if (!frame)
        return nullptr;
    texture->retain();
    frame->m_texture = texture;
    frame->m_rect = rect;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (m_texture)
        m_texture->release();
}

} // namespace engine
