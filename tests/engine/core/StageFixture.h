#pragma once
// A clean director per test, driven frame by frame without a renderer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace engine_test {

constexpr float kFrame = 1.0f / 60;

/// A scene that writes its lifecycle into a shared log as "name.enter", "name.finish", "name.exit".
class LoggingScene : public engine::Scene {
public:
    static LoggingScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* scene = engine::createWithInit<LoggingScene>();
        scene->m_name = name;
        scene->m_log = log;
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        m_log->push_back(m_name + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        m_log->push_back(m_name + ".finish");
    }
    void onExit() override {
        m_log->push_back(m_name + ".exit");
        Scene::onExit();
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

class StageTest : public ::testing::Test {
protected:
    void SetUp() override { restage(); }
    void TearDown() override { director()->reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }

    /// Runs n frames of dt.
    static void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            director()->mainLoop(dt);
    }

    /// Starts over with a running scene holding one layer, entered and settled.
    void restage() {
        director()->reset();
        auto* scene = engine::Scene::create();
        m_layer = engine::Layer::create();
        scene->addChild(m_layer);
        director()->runWithScene(scene);
        frames(1);
    }

    /// The layer of the running scene.
    engine::Layer* layer() const { return m_layer; }

private:
    engine::Layer* m_layer = nullptr;
};

} // namespace engine_test
