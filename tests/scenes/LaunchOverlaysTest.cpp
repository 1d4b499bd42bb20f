// The launch overlays on the main menu: the full-screen picture and the dialog rotate through the service's lists
// from one launch to the next in one data directory, the dialog skips the app just shown, the alerts, and only
// web and store links and real package names reach the host's store openers.

#include <algorithm>

#include "SceneTestSupport.h"
#include "engine/MenuItem.h"
#include "engine/platform/UserDefault.h"
#include "scenes/MainScene.h"
#include "service/AppsADSInfo.h"
#include "service/StartInfo.h"
#include "toolkit/TQNatives.h"

using namespace scene_test;

namespace {

AppsADSInfoItem* entry(const std::string& packageName) {
    AppsADSInfoItem* item = AppsADSInfoItem::create();
    item->PackageName = packageName;
    item->LinkUrl = "https://apps.example/" + packageName;
    item->Title = packageName;
    item->Content = "about " + packageName;
    return item;
}

void fill(engine::Vector<AppsADSInfoItem*>& list, const std::vector<std::string>& names) {
    list.clear();
    for (const std::string& name : names)
        list.pushBack(entry(name));
}

class OverlaysTest : public SceneTest {
protected:
    engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    MainScene* menu() { return layer<MainScene>(MAIN_LAYER_TAG); }
    // The first launch's main menu, with its overlays built from the stores as they stand.
    Start* openMenu() {
        h().run(MainScene::createScene());
        return menu() ? menu()->startPopup : nullptr;
    }
    engine::MenuItem* firstItemOfMenuIn(engine::Node* layer) {
        for (engine::Node* child : layer->getChildren())
            if (auto* menuNode = dynamic_cast<engine::Menu*>(child))
                return dynamic_cast<engine::MenuItem*>(menuNode->getChildren().at(0));
        return nullptr;
    }
};

// One launch of the app: the lists the service sent, and what the overlays show and leave stored.
struct LaunchRow {
    std::vector<std::string> full;
    std::vector<std::string> dialog;
    std::string shownFull;   // "" for no picture
    std::string shownDialog; // "" for no dialog
    int countAfter;
    int count2After;
};

TEST_F(OverlaysTest, RotateFromLaunchToLaunchInOneDataDirectory) {
    const LaunchRow launches[] = {
        // First launch ever: entry 0; the dialog's entry 0 is the app just shown, so it shows the next one.
        {{"A", "B", "C"}, {"A", "X"}, "A", "X", 1, 2},
        {{"A", "B", "C"}, {"A", "X"}, "B", "A", 2, 1},
        {{"A", "B", "C"}, {"A", "X"}, "C", "X", 3, 2},
        // The count has run past the list: round again from entry 0.
        {{"A", "B", "C"}, {"A", "X"}, "A", "X", 1, 2},
        // The service's list starts with another app: the round starts over whatever the count.
        {{"D", "A", "B"}, {"A", "X"}, "D", "A", 1, 1},
        // A dialog list of one entry that is the app just shown: no dialog at all.
        {{"A"}, {"A"}, "A", "", 1, 1},
        {{"B", "A"}, {"Y", "A"}, "B", "Y", 1, 1},
    };
    int launchNumber = 0;
    for (const LaunchRow& row : launches) {
        SCOPED_TRACE("launch " + std::to_string(++launchNumber));
        relaunch();
        host->clear();
        StartInfo::IsShow = true;
        StartInfo::IsMTShow = true;
        fill(AppsADSInfo::ADSList, row.full);
        fill(AppsADSInfo::ADSDialogList, row.dialog);

        Start* overlay = openMenu();
        ASSERT_NE(overlay, nullptr);
        // Held here so that it can still be looked at once it has closed and left the menu.
        engine::RefGuard<Start> keep(overlay);
        ASSERT_NE(overlay->fullScreenRecord, nullptr);
        EXPECT_EQ(overlay->fullScreenRecord->PackageName, row.shownFull);
        EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_START_FULL);
        EXPECT_EQ(store()->getStringForKey("UDKey_MainPopup_CurPKName"), row.shownFull);

        // Odd launches leave the picture by its close button, even ones by the back key: the same way on.
        if (launchNumber % 2) {
            h().tap(centreOf(firstItemOfMenuIn(overlay->fullScreenLayer)));
        } else {
            NativeJniOnBackPressed();
            h().frames(1);
        }
        EXPECT_EQ(overlay->fullScreenLayer, nullptr);
        EXPECT_EQ(host->count("JniShowAdBanner true"), 1);

        if (row.shownDialog.empty()) {
            EXPECT_EQ(menu()->startPopup, nullptr) << "the overlays closed right after the picture";
            EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_MAIN);
        } else {
            ASSERT_NE(overlay->dialogRecord, nullptr);
            EXPECT_EQ(overlay->dialogRecord->PackageName, row.shownDialog);
            EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_START_DIALOG);
            EXPECT_EQ(store()->getStringForKey("UDKey_MainPopup_CurPKName"), "");
            overlay->leftBtnCallBack(nullptr);
            h().frames(1);
            EXPECT_EQ(menu()->startPopup, nullptr);
            EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_MAIN);
        }
        EXPECT_EQ(store()->getIntegerForKey("UDKey_MainPopup_CNT"), row.countAfter);
        EXPECT_EQ(store()->getIntegerForKey("UDKey_MainPopup_CNT2"), row.count2After);
        EXPECT_EQ(host->count("JniShowAndroidMarketLinkUrl"), 0) << "closing opens nothing";
    }
}

TEST_F(OverlaysTest, OnlyAnEndedTouchOnThePictureOpensItsLinkAndGoesOnToTheDialog) {
    StartInfo::IsShow = true;
    StartInfo::IsMTShow = true;
    fill(AppsADSInfo::ADSList, {"A"});
    fill(AppsADSInfo::ADSDialogList, {"X"});
    Start* overlay = openMenu();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->picture, nullptr);
    TQButtonImageDown* picture = overlay->picture;

    for (auto type :
         {engine::ui::TouchEventType::Began, engine::ui::TouchEventType::Moved, engine::ui::TouchEventType::Cancelled})
        overlay->onTQButtonImageDownTouchEvent(picture, type);
    EXPECT_NE(overlay->fullScreenLayer, nullptr);
    EXPECT_EQ(host->count("JniShowAndroidMarketLinkUrl"), 0);

    overlay->onTQButtonImageDownTouchEvent(picture, engine::ui::TouchEventType::Ended);
    EXPECT_EQ(host->count("JniShowAndroidMarketLinkUrl https://apps.example/A"), 1);
    EXPECT_EQ(overlay->fullScreenLayer, nullptr);
    ASSERT_NE(overlay->dialogRecord, nullptr);
    EXPECT_EQ(overlay->dialogRecord->PackageName, "X");
    EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_START_DIALOG);

    // A close press arriving after the picture has gone builds no second dialog.
    engine::LayerColor* dialog = overlay->dialogLayer;
    overlay->closeBtnCallBack(nullptr);
    EXPECT_EQ(overlay->dialogLayer, dialog);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_MainPopup_CNT2"), 1);
}

TEST_F(OverlaysTest, AStoredCountOutsideTheListStartsTheRoundAgain) {
    for (const int stored : {-3, 7}) {
        SCOPED_TRACE(stored);
        relaunch();
        store()->setStringForKey("UDKey_MainPopup_FirstPKName", "A");
        store()->setIntegerForKey("UDKey_MainPopup_CNT", stored);
        StartInfo::IsShow = true;
        fill(AppsADSInfo::ADSList, {"A", "B"});
        Start* overlay = openMenu();
        ASSERT_NE(overlay, nullptr);
        ASSERT_NE(overlay->fullScreenRecord, nullptr);
        EXPECT_EQ(overlay->fullScreenRecord->PackageName, "A");
        EXPECT_EQ(store()->getIntegerForKey("UDKey_MainPopup_CNT"), 1);
    }
}

TEST_F(OverlaysTest, WithoutThePictureThereIsNoDialogButTheBannerStillGoesOn) {
    StartInfo::IsShow = false;
    StartInfo::IsMTShow = true;
    fill(AppsADSInfo::ADSList, {"A"});
    fill(AppsADSInfo::ADSDialogList, {"X"});
    openMenu();

    MainScene* main = menu();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->startPopup, nullptr);
    EXPECT_EQ(host->count("JniShowAdBanner true"), 1);
    EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_MAIN);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_MainPopup_CNT2", -1), -1) << "the dialog's rotation is untouched";
    EXPECT_TRUE(main->startMenu->isEnabled());
}

TEST_F(OverlaysTest, TheNoticeAndTheUpdateOfferComeAsAlertsAndTheUpdateOpensTheGamesOwnPage) {
    struct Row {
        const char* notice;
        bool isUpdate;
        int serviceVersion;
        std::vector<int> alertTags;
    };
    const Row rows[] = {
        {"", false, 5, {}},
        {"점검 안내", false, 5, {Start::ALERT_TAG_NOTICE}},
        {"", true, 1, {}}, // the host already has version 1
        {"점검 안내", true, 2, {Start::ALERT_TAG_NOTICE, Start::ALERT_TAG_UPDATE}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.notice) + (row.isUpdate ? " update " : " ") + std::to_string(row.serviceVersion));
        relaunch();
        host->clear();
        StartInfo::NoticeText = row.notice;
        StartInfo::IsUpdate = row.isUpdate;
        StartInfo::AppVersion = row.serviceVersion;
        openMenu();
        std::vector<int> tags;
        for (const Alert& alert : host->alerts())
            tags.push_back(alert.tag);
        EXPECT_EQ(tags, row.alertTags);
        for (const Alert& alert : host->alerts()) {
            if (alert.tag == Start::ALERT_TAG_NOTICE) {
                EXPECT_EQ(alert.title, "공지사항");
                EXPECT_EQ(alert.message, row.notice);
                EXPECT_EQ(alert.ok, "확인");
                EXPECT_EQ(alert.cancel, "");
            } else {
                EXPECT_EQ(alert.title, "업데이트");
                EXPECT_EQ(alert.message, "최신버전이 나왔습니다.\n최신버전으로 업데이트 해주세요.");
            }
        }
    }
    // The overlay closed at once (nothing to show full-screen) but still hears its alerts.
    NativeJniAlertDialogDone(Start::ALERT_TAG_UPDATE);
    EXPECT_EQ(host->count("JniShowAndroidMarket net.morvanlit.game"), 1);
}

TEST_F(OverlaysTest, WebAndStoreLinksFromThePictureAndTheDialogAndRealPackageNamesReachTheHost) {
    struct Row {
        const char* link;
        const char* sent; // what the host is handed; null when the link is refused
    };
    const Row rows[] = {
        {"https://apps.example/quiz", "https://apps.example/quiz"},
        {"HTTP://apps.example/quiz?id=3", "HTTP://apps.example/quiz?id=3"},
        {"market://details?id=com.example.app", "market://details?id=com.example.app"},
        {" \tmarket://details?id=com.example.app\n", "market://details?id=com.example.app"},
        {"intent://scan/#Intent;scheme=zxing;end", nullptr},
        {"javascript:alert(1)", nullptr},
        {" JavaScript:alert(1)", nullptr},
        {"file:///data/data/net.morvanlit.game/UserDefault.sqlite", nullptr},
        {"https://", nullptr},
        {"https://apps.example/a b", nullptr},
        {"", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.link);
        relaunch();
        host->clear();
        StartInfo::IsShow = true;
        StartInfo::IsMTShow = true;
        fill(AppsADSInfo::ADSList, {"A"});
        AppsADSInfo::ADSList.at(0)->LinkUrl = row.link;
        AppsADSInfo::ADSDialogList.clear();
        AppsADSInfo::ADSDialogList.pushBack(entry("X"));
        AppsADSInfo::ADSDialogList.at(0)->LinkUrl = row.link;
        Start* overlay = openMenu();
        ASSERT_NE(overlay, nullptr);
        ASSERT_NE(overlay->picture, nullptr);
        const std::string opened = std::string("JniShowAndroidMarketLinkUrl ") + (row.sent ? row.sent : "");

        harness::LogCapture logs;
        overlay->onTQButtonImageDownTouchEvent(overlay->picture, engine::ui::TouchEventType::Ended);
        EXPECT_EQ(host->count("JniShowAndroidMarketLinkUrl"), row.sent ? 1 : 0) << "from the picture";
        if (row.sent) {
            EXPECT_EQ(std::count(host->calls().begin(), host->calls().end(), opened), 1);
        }
        EXPECT_EQ(logs.count("not opened"), row.sent ? 0 : 1);
        ASSERT_NE(overlay->dialogRecord, nullptr) << "on to the dialog either way";

        overlay->rightBtnCallBack(nullptr);
        EXPECT_EQ(host->count("JniShowAndroidMarketLinkUrl"), row.sent ? 2 : 0) << "from the dialog";
        if (row.sent) {
            EXPECT_EQ(host->calls().back(), opened);
        }
        EXPECT_EQ(logs.count("not opened"), row.sent ? 0 : 2);
        EXPECT_EQ(environment()->getCurSceneScreen(), SCENE_SCREEN_MAIN) << "the overlay closes either way";
    }

    // Which links the host may have, whatever scheme the service's pages use.
    const std::pair<const char*, bool> links[] = {
        {"store-app://apps.example/app/1", true},
        {"MARKET://details?id=a.b", true},
        {"market:details?id=a.b", true},
        {"https://apps.example", true},
        {"content://net.morvanlit.game.files/UserDefault.sqlite", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"blob:https://apps.example/1", false},
        {"Intent://x#Intent;end", false},
        {"android-app://net.example/http/x", false},
        {"java\nscript:alert(1)", false},
        {"\001file:///etc/passwd", false},
        {"apps.example/quiz", false},
        {"//apps.example/quiz", false},
        {"C:\\Users\\x", false},
        {"1market://x", false},
        {"market:", false},
        {"http:/apps.example", false},
        {"https:///etc/passwd", false},
        {" ", false},
    };
    for (const auto& [link, openable] : links)
        EXPECT_EQ(StoreLinks::openableLink(link).has_value(), openable) << link;
    {
        // A refused link can't break its log line in two, nor forge a second one.
        harness::LogCapture logs;
        StoreLinks::openLink("java\nscript:alert(1)");
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find("java\\x0ascript:alert(1)"), std::string::npos) << logs.lines()[0];
    }

    const std::pair<const char*, bool> names[] = {
        {"com.example.quiz", true},
        {"a.b", true},
        {"Com.Ex_1.x2", true},
        {"quiz", false},
        {"1com.example", false},
        {"com..example", false},
        {"com.example.", false},
        {"../com.example", false},
        {"com.example/quiz", false},
        {"com.example;x", false},
        {"", false},
    };
    for (const auto& [name, valid] : names)
        EXPECT_EQ(StoreLinks::isPackageName(name), valid) << name;
}

} // namespace
