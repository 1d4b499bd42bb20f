#pragma once
// The way between scenes. Every scene leaves for the next one through these; only SceneRegistry.cpp, at the top
// of Classes/, defines them and knows the scenes themselves, so no scene has to include another.

namespace engine {
class Scene;
}

/// A new scene of chapter stage, 1 to 18; any other stage is logged and gives the main menu.
engine::Scene* chapterScene(int stage);
/// A new scene of the main menu.
engine::Scene* mainMenuScene();
/// A new scene of the launch.
engine::Scene* introScene();
