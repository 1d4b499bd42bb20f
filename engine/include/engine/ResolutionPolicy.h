#pragma once
// How the design area is fitted into the window.

namespace engine {

/// Fitting of the design area into the window.
enum class ResolutionPolicy {
    /// Uniform scale so that the whole design area shows, centred, with bars on two sides.
    ShowAll,
};

} // namespace engine
