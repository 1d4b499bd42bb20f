#pragma once
// What the game asks of the drawing surface.

namespace engine {

/// Bits per channel, depth and stencil bits, and multisampling the app delegate requests.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

} // namespace engine
