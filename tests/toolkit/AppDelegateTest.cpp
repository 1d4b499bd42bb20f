// Start-up: the surface the delegate asks for, the screen it sets up, the first scene, and going to the
// background and back without touching the music.

#include "toolkit/AppDelegate.h"
#include "GameFixture.h"
#include "engine/GLView.h"
#include "scenes/IntroScene.h"
#include "toolkit/TQUtils.h"

using namespace game_test;

namespace {

// Launches the delegate and runs one frame, then checks the surface attributes, the design
// resolution, the frame interval, the first scene and the screen code.
TEST_F(GameTest, LaunchingSetsTheScreenUpAndRunsTheIntro) {
    RecordingHost host;
    host.answerAllVoid();
    AppDelegate app;
    ASSERT_TRUE(h().runner().launch(app));
    h().frames(1);

    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    // Comparing all seven values as one list makes a failure print them together.
    EXPECT_EQ((std::vector<int>{attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits,
                                attrs.stencilBits, attrs.multisamplingCount}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
    ASSERT_NE(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getOpenGLView()->getDesignResolutionSize(), engine::Size(720, 1280));
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.0f / 60);
    // The cast gives null both when no node has the tag and when the node is of another class.
    EXPECT_NE(dynamic_cast<IntroScene*>(h().find({INTRO_LAYER_TAG})), nullptr);
    EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_MAIN) << "the launch counts as the main menu";
}

TEST_F(GameTest, TheBackgroundStopsTheAnimationButNotTheMusic) {
    AppDelegate app;
    ASSERT_TRUE(h().runner().launch(app));
    // Started before going to the background, so the checks below have music to lose.
    TQUtils::playBackgroundMusic("sounds/sound_people.mp3", true);

    h().runner().enterBackground();
    EXPECT_TRUE(director()->isAnimationStopped());
    // Stopped music is not paused either, so the check that it still plays is needed too.
    EXPECT_FALSE(audio().isMusicPaused());
    EXPECT_TRUE(TQUtils::isBackgroundMusicPlaying());

    h().runner().enterForeground();
    EXPECT_FALSE(director()->isAnimationStopped());
}

} // namespace
