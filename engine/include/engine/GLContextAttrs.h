#pragma once
// What the game asks of the drawing surface.

namespace engine {

/// Bits per channel, depth and stencil bits, and multisampling the app delegate requests.
struct GLContextAttrs {
    /// Bits of red.
    int redBits = 8;
    /// Bits of green.
    int greenBits = 8;
    /// Bits of blue.
    int blueBits = 8;
    /// Bits of alpha.
    int alphaBits = 8;
    /// Bits of depth.
    int depthBits = 24;
    /// Bits of stencil.
    int stencilBits = 8;
    /// Samples per pixel (0: none).
    int multisamplingCount = 0;
};

} // namespace engine
