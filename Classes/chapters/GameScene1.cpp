#include "chapters/GameScene1.h"

#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "toolkit/Scenes.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQStageDirections.h"
#include "toolkit/TQUtils.h"

using namespace engine;

namespace {

const int kChapter = 1;

// The player's monologue, every line on the left plate under his nickname; line 0 ends with it.
const char* const kLines[] = {
    /* 0 */ "안녕? 나는 어디에나 있을 법한 평범한 학생, %s",
    /* 1 */ "오늘은 내 생애 첫 해외여행을 떠나는 날이야!",
    /* 2 */ "비행기를 타면 어떤 기분일까?",
    /* 3 */ "너무 긴장돼서 속이 다 울렁거려...",
    /* 4 */ "옆 사람이 내가 비행기 처음 타는 걸 눈치채면 안 되는데... 잘할 수 있겠지?",
    /* 5 */ "헉, 시간이 벌써 이렇게 됐어? 서둘러 비행기에 타야 해!",
};

} // namespace

Scene* GameScene1::createScene() {
    return TQStage::createChapterScene<GameScene1>(kChapter);
}

GameScene1* GameScene1::create() {
    return TQStage::createChapter<GameScene1>();
}

GameScene1::GameScene1() : player(nullptr), textIndex(0) {
    TQEnvironment::getInstance()->setCurSceneScreen(kChapter);
    for (const char* line : kLines)
        texts.pushBack(StringObject::create(TQStage::withNickName(line)));
}

GameScene1::~GameScene1() = default;

bool GameScene1::init() {
    if (!TQGameLayer::init())
        return false;
    TQStage::addBackground(this, kChapter);

    player = Sprite::create("images/game1/game1_player1.png");
    player->setAnchorPoint(Vec2(0.5f, 0));
    // The anchor is at his middle, so half his width past the edge puts his left side exactly on
    // it and none of him shows yet.
    player->setPosition(winSize.width + player->getContentSize().width / 2, 410);
    addChild(player, 0);

    // Has to follow the player's creation, because the walk runs on him.
    gameStart();
    return true;
}

void GameScene1::onEnter() {
    TQGameLayer::onEnter();
    // The menu has stopped its own music before it starts the story, so there is nothing to wait for.
    TQUtils::playBackgroundMusic("sounds/sound_people.mp3", true);
}

void GameScene1::onExit() {
    TQGameLayer::onExit();
}

void GameScene1::gameStart() {
    player->runAction(Sequence::create(
        DelayTime::create(0.5f), MoveBy::create(2.0f, Vec2(-330, 0)), DelayTime::create(0.6f), CallFunc::create([this] {
            startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, 1.0f);
        })));
    TQStage::walkWobble(player, 3, 0.3f);
}

void GameScene1::buttonEnable() {
    TQGameLayer::buttonEnable();
}

void GameScene1::buttonDisable() {
    TQGameLayer::buttonDisable();
}

bool GameScene1::textBgBtnCallBackIsTextShowing(Ref* sender) {
    if (TQGameLayer::textBgBtnCallBackIsTextShowing(sender))
        return true;

    switch (textIndex) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        startText(texts, textIndex, player, TQEnvironment::getInstance()->nickName, true, 1.0f);
        break;
    case 6:
        // The crowd's murmur carries on into the race to the gate.
        TQStage::hideTextBox(this);
        TQStage::chapterFade(chapterScene(2));
        break;
    default:
        break;
    }
    return true;
}
