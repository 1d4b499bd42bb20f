/*
 * Fits a fixed design area into the window and maps window points back into it. Either size setter
 * recomputes the uniform scale and centred viewport that convertToDesign relies on. The context
 * attributes are shared by the whole process, not kept per view.
 */
#include "engine/GLView.h"

#include <algorithm>

namespace engine {

namespace {
GLContextAttrs g_contextAttrs;
}

GLView* GLView::create(const std::string& viewName) {
    return createWithInit<GLView>(viewName);
}

bool GLView::init(const std::string& viewName) {
    m_viewName = viewName;
    updateViewport();
    return true;
}

void GLView::setFrameSize(float width, float height) {
    m_frameSize = Size(width, height);
    updateViewport();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (width <= 0.f || height <= 0.f)
        return;
    m_designSize = Size(width, height);
    updateViewport();
}

void GLView::updateViewport() {
    // Show-all: the whole design area, uniformly scaled, centred, bars on the two spare sides.
    m_scale = std::min(m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height);
    // With a zero-sized frame the scale is 0, which convertToDesign reads as "no mapping" and so
    // avoids a division by zero.
    if (m_scale <= 0.f)
        m_scale = 0.f;
    // An 800x600 frame and a 400x200 design give min(2, 3) = 2, hence an 800x400 viewport at (0,
    // 100).
    const float w = m_designSize.width * m_scale;
    const float h = m_designSize.height * m_scale;
    m_viewport = Rect((m_frameSize.width - w) * 0.5f, (m_frameSize.height - h) * 0.5f, w, h);
}

bool GLView::convertToDesign(float windowX, float windowY, Vec2& out) const {
    if (m_scale <= 0.f)
        return false;
    const float x = (windowX - m_viewport.origin.x) / m_scale;
    const float yDown = (windowY - m_viewport.origin.y) / m_scale;
    // Points on the bars are refused and leave out untouched.
    if (x < 0.f || yDown < 0.f || x > m_designSize.width || yDown > m_designSize.height)
        return false;
    // Window y grows downwards and design y upwards, hence the flip.
    out = Vec2(x, m_designSize.height - yDown);
    return true;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    g_contextAttrs = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return g_contextAttrs;
}

} // namespace engine
