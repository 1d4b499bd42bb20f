#pragma once
// The window the game is drawn into, and the fitting of the design area into it.

#include <string>

#include "engine/GLContextAttrs.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/ResolutionPolicy.h"

namespace engine {

/// A window of frameSize pixels showing the 720 x 1280 design area scaled uniformly, centred, with bars
/// (show-all). Window pixels have y down, design points y up. Backends derive concrete views.
class GLView : public Ref {
public:
    /// A view without a window (tests); backends create their own subclasses.
    static GLView* create(const std::string& viewName);
    /// Second construction step (create() calls it).
    bool init(const std::string& viewName);

    /// The name (the window title).
    const std::string& getViewName() const { return m_viewName; }
    /// Sets the name.
    void setViewName(const std::string& name) { m_viewName = name; }
    /// Sets the window size in pixels.
    virtual void setFrameSize(float width, float height);
    /// The window size in pixels.
    const Size& getFrameSize() const { return m_frameSize; }
    /// Sets the design area and how it is fitted.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The design area (720 x 1280 unless changed).
    const Size& getDesignResolutionSize() const { return m_designSize; }
    /// Window pixels per design point.
    float getScale() const { return m_scale; }
    /// Where the design area lies in the window, in pixels (origin top-left, y down).
    const Rect& getViewportRect() const { return m_viewport; }
    /// Converts a window pixel (y down) to a design point (y up); false when it lies outside the design area.
    bool convertToDesign(float windowX, float windowY, Vec2& out) const;

    /// Whether the drawing surface exists.
    virtual bool isOpenGLReady() { return true; }
    /// Shows the frame just drawn.
    virtual void swapBuffers() {}
    /// Reads the window system's events into the input queue.
    virtual void pollEvents() {}
    /// Whether the user asked to close the window.
    virtual bool windowShouldClose() { return false; }
    /// Closes the window.
    virtual void end() {}

    /// Sets the surface attributes the app delegate asks for (before the view is created).
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    /// The surface attributes asked for.
    static GLContextAttrs getGLContextAttrs();

public:
    /// Allocates only; create() also runs init and autoreleases.
    GLView() = default;

protected:
    void updateViewport();

    std::string m_viewName;
    Size m_frameSize{720.f, 1280.f};
    Size m_designSize{720.f, 1280.f};
    float m_scale = 1.f;
    Rect m_viewport{0.f, 0.f, 720.f, 1280.f};
};

} // namespace engine
