#pragma once
// The way between scenes. Every scene leaves for the next one through these; only SceneRegistry.cpp, at the top
// of Classes/, defines them and knows the scenes themselves, so no scene has to include another.

#include "engine/Texture.h"
#include "engine/Vector.h"

namespace engine {
class Scene;
}

/// A new scene of chapter stage, 1 to 18; any other stage is logged and gives the main menu.
engine::Scene* chapterScene(int stage);
/// A new scene of the main menu.
engine::Scene* mainMenuScene();
/// A new scene of the launch.
engine::Scene* introScene();

/// Begins decoding the pictures of chapter stage (its own folder and the one the chapters share) on other threads
/// and holds them in pictures: a scene the player is sent to at once, without a fade, is then built and drawn
/// without waiting for them. Any other stage holds nothing.
void decodeChapterPicturesAhead(int stage, engine::Vector<engine::Texture*>& pictures);
/// The same for the main menu: its folder and the pictures its overlays and popups share with the launch.
void decodeMenuPicturesAhead(engine::Vector<engine::Texture*>& pictures);
