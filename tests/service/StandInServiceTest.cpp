// The stand-in service itself: its replies file with the {base} placeholder, the pictures it serves,
// the shipped replies naming only pictures the build rendered, and the options it refuses.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "engine/MainThreadQueue.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "service/AppsADSInfo.h"
#include "service/AppsInfo.h"
#include "service/ServiceSettings.h"

using namespace service_test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The defaults stand for "no answer": status stays 0 until the callback runs, which matches none
// of the statuses the tests expect.
struct Fetched {
    bool done = false;
    long status = 0;
    std::string body;
};

// Turns the asynchronous client into a blocking call by pumping the main-thread queue until the
// response callback has run.
Fetched get(const std::string& url, engine::HttpRequest::Type type = engine::HttpRequest::Type::Get) {
    Fetched fetched;
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setRequestType(type);
    request->setResponseCallback([&fetched](engine::HttpClient*, engine::HttpResponse* response) {
        fetched.done = true;
        fetched.status = response->getResponseCode();
        // Copied by range, so zero bytes inside a picture are kept.
        fetched.body.assign(response->getResponseData().begin(), response->getResponseData().end());
    });
    engine::HttpClient::getInstance()->send(request);
    // Gives up the reference that came with new; from this point the request's life is up to the
    // client.
    request->release();
    // EXPECT and not ASSERT, since a function that returns a value cannot use ASSERT. After a
    // timeout the caller gets status 0 and its own check fails as well.
    EXPECT_TRUE(pumpUntil([&] { return fetched.done; }));
    return fetched;
}

class StandInServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadQueue::instance().reopen();
        // A writable array, because mkdtemp replaces the X's in place with the name it chose. Each
        // test thus has a folder to itself.
        char pattern[] = "/tmp/morvanlit-standin-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        engine::HttpClient::getInstance()->waitIdle(5000ms);
        engine::MainThreadQueue::instance().runPending();
        ServiceSettings::reset();
        clearStores();
        // Last, when the services declared in the test body have already been destroyed and no
        // longer read from the folder.
        fs::remove_all(m_dir);
    }
    // The folder part of name must already exist. The temporary stream is closed at the end of its
    // statement, so the content is written out before a service is started on the returned path.
    std::string write(const std::string& name, const std::string& content) {
        const fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    fs::path m_dir;
};

TEST_F(StandInServiceTest, AnswersFromItsRepliesFileAndServesThePicturesItNames) {
    // The explicit length keeps the zero byte in the middle, where a plain conversion would stop
    // after eight bytes. It counts the 16 bytes spelled out and the literal's closing zero.
    const std::string png("\x89PNG\r\n\x1a\n\0picture", 17);
    fs::create_directory(m_dir / "pictures");
    write("pictures/app_icon1.png", png);
    const std::string replies = write("replies.json", R"({"Apps/Apps.jsp": {"result": 1, "List": [
        {"PackageName": "p", "AppIconUrl": "{base}pictures/app_icon1.png"}]}})");

    StandIn service({"--replies", replies, "--pictures", (m_dir / "pictures").string()});
    ASSERT_TRUE(service.started());
    std::string error;
    // Only possible once the service has started, because the address comes from the running
    // process.
    ASSERT_TRUE(ServiceSettings::setBaseUrl(service.baseUrl(), error)) << error;

    Recorder recorder;
    Kw_Apps apps;
    apps.delegate = &recorder;
    apps.execute("net.morvanlit.game");
    Kw_Info info; // not in the file: the minimal reply
    info.delegate = &recorder;
    info.execute();
    // Both requests must have reported before the store is read; which of them comes first is left
    // open.
    ASSERT_TRUE(pumpUntil([&] { return recorder.reports.size() == 2; }));
    for (const Report& report : recorder.reports)
        EXPECT_TRUE(report.success) << report.request;
    ASSERT_EQ(AppsInfo::AppsList.size(), 1u);
    const std::string iconUrl = AppsInfo::AppsList.at(0)->AppIconUrl;
    // {base} stands for the whole base URL with its closing slash, so the replies file writes
    // "{base}pictures/" with no slash between.
    EXPECT_EQ(iconUrl, service.baseUrl() + "pictures/app_icon1.png");

    const Fetched icon = get(iconUrl);
    EXPECT_EQ(icon.status, 200);
    EXPECT_EQ(icon.body, png);
    // The second path matters most: replies.json does exist one level above the pictures folder,
    // so a service that decoded %2F and followed the dots would answer 200.
    for (const char* missing : {"pictures/ad_full1.png", "pictures/..%2Freplies.json", "pictures/.hidden"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(get(service.baseUrl() + missing).status, 404);
    }
    // Only the exact request paths are answered, so a client asking a near miss shows.
    EXPECT_EQ(get(service.baseUrl() + "Apps/AppsNum_jsp", engine::HttpRequest::Type::Post).status, 404);
    // Differs from the request before it in one character, so the 404 there was due to the path.
    // This path is not in the replies file either, and gets the minimal reply.
    EXPECT_EQ(get(service.baseUrl() + "Apps/AppsNum.jsp", engine::HttpRequest::Type::Post).status, 200);
    EXPECT_EQ(service.stop(), 0);
}

TEST_F(StandInServiceTest, ShippedRepliesNameOnlyPicturesTheBuildRendered) {
    StandIn service; // the shipped replies and the build's Resources/service
    ASSERT_TRUE(service.started());
    std::string error;
    ASSERT_TRUE(ServiceSettings::setBaseUrl(service.baseUrl(), error)) << error;

    Recorder recorder;
    Kw_Apps apps;
    Kw_AppsADS ads;
    Kw_AppsADSDialog dialog;
    apps.delegate = &recorder;
    ads.delegate = &recorder;
    dialog.delegate = &recorder;
    apps.execute("net.morvanlit.game");
    ads.execute("net.morvanlit.game");
    dialog.execute("net.morvanlit.game");
    ASSERT_TRUE(pumpUntil([&] { return recorder.reports.size() == 3; }));

    // Every picture the menu and the two overlays download.
    std::vector<std::string> urls;
    for (const AppsInfoItem* app : AppsInfo::AppsList)
        urls.push_back(app->AppIconUrl);
    for (const AppsADSInfoItem* ad : AppsADSInfo::ADSList)
        urls.push_back(ad->ImageUrl);
    for (const AppsADSInfoItem* entry : AppsADSInfo::ADSDialogList)
        urls.push_back(entry->IconUrl);
    // Guards the loop below, which would pass without checking anything if the lists were empty.
    // Adding or removing a shipped entry means changing this number.
    ASSERT_EQ(urls.size(), 5u) << "two apps, one full-screen advert, two dialog entries";
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        const Fetched picture = get(url);
        EXPECT_EQ(picture.status, 200) << "render the resources target before the tests";
        // These eight bytes are the signature every PNG file starts with, so some other content
        // sent with status 200 would still fail.
        EXPECT_EQ(picture.body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    }
}

// Separates two kinds of refusal by exit status: 2 for an option that is itself wrong, 1 for a
// well-formed option whose file cannot be used.
TEST_F(StandInServiceTest, RefusesBadOptionsAndUnreadableReplies) {
    // One file breaks off in the middle of an object. The other is valid JSON but has a list at
    // the top level, where paths are looked up by name.
    const std::string notJson = write("broken.json", "{\"Apps/Apps.jsp\": ");
    const std::string notObject = write("list.json", "[1, 2]");
    struct Row {
        std::vector<std::string> args;
        int status;
    };
    const std::vector<Row> rows = {
        {{"--fault", "Apps/Apps.jsp=bogus"}, 2},
        {{"--fault", "Apps/Apps.jsp"}, 2},
        {{"--fault", "Apps/Other.jsp=500"}, 2},
        {{"--port", "http"}, 2},
        {{"--colour"}, 2},
        {{"--replies", (m_dir / "absent.json").string()}, 1},
        {{"--replies", notJson}, 1},
        {{"--replies", notObject}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[0] + " " + (row.args.size() > 1 ? row.args[1] : ""));
        StandIn service(row.args);
        // Here stop() does not end a running service but hands back the status the program exited
        // with by itself.
        EXPECT_FALSE(service.started());
        EXPECT_EQ(service.stop(), row.status);
    }
}

// A second stand-in on a port the first holds must not listen beside it and take half of its requests.
TEST_F(StandInServiceTest, APortAnotherStandInHoldsIsRefused) {
    StandIn first;
    ASSERT_TRUE(first.started());
    const std::string url = first.baseUrl();
    const std::string port = url.substr(url.rfind(':') + 1, url.size() - url.rfind(':') - 2);
    StandIn second({"--port", port});
    EXPECT_FALSE(second.started());
    // Status 1, as for an unusable file: the option is well formed, but the port it names cannot
    // be had.
    EXPECT_EQ(second.stop(), 1);
    EXPECT_EQ(get(url + "Apps/AppsNum.jsp", engine::HttpRequest::Type::Post).status, 200) << "the first one serves on";
    EXPECT_EQ(first.stop(), 0);
}

// Tries a path that does not exist and one that is a plain file, so a check for mere existence
// would not be enough to pass.
TEST_F(StandInServiceTest, APicturesFolderThatIsNoFolderIsRefused) {
    const std::string aFile = write("a-file", "not a folder");
    for (const std::string& pictures : {(m_dir / "absent").string(), aFile}) {
        SCOPED_TRACE(pictures);
        StandIn service({"--pictures", pictures});
        EXPECT_FALSE(service.started());
        EXPECT_EQ(service.stop(), 1);
    }
}

} // namespace
