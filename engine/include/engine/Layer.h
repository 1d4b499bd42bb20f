#pragma once
// A full-screen container that game screens derive from.

#include "engine/Node.h"

namespace engine {

/// A node the size of the design area, positioned by its bottom-left corner. It takes no touches itself.
class Layer : public Node {
public:
    /// An empty layer at the origin.
    static Layer* create();
    bool init() override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    Layer() = default;
};

} // namespace engine
