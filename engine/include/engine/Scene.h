#pragma once
// The root of a tree on stage: the director runs one scene at a time.

#include "engine/Node.h"

namespace engine {

/// A plain root node the size of the design area, positioned by its bottom-left corner at the origin.
class Scene : public Node {
public:
    /// An empty scene.
    static Scene* create();
    /// Second construction step: the design-area size, placed by its bottom-left corner.
    bool init() override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    Scene() = default;
};

} // namespace engine
