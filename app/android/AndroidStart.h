#pragma once
// Start-up of the library a Java host loads.

namespace engine {
class Application;
}

/// The start hook: on first use writes one log line and creates the game's one application delegate, which then
/// lives as long as the process; later calls return the same delegate.
engine::Application& startApplication();
