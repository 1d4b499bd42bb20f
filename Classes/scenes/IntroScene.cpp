#include "IntroScene.h"

#include "MainScene.h"
#include "TQEnvironment.h"
#include "engine/Director.h"

using namespace engine;

Scene* IntroScene::createScene() {
    Scene* scene = Scene::create();
    if (IntroScene* layer = create())
        scene->addChild(layer, 0, INTRO_LAYER_TAG);
    return scene;
}

IntroScene* IntroScene::create() {
    return createWithInit<IntroScene>();
}

void IntroScene::onEnter() {
    Layer::onEnter();
    TQEnvironment::getInstance()->JniAndroid_M_Authority();
}

void IntroScene::initStart() {
    Director::getInstance()->replaceScene(MainScene::createScene());
}
