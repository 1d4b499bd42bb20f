#pragma once
// The headless harness every scenario test drives: one headless session per test, time stepped on the
// virtual clock, input at design coordinates, nodes found by tag paths, state read back, screenshots.
//
//   TEST_F(HarnessTest, ...) {
//       h().run(MyScene::create());          // runs the scene and steps one frame so it is on stage
//       h().tap({360, 640});                 // down, one frame, up, one frame
//       h().seconds(0.5);                    // 30 frames of 1/60 s
//       auto s = h().state(h().find({3, 1})); // the child tagged 1 of the scene's child tagged 3
//       EXPECT_TRUE(s.visible);
//   }

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "TestFiles.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/headless/HeadlessRunner.h"

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace harness {

/// What tests usually want to know about a node.
struct NodeState {
    engine::Vec2 position;
    /// The node's own visibility flag.
    bool visible = false;
    /// Visible with every ancestor visible and on stage.
    bool shown = false;
    uint8_t opacity = 0;
    /// A sprite's image as the game names it: the asset name ("images/a.png") for files on the asset search
    /// path, the absolute path for others, the requested name for a placeholder; empty for other nodes.
    std::string texturePath;
    /// A label's text; empty for other nodes.
    std::string text;
};

/// One headless session with its own temporary writable directory.
class Harness {
public:
    /// Options pointing at the build's Resources/ (when the test knows it) and a fresh writable directory.
    explicit Harness(const std::string& assetsDir = defaultAssetsDir());
    ~Harness();

    /// Whether the session started.
    bool isReady() const { return m_runner->isReady(); }
    /// The session itself (finer clock steps, raw input queueing, launching an app).
    engine::HeadlessRunner& runner() { return *m_runner; }
    /// The temporary writable directory, ending in "/"; removed after the test.
    const std::string& writableDir() const { return m_writable.path(); }

    /// Runs scene (first scene or replacement) and steps one frame so that it is on stage.
    void run(engine::Scene* scene);
    /// Steps n frames.
    void frames(int n = 1);
    /// Steps frames until seconds of simulated time have passed.
    void seconds(double s);
    /// Simulated seconds since the start.
    double time() const { return m_runner->getTime(); }

    /// Touch down at a design point, then one frame.
    void down(const engine::Vec2& p, int id = 0);
    /// Touch moves to a design point, then one frame.
    void move(const engine::Vec2& p, int id = 0);
    /// Touch up at a design point, then one frame.
    void up(const engine::Vec2& p, int id = 0);
    /// The touch is cancelled, then one frame.
    void cancel(int id = 0);
    /// Down, one frame, up, one frame.
    void tap(const engine::Vec2& p, int id = 0);
    /// Press and release of a key, then one frame (the back key is code 6).
    void key(int code);
    /// One tilt sample, then one frame.
    void tilt(double x, double y, double z);

    /// The running scene (the transition scene during a transition).
    engine::Scene* scene() const;
    /// The node reached from the running scene by getChildByTag along tags; null when a step is missing.
    engine::Node* find(std::initializer_list<int> tags) const;
    /// The state of node (all defaults for null).
    static NodeState state(const engine::Node* node);

    /// The current frame (drawn as the last step left the stage).
    engine::Image screenshot();
    /// Writes the current frame as PNG.
    bool screenshot(const std::string& path) { return m_runner->screenshot(path); }
    /// The pixel of a 720 x 1280 frame at a design point (y up).
    static engine::Color4B pixelAt(const engine::Image& frame, const engine::Vec2& designPoint);

    /// The build's Resources/ directory as the test executable was told it, else empty.
    static std::string defaultAssetsDir() {
#ifdef MORVANLIT_RESOURCES_DIR
        return MORVANLIT_RESOURCES_DIR;
#else
        return {};
#endif
    }

private:
    void reportOverdueWork();

    TempDir m_writable;
    std::unique_ptr<engine::HeadlessRunner> m_runner;
    bool m_overdueReported = false;
};

/// A GoogleTest fixture with a fresh Harness per test: use h() inside TEST_F.
class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_harness = std::make_unique<Harness>();
        ASSERT_TRUE(m_harness->isReady()) << "the headless backend did not start";
    }
    void TearDown() override { m_harness.reset(); }
    /// The session of this test.
    Harness& h() { return *m_harness; }

private:
    std::unique_ptr<Harness> m_harness;
};

} // namespace harness
