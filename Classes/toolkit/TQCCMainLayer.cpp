#include "toolkit/TQCCMainLayer.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "toolkit/TQEnvironment.h"

using namespace engine;

TQCCMainLayer::TQCCMainLayer() = default;

TQCCMainLayer::~TQCCMainLayer() = default;

bool TQCCMainLayer::init() {
    if (!Layer::init())
        return false;
    winSize = Director::getInstance()->getWinSize();
    return true;
}

// The listener goes with the layer, so a menu on its way out of a fade stops hearing keys with it.
void TQCCMainLayer::onEnter() {
    Layer::onEnter();
    EventListenerKeyboard* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode code, Event* event) { onKeyReleased(code, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void TQCCMainLayer::onExit() {
    Layer::onExit();
}

void TQCCMainLayer::onKeyReleased(KeyCode keyCode, Event*) {
    if (keyCode == KeyCode::Back)
        TQEnvironment::getInstance()->backPressed();
}
