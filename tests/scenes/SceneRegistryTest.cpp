// The way between scenes: every chapter by its number, the menu and the launch, and a chapter that does not exist.

#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "TestFiles.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Vector.h"
#include "scenes/IntroScene.h"
#include "scenes/MainScene.h"
#include "toolkit/Scenes.h"

using namespace game_test;

namespace {

using SceneRegistry = GameTest;

// The layer is looked up under the stage number as its tag, so one line checks tag and type
// together: a missing child and a child of another class both come out of the cast as null.
TEST_F(SceneRegistry, EveryChapterComesByItsNumber) {
    for (int stage = 1; stage <= 18; ++stage) {
        SCOPED_TRACE(stage);
        engine::Scene* scene = chapterScene(stage);
        ASSERT_NE(scene, nullptr);
        EXPECT_NE(dynamic_cast<TQGameLayer*>(scene->getChildByTag(stage)), nullptr);
        // Asked only once the scene is built. A number left over from the round before would be
        // stage - 1 and fail here.
        EXPECT_EQ(environment()->getCurSceneScreen(), stage) << "the chapter reports its own number";
    }
}

TEST_F(SceneRegistry, AChapterThatDoesNotExistIsLoggedAndGivesTheMenu) {
    // 0 and 19 are the nearest numbers outside 1 to 18, -1 is below zero and 1001 lies far beyond.
    for (int stage : {0, -1, 19, 1001}) {
        SCOPED_TRACE(stage);
        // A new capture for each round, so the count of 1 below belongs to this stage alone.
        harness::LogCapture log;
        engine::Scene* scene = chapterScene(stage);
        ASSERT_NE(scene, nullptr);
        EXPECT_NE(dynamic_cast<MainScene*>(scene->getChildByTag(MAIN_LAYER_TAG)), nullptr);
        EXPECT_EQ(log.count("there is no chapter " + std::to_string(stage) + ";"), 1);
    }
}

TEST_F(SceneRegistry, TheMenuAndTheLaunchComeWithTheirLayers) {
    EXPECT_NE(dynamic_cast<MainScene*>(mainMenuScene()->getChildByTag(MAIN_LAYER_TAG)), nullptr);
    EXPECT_NE(dynamic_cast<IntroScene*>(introScene()->getChildByTag(INTRO_LAYER_TAG)), nullptr);
}

// The textures of the sprites under node whose picture lies in one of folders.
std::set<const engine::Texture*> picturesIn(const engine::Node* node, const std::vector<std::string>& folders) {
    std::set<const engine::Texture*> found;
    // A node that is no sprite, or a sprite without a texture, adds nothing itself, but its
    // children are still visited below.
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node); sprite && sprite->getTexture()) {
        for (const std::string& folder : folders) {
            // The slash in front makes the folder start at a path component, and the one at its
            // end keeps "images/game/" from matching "images/game1/".
            if (sprite->getTexture()->getPath().find("/" + folder) != std::string::npos)
                found.insert(sprite->getTexture());
        }
    }
    for (const engine::Node* child : node->getChildren())
        found.merge(picturesIn(child, folders));
    return found;
}

// What a scene shows from its folders was decoded ahead: the very textures held, none loaded again.
TEST_F(SceneRegistry, PicturesDecodedAheadAreTheOnesTheSceneThenShows) {
    struct Case {
        int stage; // 0: the menu
        std::vector<std::string> folders;
    };
    const Case cases[] = {{0, {"images/main/"}},
                          {1, {"images/game/", "images/game1/"}},
                          {9, {"images/game9/"}},
                          {17, {"images/game/", "images/game17/"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        engine::Vector<engine::Texture*> held;
        if (c.stage == 0)
            decodeMenuPicturesAhead(held);
        else
            decodeChapterPicturesAhead(c.stage, held);
        // Compared by address: a picture loaded a second time would be another object and miss
        // this set.
        std::set<const engine::Texture*> ahead(held.begin(), held.end());
        const std::set<const engine::Texture*> shown =
            picturesIn(c.stage == 0 ? mainMenuScene() : chapterScene(c.stage), c.folders);
        // With nothing shown the loop below would pass without checking anything.
        ASSERT_FALSE(shown.empty());
        for (const engine::Texture* texture : shown) {
            // Checked one way only: more may be decoded ahead than the scene shows.
            EXPECT_TRUE(ahead.count(texture)) << texture->getPath();
            EXPECT_FALSE(texture->isPlaceholder()) << texture->getPath();
        }
    }
}

TEST_F(SceneRegistry, AChapterThatDoesNotExistHasNoPicturesToDecodeAhead) {
    for (int stage : {0, 19}) {
        engine::Vector<engine::Texture*> held;
        decodeChapterPicturesAhead(stage, held);
        EXPECT_TRUE(held.empty()) << stage;
    }
}

} // namespace
