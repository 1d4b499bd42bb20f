/*
 * Shows a single 720 by 1280 screen that exercises sprites, actions, wrapped and outlined text,
 * colour layers and a progress bar. The disc and bar images are computed in memory and handed to
 * the texture cache under their own names; only the font comes from a file. Launching makes sure a
 * view exists, sets the design size on it, and then runs the scene, with an optional timer to end
 * the program.
 */
#include "DemoApp.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace demo {

namespace {
// A soft orange disc with a white rim, drawn here so the demo needs no art.
Texture* discTexture() {
    const int size = 160;
    std::vector<uint8_t> rgba(size * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from pixel centres, which keeps the disc symmetric: columns
            // 79 and 80 lie at -0.5 and 0.5.
            const float dx = x - size / 2.f + 0.5f;
            const float dy = y - size / 2.f + 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &rgba[(y * size + x) * 4];
            const bool rim = r > 70.f && r <= 78.f;
            const bool inside = r <= 70.f;
            // A notch at the top shows the turning.
            const bool notch = inside && dy < -40.f && std::fabs(dx) < 10.f;
            p[0] = 255;
            // With red fixed at 255, the rim comes out white, the body (255, 150, 40) and the
            // notch (255, 60, 40). Pixels beyond radius 78 get alpha 0.
            p[1] = rim ? 255 : (notch ? 60 : 150);
            p[2] = rim ? 255 : 40;
            p[3] = (rim || inside) ? 255 : 0;
        }
    }
    Image image;
    image.initWithRawData(size, size, std::move(rgba));
    return TextureCache::getInstance().addImage(image, "demo/disc");
}
} // namespace

Scene* createDemoScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(24, 32, 64, 255)));

    LayerColor* band = LayerColor::create(Color4B(255, 255, 255, 60), 720, 300);
    band->setPosition(0, 140);
    scene->addChild(band);

    Sprite* disc = Sprite::createWithTexture(discTexture());
    disc->setPosition(360, 820);
    disc->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)));
    disc->runAction(
        RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(0, 60)), MoveBy::create(0.5f, Vec2(0, -60)))));
    scene->addChild(disc);

    Label* title = Label::createWithTTF("모르반릿", "fonts/BMJUA_ttf.ttf", 72);
    title->setPosition(360, 1100);
    title->setTextColor(Color4B(255, 220, 120, 255));
    scene->addChild(title);

    Label* caption = Label::createWithTTF("오늘은 버스를 타고 학교에 가는 날입니다. 창밖으로 바다가 보여요.",
                                          "fonts/BMJUA_ttf.ttf", 40, Size(600, 0), TextHAlignment::Center);
    caption->setPosition(360, 290);
    scene->addChild(caption);

    Label* popup = Label::createWithSystemFont("알림", "system", 33);
    popup->setTextColor(Color4B(0, 0, 0, 255));
    popup->enableOutline(Color4B(255, 255, 255, 255), 2);
    popup->setPosition(360, 520);
    scene->addChild(popup);

    Image barImage;
    // A white strip one pixel wide, stretched to the screen's 720 by the scale below. White lets
    // the bar's colour show unchanged, and the zero anchor makes the stretch grow rightwards from
    // the left edge.
    barImage.initWithRawData(1, 12, std::vector<uint8_t>(12 * 4, 255));
    ProgressTimer* bar =
        ProgressTimer::create(Sprite::createWithTexture(TextureCache::getInstance().addImage(barImage, "demo/bar")));
    bar->setAnchorPoint(Vec2::ZERO);
    bar->setPosition(0, 0);
    bar->setScaleX(720);
    bar->setColor(Color3B(120, 200, 255));
    bar->setPercentage(66);
    scene->addChild(bar, 10);
    return scene;
}

bool DemoApp::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // A view set up beforehand is kept; one is created only when there is none, because the design
    // size below needs it.
    if (!director->getGLView())
        director->setGLView(GLView::create("Morvanlit"));
    director->setDisplayStats(false);
    director->setAnimationInterval(1.f / 60.f);
    director->getGLView()->setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
    director->runWithScene(createDemoScene());
    // Zero or a negative value means no time limit.
    if (m_endAfter > 0) {
        director->getScheduler()->schedule(
            [director](float) {
                // The key and null target must match those given to schedule, or the timer would
                // stay registered and fire again.
                director->getScheduler()->unschedule("demo.end", nullptr);
                director->end();
            },
            nullptr, static_cast<float>(m_endAfter), "demo.end");
    }
    return true;
}

} // namespace demo
