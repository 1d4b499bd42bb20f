/*
 * Drives one headless session on behalf of a test and reads the stage back. Input methods hand
 * their event to the runner and then step a frame through frames(), so a test sees the effect as
 * soon as the call returns. Stepping, by frames() or by seconds(), ends in the same check for
 * overdue background work. Reading goes the other way: find() walks down from the running scene,
 * state() copies a node's values, and pixelAt() looks up a design point in a captured frame.
 */
#include "Harness.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TouchPhase.h"

namespace harness {

using engine::TouchPhase;

namespace {
engine::HeadlessOptions optionsFor(const std::string& assetsDir, const std::string& writableDir) {
    engine::HeadlessOptions options;
    options.assetsDir = assetsDir;
    options.writableDir = writableDir;
    return options;
}
} // namespace

// The runner needs the writable path while it is being built, so m_writable must stay declared
// before m_runner. That order also destroys the runner before the directory.
Harness::Harness(const std::string& assetsDir)
    : m_runner(std::make_unique<engine::HeadlessRunner>(optionsFor(assetsDir, m_writable.path()))) {}

Harness::~Harness() = default;

void Harness::run(engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    frames(1);
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i)
        m_runner->step();
    reportOverdueWork();
}

void Harness::seconds(double s) {
    m_runner->advance(s);
    reportOverdueWork();
}

// Runs after every step but reports once per session, so one slow job does not repeat the failure
// on each later frame. The test itself carries on.
void Harness::reportOverdueWork() {
    if (m_overdueReported || m_runner->getOverdueWork().empty())
        return;
    m_overdueReported = true;
    ADD_FAILURE() << "background work outlived the frame's wait, so this test may not repeat: "
                  << m_runner->getOverdueWork();
}

void Harness::down(const engine::Vec2& p, int id) {
    m_runner->touch(TouchPhase::Began, id, p);
    frames(1);
}

void Harness::move(const engine::Vec2& p, int id) {
    m_runner->touch(TouchPhase::Moved, id, p);
    frames(1);
}

void Harness::up(const engine::Vec2& p, int id) {
    m_runner->touch(TouchPhase::Ended, id, p);
    frames(1);
}

void Harness::cancel(int id) {
    m_runner->touch(TouchPhase::Cancelled, id, engine::Vec2());
    frames(1);
}

void Harness::tap(const engine::Vec2& p, int id) {
    down(p, id);
    up(p, id);
}

// Press and release both reach the runner before the one frame, unlike tap(), which steps a frame
// in between.
void Harness::key(int code) {
    m_runner->key(code, true);
    m_runner->key(code, false);
    frames(1);
}

void Harness::tilt(double x, double y, double z) {
    m_runner->tilt(x, y, z);
    frames(1);
}

engine::Scene* Harness::scene() const {
    return engine::Director::getInstance()->getRunningScene();
}

// An empty list gives the running scene itself.
engine::Node* Harness::find(std::initializer_list<int> tags) const {
    engine::Node* node = scene();
    for (int tag : tags) {
        if (!node)
            return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

NodeState Harness::state(const engine::Node* node) {
    NodeState s;
    if (!node)
        return s;
    s.position = node->getPosition();
    s.visible = node->isVisible();
    s.opacity = node->getOpacity();
    // Starts from being on stage, then checks the node and its ancestors up to the first hidden
    // one. A visible label in a hidden panel has visible true and shown false.
    s.shown = node->isRunning();
    for (const engine::Node* n = node; n && s.shown; n = n->getParent())
        s.shown = n->isVisible();
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node); sprite && sprite->getTexture()) {
        s.texturePath = sprite->getTexture()->getPath();
        for (const std::string& dir : engine::FileUtils::getInstance().getSearchPaths()) {
            // Matches only at the start of the path, and the first matching directory wins.
            if (s.texturePath.rfind(dir, 0) == 0) {
                s.texturePath.erase(0, dir.size());
                break;
            }
        }
    }
    if (auto* label = dynamic_cast<const engine::Label*>(node))
        s.text = label->getString();
    return s;
}

engine::Image Harness::screenshot() {
    engine::Image frame;
    m_runner->capture(frame);
    return frame;
}

// Undoes a centred fit of the design area. An 800 x 1280 frame has scale 1 and a 40 pixel margin
// on the left, so design point (0, 1280) is pixel (40, 0). Design y 0 gives row 1280, one past the
// last.
engine::Color4B Harness::pixelAt(const engine::Image& frame, const engine::Vec2& designPoint) {
    const float scale = std::min(frame.getWidth() / 720.f, frame.getHeight() / 1280.f);
    const float ox = (frame.getWidth() - 720.f * scale) * 0.5f;
    const float oy = (frame.getHeight() - 1280.f * scale) * 0.5f;
    return frame.getPixel(static_cast<int>(std::floor(ox + designPoint.x * scale)),
                          static_cast<int>(std::floor(oy + (1280.f - designPoint.y) * scale)));
}

} // namespace harness
