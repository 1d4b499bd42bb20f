#include "MainScene.h"

#include "GameScene1.h"
#include "TQEnvironment.h"
#include "TQUtils.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemLabel.h"

using namespace engine;

Start* Start::create() {
    return createWithInit<Start>();
}

void Start::closeBtnCallBack(Ref*) {
    if (MainScene* main = dynamic_cast<MainScene*>(getParent())) {
        main->onStartClose();
    } else {
        removeFromParent();
    }
}

Scene* MainScene::createScene() {
    Scene* scene = Scene::create();
    if (MainScene* layer = create())
        scene->addChild(layer, 0, MAIN_LAYER_TAG);
    return scene;
}

MainScene* MainScene::create() {
    return createWithInit<MainScene>();
}

MainScene::MainScene() : startPopup(nullptr), menu(nullptr) {
    TQEnvironment::getInstance()->setCurSceneScreen(SCENE_SCREEN_MAIN);
}

bool MainScene::init() {
    if (!Layer::init())
        return false;
    Label* label = Label::createWithTTF("이야기 시작", "fonts/BMJUA_ttf.ttf", 50);
    MenuItemLabel* start = MenuItemLabel::create(label, [](Ref*) {
        TQUtils::stopBackgroundMusic();
        Director::getInstance()->replaceScene(GameScene1::createScene());
    });
    const Size win = Director::getInstance()->getWinSize();
    start->setPosition(win.width / 2, win.height / 2);
    Menu* buttons = Menu::create(start);
    buttons->setPosition(0, 0);
    addChild(buttons);
    menu = buttons;
    return true;
}

void MainScene::removeLoginLayer() {
    TQEnvironment::getInstance()->setCurSceneScreen(SCENE_SCREEN_MAIN);
}

void MainScene::removePopup() {
    TQEnvironment::getInstance()->setCurSceneScreen(SCENE_SCREEN_MAIN);
}

void MainScene::onStartClose() {
    if (startPopup) {
        startPopup->removeFromParent();
        startPopup = nullptr;
    }
    TQEnvironment::getInstance()->setCurSceneScreen(SCENE_SCREEN_MAIN);
}

void MainScene::buttonEnable() {
    menu->setEnabled(true);
}

void MainScene::buttonDisable() {
    menu->setEnabled(false);
}
