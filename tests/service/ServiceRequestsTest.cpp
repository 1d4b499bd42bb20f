// The six launch requests against the stand-in service on a loopback port: what goes over the wire,
// what lands in the stores, and what each kind of broken service makes them report.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ServiceTestSupport.h"
#include "engine/MainThreadQueue.h"
#include "engine/platform/HttpClient.h"
#include "service/AppsADSInfo.h"
#include "service/AppsInfo.h"
#include "service/MemberInfo.h"
#include "service/ServiceSettings.h"
#include "service/StartInfo.h"
#include "toolkit/TQBase64.h"
#include "toolkit/TQEnvironment.h"

using namespace service_test;
using namespace std::chrono_literals;

namespace {

// Its Base64 form holds '+', '/' and '=', so a client or service that escapes or decodes the form shows.
const char* const kPackage = "net.morvanlit.testab";

// Issues one request of each kind; the objects live until the test ends, as the start-up scene keeps them.
struct Requests {
    // Declared before owned and therefore destroyed after it, so no request in owned outlives the
    // delegate it points to.
    Recorder recorder;
    // shared_ptr<void> lets unrelated request types share one vector, while each entry still
    // destroys its object as the type make_shared built.
    std::vector<std::shared_ptr<void>> owned;

    // The const char* that issueByName passes points into its local package string, so it is valid
    // only until this call returns. The delegate is set before execute, so a report made during
    // that call would already have somewhere to go.
    template <class Kw, class... Args> void issue(Args... args) {
        auto request = std::make_shared<Kw>();
        request->delegate = &recorder;
        request->execute(args...);
        owned.push_back(request);
    }
    void issueByName(const std::string& name) {
        const std::string package = TQEnvironment::getInstance()->getPackageName();
        // Whole strings are compared, so "AppsADSDialog" does not also issue AppsADS. A name that
        // matches nothing issues nothing, and a test waiting for its report then runs into
        // pumpUntil's limit.
        if (name == "AppsNum")
            issue<Kw_AppsNum>();
        if (name == "Apps")
            issue<Kw_Apps>(package.c_str());
        if (name == "Info")
            issue<Kw_Info>();
        if (name == "Start")
            issue<Kw_Start>(package.c_str());
        if (name == "AppsADS")
            issue<Kw_AppsADS>(package.c_str());
        if (name == "AppsADSDialog")
            issue<Kw_AppsADSDialog>(package.c_str());
    }
};

// Spelled as issueByName expects them and as Recorder notes them. The size doubles as the number
// of reports a test waits for, one for each request.
const std::vector<std::string> kAllSix = {"AppsNum", "Apps", "Info", "Start", "AppsADS", "AppsADSDialog"};

class ServiceRequests : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadQueue::instance().reopen();
        // Two seconds is well below pumpUntil's default of ten, so a request that times out can
        // still report its failure before the test stops waiting.
        engine::HttpClient::getInstance()->setConnectTimeout(2000ms);
        engine::HttpClient::getInstance()->setTotalTimeout(2000ms);
        // Must be set before the first request, because issueByName reads the package name back
        // from the environment.
        TQEnvironment::getInstance()->setPackageName(kPackage);
        clearStores();
    }
    // The order matters: transfers are given time to end, then the work they queued is run, then
    // the pool is drained. The stores are cleared last, so nothing that work wrote into them
    // reaches the next test.
    void TearDown() override {
        engine::HttpClient::getInstance()->waitIdle(5000ms);
        engine::MainThreadQueue::instance().runPending();
        engine::AutoreleasePool::instance().drain();
        ServiceSettings::reset();
        clearStores();
    }
    // ASSERT_TRUE needs a function that returns void. When it fails it leaves only pointAt; the
    // calling test goes on.
    void pointAt(const std::string& base) {
        std::string error;
        ASSERT_TRUE(ServiceSettings::setBaseUrl(base, error)) << error;
    }
};

// Sends the requests one at a time, each finished before the next starts, so that a report, a
// logged request and a table row can be matched by position alone. The expected store contents are
// those of the service's default replies, as StandIn gets no arguments.
TEST_F(ServiceRequests, EachRequestPostsItsFormAndFillsItsStore) {
    StandIn service;
    ASSERT_TRUE(service.started());
    pointAt(service.baseUrl());
    // Picture URLs in the replies are expected to start with the address this service runs on, so
    // they are compared against its base URL and not a fixed one.
    const std::string base = service.baseUrl();
    const std::string encoded = "rk5+gkhYeq8FrkNcQXH+8SP+sD/="; // kPackage in our alphabet, worked out by hand
    // Checked before any request, so a wrong encoder fails on this line and not as a puzzling body
    // mismatch in several rows. The 20 bytes of kPackage give 28 characters, ending in one '='
    // because two bytes are left over after six groups of three.
    ASSERT_EQ(TQBase64::getInstance()->Base64Encode(kPackage), encoded);

    struct Row {
        std::string request;
        std::string path;
        // The exact form body. AppsNum and Info send none, Start sends the package name as it is,
        // and the other three send its encoded form.
        std::string body;
        // Run only after the request has reported success or failure. An ASSERT inside it ends the
        // lambda, not the test, so the next row still runs.
        std::function<void()> checkStore;
    };
    const std::vector<Row> rows = {
        {"AppsNum", "Apps/AppsNum.jsp", "", [] { EXPECT_EQ(AppsInfo::AppsNum, 2); }},
        {"Apps", "Apps/Apps.jsp", "PackageName=" + encoded,
         [&] {
             // Has to be an ASSERT: with a shorter list the at() calls below would reach past its
             // end.
             ASSERT_EQ(AppsInfo::AppsList.size(), 2u);
             const AppsInfoItem* first = AppsInfo::AppsList.at(0);
             EXPECT_EQ(first->PackageName, "com.example.puzzle");
             EXPECT_EQ(first->AppName, "퍼즐 친구");
             EXPECT_EQ(first->AppContent, "매일 새로운 퍼즐");
             EXPECT_EQ(first->AppIconUrl, base + "pictures/app_icon1.png");
             EXPECT_EQ(first->LinkUrl, "https://apps.example/puzzle");
             EXPECT_EQ(AppsInfo::AppsList.at(1)->PackageName, "com.example.runner");
         }},
        {"Info", "Game/Morvanlit/Info.jsp", "",
         [] {
             EXPECT_EQ(MemberInfo::IsUpdateDirect, 0);
             EXPECT_EQ(MemberInfo::App_Version, 1);
         }},
        {"Start", "Start/Start.jsp", std::string("PackageName=") + kPackage,
         [] {
             EXPECT_TRUE(StartInfo::IsShow);
             EXPECT_EQ(StartInfo::NoticeText, "로컬 서버에 연결되었습니다.");
             EXPECT_FALSE(StartInfo::IsUpdate);
             EXPECT_EQ(StartInfo::AppVersion, 1);
             EXPECT_TRUE(StartInfo::IsMTShow);
         }},
        {"AppsADS", "AppsADS/AppsADS.jsp", "PackageName=" + encoded,
         [&] {
             ASSERT_EQ(AppsADSInfo::ADSList.size(), 1u);
             const AppsADSInfoItem* ad = AppsADSInfo::ADSList.at(0);
             EXPECT_EQ(ad->PackageName, "com.example.racing");
             EXPECT_EQ(ad->LinkUrl, "https://apps.example/racing");
             EXPECT_EQ(ad->ImageUrl, base + "pictures/full_ad.png");
             EXPECT_EQ(ad->Title, "레이싱");
             EXPECT_EQ(ad->Content, "신나는 레이싱");
             EXPECT_EQ(ad->IconUrl, base + "pictures/app_icon_dialog.png");
         }},
        {"AppsADSDialog", "AppsADS/AppsADSDialog.jsp", "PackageName=" + encoded,
         [&] {
             ASSERT_EQ(AppsADSInfo::ADSDialogList.size(), 2u);
             EXPECT_EQ(AppsADSInfo::ADSDialogList.at(0)->IconUrl, base + "pictures/app_icon_dialog.png");
             EXPECT_EQ(AppsADSInfo::ADSDialogList.at(1)->PackageName, "com.example.quiz");
             EXPECT_EQ(AppsADSInfo::ADSDialogList.at(1)->ImageUrl, "");
         }},
    };

    Requests requests;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        // The recorder keeps the reports of earlier rows, so the wait is for one more than there
        // were. For the third row before is 2, and the wait ends at 3.
        const size_t before = requests.recorder.reports.size();
        requests.issueByName(row.request);
        // Fatal on purpose, since back() below may not be called on an empty vector.
        ASSERT_TRUE(pumpUntil([&] { return requests.recorder.reports.size() > before; }));
        EXPECT_TRUE(requests.recorder.reports.back().success) << "code " << requests.recorder.reports.back().code;
        EXPECT_EQ(requests.recorder.reports.back().request, row.request);

        // Takes one log entry per row. With a single request under way at a time, the next entry
        // belongs to this row; leaving one unread would shift every later comparison.
        const auto seen = service.nextRequest();
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ((*seen)["method"].asString(), "POST");
        EXPECT_EQ((*seen)["path"].asString(), row.path);
        EXPECT_EQ((*seen)["contentType"].asString(), "application/x-www-form-urlencoded; charset=utf-8");
        EXPECT_EQ((*seen)["body"].asString(), row.body);
        // Start's plain name and the encoded names must all come out of the service as the same
        // package. Rows without a body carry no package to compare.
        if (!row.body.empty()) {
            EXPECT_EQ((*seen)["package"].asString(), kPackage) << "the service's own decoding";
        }
        row.checkStore();
    }
    EXPECT_EQ(service.stop(), 0) << "the service stops cleanly on SIGTERM";
}

// Runs all six requests against one kind of failure per row. Only result0 reports a code of its
// own, 0; the other rows, a refused connection among them, report -999.
TEST_F(ServiceRequests, BrokenServicesReportTheirCodeAndLeaveTheStoresAlone) {
    struct Row {
        std::string profile; // "" for no service at all
        int code;
    };
    const std::vector<Row> rows = {
        {"", -999},     {"500", -999},        {"notjson", -999}, {"noresult", -999},
        {"result0", 0}, {"resulttext", -999}, {"array", -999},   {"silent", -999},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.profile.empty() ? "refused" : row.profile);
        // Declared in the loop body and not in a branch, so whichever end the row points at lasts
        // until all its requests have reported.
        support::RefusingPort refusing;
        std::unique_ptr<StandIn> service;
        if (row.profile.empty()) {
            pointAt(refusing.baseUrl());
        } else {
            // The "*" puts the fault on every request path, where a path in its place, as in
            // "Apps/Apps.jsp=500", would name just one.
            service = std::make_unique<StandIn>(std::vector<std::string>{"--fault", "*=" + row.profile});
            ASSERT_TRUE(service->started());
            pointAt(service->baseUrl());
        }
        // Filled stores show more than empty ones could: a request that clears its store before
        // finding the reply unusable would go unnoticed if the store had been empty.
        fillStoresWithSentinels();
        Requests requests;
        // All six are under way together, so their reports may come in any order; the checks below
        // therefore look at each report without regard to its position.
        for (const std::string& name : kAllSix)
            requests.issueByName(name);
        ASSERT_TRUE(pumpUntil([&] { return requests.recorder.reports.size() == kAllSix.size(); }));
        for (const Report& report : requests.recorder.reports) {
            EXPECT_FALSE(report.success) << report.request;
            EXPECT_EQ(report.code, row.code) << report.request;
        }
        EXPECT_TRUE(storesHoldSentinels());
    }
}

// A reply can succeed as a whole while its fields are unusable. Starting from sentinels tells a
// default that was written from a field left alone: AppsNum must go from 41 to 0, not stay 41.
TEST_F(ServiceRequests, FieldsOfTheWrongTypeReadAsTheirDefaults) {
    StandIn service({"--fault", "*=wrongtypes"});
    ASSERT_TRUE(service.started());
    pointAt(service.baseUrl());
    fillStoresWithSentinels();
    Requests requests;
    for (const std::string& name : kAllSix)
        requests.issueByName(name);
    ASSERT_TRUE(pumpUntil([&] { return requests.recorder.reports.size() == kAllSix.size(); }));
    for (const Report& report : requests.recorder.reports)
        EXPECT_TRUE(report.success) << report.request;

    // Numbers came as strings, strings as numbers, lists as objects: each reads as its default.
    EXPECT_EQ(AppsInfo::AppsNum, 0);
    // The list held "kept.app" before the request, so being empty proves that the old entries were
    // dropped although no new ones could be read.
    EXPECT_TRUE(AppsInfo::AppsList.empty());
    EXPECT_EQ(MemberInfo::IsUpdateDirect, 0);
    EXPECT_EQ(MemberInfo::App_Version, 0);
    // The launch flags are only ever raised, so those an earlier launch set stay set.
    EXPECT_TRUE(StartInfo::IsShow && StartInfo::IsUpdate && StartInfo::IsMTShow);
    // Unlike the flags, the text and version are overwritten by every successful reply: "kept
    // notice" becomes "" and 44 becomes 0.
    EXPECT_EQ(StartInfo::NoticeText, "");
    EXPECT_EQ(StartInfo::AppVersion, 0);
    EXPECT_TRUE(AppsADSInfo::ADSList.empty());
    EXPECT_TRUE(AppsADSInfo::ADSDialogList.empty());
}

} // namespace
