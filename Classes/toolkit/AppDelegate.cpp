#include "toolkit/AppDelegate.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLContextAttrs.h"
#include "engine/GLView.h"
#include "engine/platform/UserDefault.h"
#include "toolkit/Scenes.h"

using namespace engine;

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) {
        view = GLView::create("Morvanlit");
        director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60);
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);

    // The saved chapter, the nickname and the flags live in the writable directory the host chose.
    UserDefault* store = UserDefault::getInstance();
    if (!store->isPersistent())
        store->init(FileUtils::getInstance().getWritablePath());

    director->runWithScene(introScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}
