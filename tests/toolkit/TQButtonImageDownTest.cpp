// Downloaded pictures: which URLs are fetched and under what name a picture is kept, a picture shown scaled to
// the asked size, every kind of bad reply ending in the retry look with nothing saved, retry asking again, a
// newer picture under an old name showing, and a widget that goes away or lets go during its download hearing
// nothing; and hostile URLs and replies writing nothing outside the data folder. The pictures come from small
// HTTP servers inside the test on free loopback ports.

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GameFixture.h"
#include "PictureHeaders.h"
#include "engine/Image.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/platform/HttpClient.h"
#include "toolkit/TQButtonImageDown.h"
#include "toolkit/TQSpriteImageDown.h"

using namespace game_test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The bytes of a PNG of the given size, made through the engine's codec.
std::string pngBytes(const std::string& scratchDir, int width, int height) {
    const std::string path = scratchDir + "made.png";
    EXPECT_TRUE(harness::writePng(path, width, height, [](int, int) { return engine::Color4B(200, 40, 40, 255); }));
    std::vector<uint8_t> bytes = engine::FileUtils::getInstance().getDataFromFile(path);
    fs::remove(path);
    return std::string(bytes.begin(), bytes.end());
}

// A loopback port with nobody listening.
int refusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// A picture server on a free loopback port. It serves /pic/KIND/anything: png4 (a 4 x 6 PNG), png8 (8 x 10), text
// (a page that is no picture), empty (200 with no body), missing (404 carrying a real PNG), held (a 4 x 6 PNG once
// the test opens the gate), flaky (404 the first time, then held).
class PictureServer {
public:
    explicit PictureServer(const std::string& scratchDir)
        : m_png4(pngBytes(scratchDir, 4, 6)), m_png8(pngBytes(scratchDir, 8, 10)) {
        m_server.Get(R"(/pic/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            int status = 200;
            const std::string body = answer(req.path, status);
            res.status = status;
            res.set_content(body, "image/png");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // A stop() that comes before the server runs is lost, and the join below would wait for ever.
        while (!m_server.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~PictureServer() {
        openGate();
        m_server.stop();
        m_thread.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    // Waits until path has been asked for count times (the request may still be on its way); false on time-out.
    bool waitForRequests(const std::string& path, int count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_arrived.wait_for(lock, 5s, [&] { return m_requests[path] >= count; });
    }
    void openGate() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_gate.notify_all();
    }
    // From now on /pic/KIND/anything answers body.
    void put(const std::string& kind, std::string body) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bodies[kind] = std::move(body);
    }

private:
    std::string answer(const std::string& path, int& status) {
        const std::string rest = path.substr(std::string("/pic/").size());
        const std::string kind = rest.substr(0, rest.find('/'));
        std::unique_lock<std::mutex> lock(m_mutex);
        const int seen = ++m_requests[path];
        m_arrived.notify_all();
        if (m_bodies.count(kind))
            return m_bodies[kind];
        if (kind == "png4")
            return m_png4;
        if (kind == "png8")
            return m_png8;
        if (kind == "text")
            return "<html>not a picture</html>";
        if (kind == "empty")
            return "";
        if (kind == "cut")
            return m_png8.substr(0, m_png8.size() - 20);
        if (kind == "damaged") {
            // One byte of the image data flipped: the header still reads, the chunk's checksum no longer does.
            std::string damaged = m_png8;
            damaged[damaged.size() - 20] = static_cast<char>(damaged[damaged.size() - 20] ^ 0x5A);
            return damaged;
        }
        if (kind == "held" || (kind == "flaky" && seen > 1)) {
            m_gate.wait(lock, [this] { return m_open; });
            return m_png4;
        }
        status = 404;
        return m_png4;
    }

    std::string m_png4;
    std::string m_png8;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_gate;
    std::condition_variable m_arrived;
    bool m_open = false;
    std::map<std::string, int> m_requests;
    std::map<std::string, std::string> m_bodies;
};

class RecordingSpriteOwner final : public TQSpriteImageDownDelegate {
public:
    void onTQSpriteImageDownSuccess(int tag) override { events.push_back("success " + std::to_string(tag)); }
    void onTQSpriteImageDownFail(int tag) override { events.push_back("fail " + std::to_string(tag)); }
    std::vector<std::string> events;
};

class RecordingButtonOwner final : public TQButtonImageDownDelegate {
public:
    void onTQButtonImageDownTouchEvent(TQButtonImageDown*, engine::ui::TouchEventType type) override {
        types.push_back(type);
    }
    std::vector<engine::ui::TouchEventType> types;
};

class PictureTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::HttpClient::getInstance()->setConnectTimeout(2000ms);
        engine::HttpClient::getInstance()->setTotalTimeout(5000ms);
        m_server = std::make_unique<PictureServer>(m_scratch.path());
        m_before = filesInWritableDir();
        // The server keeps some pictures back while frames run; these tests wait for the transfers themselves.
        h().runner().setWaitsForBackgroundWork(false);
        h().run(engine::Scene::create());
    }
    void TearDown() override {
        m_server->openGate();
        engine::HttpClient::getInstance()->waitIdle(5000ms);
        h().frames(1);
        m_server.reset();
        GameTest::TearDown();
    }

    PictureServer& server() { return *m_server; }

    // Lets every transfer finish and its reply reach the main thread, and the pictures it brought decode: with the
    // transfers done, what is left to wait for before each frame is the decoding the replies started.
    void settle() {
        ASSERT_TRUE(engine::HttpClient::getInstance()->waitIdle(5000ms));
        for (int frame = 0; frame < 2; ++frame) {
            ASSERT_TRUE(h().runner().waitForBackgroundWork());
            h().frames(1);
        }
    }

    // The files the pictures added to the writable directory (the store's own files left out).
    std::set<std::string> newFiles() {
        std::set<std::string> added;
        for (const std::string& name : filesInWritableDir())
            if (!m_before.count(name) && name.rfind(engine::UserDefault::fileName, 0) != 0)
                added.insert(name);
        return added;
    }

    TQSpriteImageDown* addSprite(const std::string& url, float w, float h_) {
        TQSpriteImageDown* sprite = TQSpriteImageDown::create(url.c_str(), w, h_);
        sprite->setPosition(360, 640);
        h().scene()->addChild(sprite);
        return sprite;
    }

    void tapRetry(engine::Menu* refreshMenu) {
        auto* item = static_cast<engine::Node*>(refreshMenu->getChildren().at(0));
        const engine::Size size = item->getContentSize();
        h().tap(item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

private:
    std::set<std::string> filesInWritableDir() {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(h().writableDir()))
            if (entry.is_regular_file())
                names.insert(fs::relative(entry.path(), h().writableDir()).string());
        return names;
    }

    harness::TempDir m_scratch;
    std::unique_ptr<PictureServer> m_server;
    std::set<std::string> m_before;
};

struct NameRow {
    const char* url;
    const char* kept; // the plain name kept, or null for a hash name
};

const std::string kHundred(96, 'n');

const NameRow kNames[] = {
    {"http://h/img/icon.png", "icon.png"},
    {"https://h/a/b/icon_2-x.PNG", "icon_2-x.PNG"},
    {"http://h/plainnameonly", "plainnameonly"},
    {"http://h/img/..", nullptr},
    {"http://h/img/.", nullptr},
    {"http://h/img/", nullptr},
    {"http://h/img/..\\..\\evil.png", nullptr},
    {"http://h/img/..%2F..%2Fevil.png", nullptr},
    // The name comes from the path alone, whatever the query or the fragment say.
    {"http://h/img/icon.png?v=2", "icon.png"},
    {"http://h/pictures/q8.png#../../frag8.png", "q8.png"},
    {"http://h/pictures/q7.png?name=q7evil.png", "q7.png"},
    {"http://h/pictures/q6.png?a=/b/c.png#/d/e.png", "q6.png"},
    {"http://h/?name=q7evil.png", nullptr},
    {"http://h?name=q7evil.png", nullptr},
    {"http://h#q7evil.png", nullptr},
    {"http://h/img/a:b.png", nullptr},
    {"http://h/img/아이콘.png", nullptr},
    {"http://h/img/userdefault.sqlite", nullptr},
    {"http://h/img/userdefault.sqlite-journal", nullptr},
};

TEST(PictureNames, ThePlainLastComponentOrAHashOfTheWholeUrl) {
    const std::regex hashName("img_[0-9a-f]{16}\\.png");
    for (const NameRow& row : kNames) {
        SCOPED_TRACE(row.url);
        const std::string name = TQImageDown::fileNameForUrl(row.url);
        if (row.kept)
            EXPECT_EQ(name, row.kept);
        else
            EXPECT_TRUE(std::regex_match(name, hashName)) << name;
    }
    // A hundred characters is still a plain name; one more is not.
    EXPECT_EQ(TQImageDown::fileNameForUrl("http://h/" + kHundred + ".png"), kHundred + ".png");
    EXPECT_TRUE(std::regex_match(TQImageDown::fileNameForUrl("http://h/" + kHundred + "x.png"), hashName));
    // The hash tells different URLs apart and gives one URL the same name every time.
    EXPECT_NE(TQImageDown::fileNameForUrl("http://h/a/"), TQImageDown::fileNameForUrl("http://h/b/"));
    EXPECT_EQ(TQImageDown::fileNameForUrl("http://h/a/"), TQImageDown::fileNameForUrl("http://h/a/"));
}

TEST(PictureNames, OnlyHttpAndHttpsUrlsThatFitAreFetched) {
    const std::string host = "http://h/";
    const struct {
        std::string url;
        bool fetched;
    } rows[] = {
        {"http://h/a.png", true},
        {"https://h/a.png", true},
        {"HTTPS://h/a.png", true},
        {"file:///etc/passwd", false},
        {"ftp://h/a.png", false},
        {"h/a.png", false},
        {"", false},
        {host + std::string(127 - host.size(), 'a'), true},
        {host + std::string(128 - host.size(), 'a'), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TQImageDown::isFetchableUrl(row.url), row.fetched) << row.url;
}

// A refused URL is named in the log once, when the widget is made, shortened when it is long.
TEST_F(PictureTest, ARefusedUrlIsLoggedWithTheUrl) {
    const std::string tooLong = server().url("/pic/png4/" + std::string(130, 'a') + ".png");
    harness::LogCapture logs;
    TQSpriteImageDown* sprite = addSprite(tooLong, 96, 96);
    TQButtonImageDown* button = TQButtonImageDown::create(tooLong.c_str(), 96, 96, 96, 96, true);
    h().scene()->addChild(button);
    tapRetry(sprite->refreshMenu);
    settle();
    EXPECT_EQ(logs.count("picture: not fetched: the URL is " + std::to_string(tooLong.size()) + " bytes, over 127: \"" +
                         tooLong.substr(0, 60) + "...\""),
              2);
    EXPECT_EQ(logs.count("\"\""), 0) << "never an empty URL";

    TQSpriteImageDown* none = addSprite("", 96, 96);
    tapRetry(none->refreshMenu);
    settle();
    EXPECT_EQ(logs.count("picture: not fetched: no URL given"), 1);
    EXPECT_EQ(logs.count("\"\""), 0);
}

TEST_F(PictureTest, ASpriteShowsItsPictureSavedUnderItsNameAndScaledToItsSize) {
    RecordingSpriteOwner owner;
    TQSpriteImageDown* sprite = addSprite(server().url("/pic/png4/icon.png"), 96, 96);
    sprite->delegate = &owner;
    sprite->setTagMake(3);
    EXPECT_TRUE(sprite->spinner->isVisible());
    EXPECT_EQ(sprite->spinner->getRotation(), 255.f);
    settle();

    const std::string saved = h().writableDir() + "icon.png";
    EXPECT_EQ(newFiles(), std::set<std::string>{"icon.png"});
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(harness::Harness::state(sprite).texturePath, saved);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 96.f / 4);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 96.f / 6);
    EXPECT_FALSE(sprite->spinner->isVisible());
    EXPECT_EQ(sprite->spinner->getRotation(), 0.f);
    EXPECT_FALSE(sprite->refreshMenu->isVisible());
    EXPECT_EQ(sprite->pendingRequest, nullptr);
    EXPECT_EQ(owner.events, std::vector<std::string>{"success 3"});
}

// A URL whose last component would climb out of the writable directory is saved inside it under a hash name.
TEST_F(PictureTest, ATraversalNameIsSavedInsideTheWritableDirectory) {
    for (const char* path : {"/pic/png4/..\\..\\evil.png", "/pic/png4/..%2F..%2Fevil.png", "/pic/png4/sub/.."}) {
        SCOPED_TRACE(path);
        const std::string url = server().url(path);
        TQSpriteImageDown* sprite = addSprite(url, 96, 96);
        settle();
        EXPECT_FALSE(sprite->refreshMenu->isVisible());
        const std::string name = TQImageDown::fileNameForUrl(url);
        EXPECT_TRUE(newFiles().count(name)) << name;
        EXPECT_EQ(harness::Harness::state(sprite).texturePath, h().writableDir() + name);
    }
    EXPECT_EQ(newFiles().size(), 3u);
    const fs::path writable(h().writableDir());
    EXPECT_FALSE(fs::exists(writable.parent_path().parent_path() / "evil.png"));
    EXPECT_FALSE(fs::exists(writable.parent_path().parent_path().parent_path() / "evil.png"));
}

struct FailRow {
    const char* name;
    std::string (*url)(PictureServer&);
    bool sent; // false: refused before any request, while the widget is still being made and has no owner yet
};

void PrintTo(const FailRow& row, std::ostream* os) {
    *os << row.name;
}

const FailRow kFailures[] = {
    {"not_found_with_a_picture_body", [](PictureServer& s) { return s.url("/pic/missing/icon.png"); }, true},
    {"a_page_that_is_no_picture", [](PictureServer& s) { return s.url("/pic/text/icon.png"); }, true},
    {"an_empty_body", [](PictureServer& s) { return s.url("/pic/empty/icon.png"); }, true},
    {"a_picture_cut_off", [](PictureServer& s) { return s.url("/pic/cut/icon.png"); }, true},
    {"a_damaged_picture", [](PictureServer& s) { return s.url("/pic/damaged/icon.png"); }, true},
    {"nobody_listening",
     [](PictureServer&) { return "http://127.0.0.1:" + std::to_string(refusedPort()) + "/pic/png4/icon.png"; }, true},
    {"a_file_url", [](PictureServer&) { return std::string("file:///etc/hostname"); }, false},
    {"a_url_too_long_to_keep", [](PictureServer& s) { return s.url("/pic/png4/" + std::string(130, 'a') + ".png"); },
     false},
};

class PictureFailure : public PictureTest, public ::testing::WithParamInterface<FailRow> {};

TEST_P(PictureFailure, ShowsTheRetryButtonAndSavesNothing) {
    RecordingSpriteOwner spriteOwner;
    TQSpriteImageDown* sprite = addSprite(GetParam().url(server()), 96, 96);
    sprite->delegate = &spriteOwner;
    TQButtonImageDown* button = TQButtonImageDown::create(GetParam().url(server()).c_str(), 720, 1200, 720, 1200, true);
    h().scene()->addChild(button);
    settle();

    EXPECT_TRUE(sprite->refreshMenu->isVisible());
    EXPECT_FALSE(sprite->spinner->isVisible());
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getScaleX(), 1.f);
    EXPECT_EQ(spriteOwner.events,
              GetParam().sent ? std::vector<std::string>{"fail -48572"} : std::vector<std::string>{});
    EXPECT_TRUE(button->refreshMenu->isVisible());
    EXPECT_FALSE(button->spinner->isVisible());
    EXPECT_EQ(button->getNormalTexture(), nullptr);
    EXPECT_TRUE(newFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryBadReply, PictureFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Whatever a picture's header claims is believed only up to the longest side the game takes: past it, or cut off,
// malformed, or in a format whose header the game does not read, the download ends in the retry button with one
// log line, and nothing of it is saved or decoded. The codec only makes up pixels, so no test needs a real
// picture of that size, and it tells whether the reply's bytes ever reached it.
class PictureHeaderDownload : public PictureTest, public ::testing::WithParamInterface<harness::PictureHeaderCase> {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        m_codec = harness::MadeUpPixels::install();
    }
    void TearDown() override {
        PictureTest::TearDown();
        m_codec.reset();
    }
    harness::MadeUpPixels& codec() { return *m_codec; }

private:
    std::shared_ptr<harness::MadeUpPixels> m_codec;
};

int linesNaming(const harness::LogCapture& logs, const std::string& text) {
    const std::vector<std::string> lines = logs.lines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

TEST_P(PictureHeaderDownload, ShowsThePictureOrTheRetryButtonWithOneLogLine) {
    const harness::PictureHeaderCase& c = GetParam();
    const std::string kind = std::string("header-") + c.name;
    server().put(kind, c.bytes);
    harness::LogCapture logs;
    TQSpriteImageDown* sprite = addSprite(server().url("/pic/" + kind + "/s.png"), 96, 96);
    TQButtonImageDown* button =
        TQButtonImageDown::create(server().url("/pic/" + kind + "/b.png").c_str(), 200, 200, 96, 96, true);
    h().scene()->addChild(button);
    settle();

    if (c.accepted) {
        EXPECT_FALSE(sprite->refreshMenu->isVisible());
        EXPECT_FLOAT_EQ(sprite->getScaleX(), 96.f / static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(sprite->getScaleY(), 96.f / static_cast<float>(c.height));
        EXPECT_FALSE(button->refreshMenu->isVisible());
        ASSERT_NE(button->getNormalTexture(), nullptr);
        EXPECT_EQ(newFiles(), (std::set<std::string>{"b.png", "s.png"}));
        EXPECT_GE(codec().decodedOf(c.bytes), 2);
        EXPECT_EQ(linesNaming(logs, "picture:"), 0);
    } else {
        EXPECT_TRUE(sprite->refreshMenu->isVisible());
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_TRUE(button->refreshMenu->isVisible());
        EXPECT_EQ(button->getNormalTexture(), nullptr);
        EXPECT_TRUE(newFiles().empty());
        EXPECT_EQ(codec().decodedOf(c.bytes), 0);
        for (const char* name : {"s.png", "b.png"}) {
            EXPECT_EQ(linesNaming(logs, name), 1) << name;
            EXPECT_EQ(linesNaming(logs, std::string("picture: ") + name + " refused: "), 1) << name;
        }
        EXPECT_EQ(linesNaming(logs, c.why), 2) << "the reason, with the limit when it is the size";
    }
}

// A JPEG is decoded once and kept as a PNG, which the later launches read.
TEST_F(PictureTest, ARealJpegIsShownAndKeptAsAPng) {
    const std::string jpeg = harness::realJpeg(40, 30, engine::Color4B(30, 140, 220, 255));
    ASSERT_FALSE(jpeg.empty());
    server().put("jpeg", jpeg);
    TQSpriteImageDown* sprite = addSprite(server().url("/pic/jpeg/photo.jpg"), 96, 96);
    settle();

    EXPECT_FALSE(sprite->refreshMenu->isVisible());
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 96.f / 40);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 96.f / 30);
    const std::vector<uint8_t> kept = engine::FileUtils::getInstance().getDataFromFile(h().writableDir() + "photo.jpg");
    int width = 0;
    int height = 0;
    EXPECT_TRUE(engine::Image::readPngSize(kept.data(), kept.size(), width, height));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
}

INSTANTIATE_TEST_SUITE_P(EveryHeader, PictureHeaderDownload, ::testing::ValuesIn(harness::pictureHeaderCases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A service gone hostile: it serves a real picture at any path, except /text/ (a page that is no picture),
// /huge/ and /huge-streamed/ (a picture followed by more bytes than the client takes, announced or streamed
// without a length) and /to-file/ (a redirect to a file: URL).
class HostileServer {
public:
    explicit HostileServer(std::string picture) : m_picture(std::move(picture)) {
        m_server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.path.rfind("/text/", 0) == 0) {
                res.set_content("<html>not a picture</html>", "image/png");
            } else if (req.path.rfind("/huge/", 0) == 0) {
                res.set_content(oversized(), "image/png");
            } else if (req.path.rfind("/huge-streamed/", 0) == 0) {
                res.set_chunked_content_provider("image/png", [this](size_t, httplib::DataSink& sink) {
                    const std::string body = oversized();
                    for (size_t at = 0; at < body.size(); at += 1 << 16)
                        if (!sink.write(body.data() + at, std::min<size_t>(1 << 16, body.size() - at)))
                            return false;
                    sink.done();
                    return true;
                });
            } else if (req.path.rfind("/to-file/", 0) == 0) {
                res.set_redirect("file:///etc/hostname");
            } else {
                res.set_content(m_picture, "image/png");
            }
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~HostileServer() {
        m_server.stop();
        m_thread.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    std::string oversized() const {
        return m_picture + std::string(engine::HttpClient::maxResponseBytes + 1 - m_picture.size() + 4096, '\0');
    }

    std::string m_picture;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

// The widgets keep URLs of up to this many bytes and refuse longer ones.
const size_t kLongestUrl = 127;

// Every hostile target below is named after this, so a write outside the data folder is found by its name.
const std::string kEvil = "morvanlit-evil-" + std::to_string(::getpid());

// How a widget ends: the retry button (nothing usable came), or the picture shown from a file inside the data
// folder (a real picture came under a hostile name; it is kept under a safe one).
enum class Look { Retry, KeptInside };

struct HostileRow {
    const char* name;
    std::string (*url)(const HostileServer&);
    Look look;
};

void PrintTo(const HostileRow& row, std::ostream* os) {
    *os << row.name;
}

const HostileRow kHostile[] = {
    {"traversal", [](const HostileServer& s) { return s.base() + "/pic/../../../../" + kEvil + ".png"; },
     Look::KeptInside},
    {"backslash_traversal", [](const HostileServer& s) { return s.base() + "/pic/..\\..\\..\\" + kEvil + ".png"; },
     Look::KeptInside},
    {"encoded_traversal", [](const HostileServer& s) { return s.base() + "/pic/..%2F..%2F..%2F" + kEvil + ".png"; },
     Look::KeptInside},
    {"double_encoded_traversal",
     [](const HostileServer& s) { return s.base() + "/pic/%252e%252e%252f%252e%252e%252f" + kEvil + ".png"; },
     Look::KeptInside},
    {"encoded_absolute_path", [](const HostileServer& s) { return s.base() + "/pic/%2Ftmp%2F" + kEvil + ".png"; },
     Look::KeptInside},
    {"an_absolute_path_for_a_url", [](const HostileServer&) { return "/tmp/" + kEvil + ".png"; }, Look::Retry},
    {"an_empty_name", [](const HostileServer& s) { return s.base() + "/pic/"; }, Look::KeptInside},
    {"an_empty_url", [](const HostileServer&) { return std::string(); }, Look::Retry},
    {"a_query_naming_a_traversal",
     [](const HostileServer& s) { return s.base() + "/pic/icon.png?name=../../../" + kEvil + ".png"; },
     Look::KeptInside},
    {"a_fragment_naming_a_traversal",
     [](const HostileServer& s) { return s.base() + "/pic/icon.png#/../../../" + kEvil + ".png"; }, Look::KeptInside},
    {"a_very_long_name_that_fits",
     [](const HostileServer& s) {
         const std::string head = s.base() + "/pic/";
         return head + std::string(kLongestUrl - head.size() - 4, 'n') + ".png";
     },
     Look::KeptInside},
    {"a_url_one_byte_too_long",
     [](const HostileServer& s) {
         const std::string head = s.base() + "/pic/";
         return head + std::string(kLongestUrl + 1 - head.size() - 4, 'n') + ".png";
     },
     Look::Retry},
    {"a_file_url", [](const HostileServer&) { return "file:///tmp/" + kEvil + ".png"; }, Look::Retry},
    {"an_ftp_url", [](const HostileServer&) { return "ftp://127.0.0.1/" + kEvil + ".png"; }, Look::Retry},
    {"a_data_url", [](const HostileServer&) { return std::string("data:image/png;base64,iVBORw0KGgo="); }, Look::Retry},
    {"a_redirect_to_a_file_url", [](const HostileServer& s) { return s.base() + "/to-file/icon.png"; }, Look::Retry},
    {"a_body_that_is_no_picture", [](const HostileServer& s) { return s.base() + "/text/icon.png"; }, Look::Retry},
    {"a_body_over_the_cap", [](const HostileServer& s) { return s.base() + "/huge/icon.png"; }, Look::Retry},
    {"a_body_over_the_cap_without_a_length",
     [](const HostileServer& s) { return s.base() + "/huge-streamed/icon.png"; }, Look::Retry},
};

class HostilePicture : public PictureTest, public ::testing::WithParamInterface<HostileRow> {
protected:
    // The retry button, seen as a player sees it: its picture shown somewhere in the widget.
    static bool showsRetry(engine::Node* widget) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(widget)) {
            const harness::NodeState state = harness::Harness::state(sprite);
            if (state.shown && state.texturePath == "images/refresh_img.png")
                return true;
        }
        for (engine::Node* child : widget->getChildren())
            if (showsRetry(child))
                return true;
        return false;
    }

    // Entries named after kEvil beside the data folder or in any folder above it.
    std::vector<std::string> evilOutside() {
        std::vector<std::string> found;
        for (fs::path dir = fs::path(h().writableDir()).parent_path().parent_path();; dir = dir.parent_path()) {
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(dir, error))
                if (entry.path().filename().string().find(kEvil) != std::string::npos)
                    found.push_back(entry.path().string());
            if (dir == dir.root_path())
                break;
        }
        return found;
    }
};

TEST_P(HostilePicture, NothingIsWrittenOutsideTheDataFolder) {
    const HostileRow& row = GetParam();
    HostileServer hostile(pngBytes(h().writableDir(), 4, 6));
    const std::string url = row.url(hostile);
    SCOPED_TRACE(url.substr(0, 200));
    TQSpriteImageDown* sprite = addSprite(url, 96, 96);
    TQButtonImageDown* button = TQButtonImageDown::create(url.c_str(), 200, 200, 96, 96, true);
    button->setPosition(360, 200);
    h().scene()->addChild(button);
    settle();

    EXPECT_EQ(evilOutside(), std::vector<std::string>{});
    for (const auto& entry : fs::recursive_directory_iterator(h().writableDir()))
        EXPECT_TRUE(entry.is_regular_file() && entry.path().parent_path() == fs::path(h().writableDir()).parent_path())
            << "made inside the data folder: " << entry.path();
    const std::set<std::string> added = newFiles();
    if (row.look == Look::Retry) {
        EXPECT_TRUE(showsRetry(sprite));
        EXPECT_TRUE(showsRetry(button));
        EXPECT_EQ(added, std::set<std::string>{});
    } else {
        EXPECT_FALSE(showsRetry(sprite));
        EXPECT_FALSE(showsRetry(button));
        EXPECT_EQ(added.size(), 1u) << "both widgets keep the one picture under one name";
        const std::string kept = harness::Harness::state(sprite).texturePath;
        EXPECT_EQ(kept.rfind(h().writableDir(), 0), 0u) << kept;
        ASSERT_NE(button->getNormalTexture(), nullptr);
        EXPECT_EQ(button->getNormalTexture()->getPath(), kept);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHostileUrl, HostilePicture, ::testing::ValuesIn(kHostile),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A body over the client's cap, announced or streamed, is dropped with one line that says so, and the retry
// button shows as for any other failed download.
TEST_F(PictureTest, ABodyOverTheCapIsDroppedWithOneLogLine) {
    HostileServer hostile(pngBytes(h().writableDir(), 4, 6));
    const std::string announced = hostile.base() + "/huge/s.png";
    const std::string streamed = hostile.base() + "/huge-streamed/b.png";
    harness::LogCapture logs;
    TQSpriteImageDown* sprite = addSprite(announced, 96, 96);
    TQButtonImageDown* button = TQButtonImageDown::create(streamed.c_str(), 200, 200, 96, 96, true);
    h().scene()->addChild(button);
    settle();

    EXPECT_TRUE(sprite->refreshMenu->isVisible());
    EXPECT_TRUE(button->refreshMenu->isVisible());
    EXPECT_TRUE(newFiles().empty());
    for (const std::string& url : {announced, streamed}) {
        EXPECT_EQ(linesNaming(logs, url), 1) << url;
        EXPECT_EQ(linesNaming(logs, "http: reply from " + url + " dropped: over the 8388608-byte cap"), 1) << url;
    }
}

// Retry sends the same GET again; the sprite turns its spinner meanwhile, the button does not.
TEST_F(PictureTest, RetryAsksAgainWithTheSpinnerOnlyOnTheSprite) {
    const std::string spritePath = "/pic/flaky/s.png";
    const std::string buttonPath = "/pic/flaky/b.png";
    TQSpriteImageDown* sprite = addSprite(server().url(spritePath), 96, 96);
    TQButtonImageDown* button = TQButtonImageDown::create(server().url(buttonPath).c_str(), 200, 200, 0, 0, true);
    button->setPosition(360, 200);
    h().scene()->addChild(button);
    settle();
    ASSERT_TRUE(sprite->refreshMenu->isVisible());
    ASSERT_TRUE(button->refreshMenu->isVisible());

    tapRetry(sprite->refreshMenu);
    tapRetry(button->refreshMenu);
    EXPECT_TRUE(server().waitForRequests(spritePath, 2));
    EXPECT_TRUE(server().waitForRequests(buttonPath, 2));
    EXPECT_TRUE(sprite->spinner->isVisible());
    EXPECT_FALSE(sprite->refreshMenu->isVisible());
    EXPECT_FALSE(button->spinner->isVisible());
    EXPECT_FALSE(button->refreshMenu->isVisible());

    server().openGate();
    settle();
    EXPECT_EQ(harness::Harness::state(sprite).texturePath, h().writableDir() + "s.png");
    ASSERT_NE(button->getNormalTexture(), nullptr);
    // An image size of 0 leaves the picture at its own pixel size.
    EXPECT_EQ(button->getScaleX(), 1.f);
    EXPECT_EQ(button->getContentSize(), engine::Size(4, 6));
}

// Two URLs ending in one name share the file; the newer picture is the one shown.
TEST_F(PictureTest, ANewerPictureUnderAnOldNameShows) {
    TQSpriteImageDown* first = addSprite(server().url("/pic/png4/same.png"), 0, 0);
    settle();
    TQSpriteImageDown* second = addSprite(server().url("/pic/png8/same.png"), 0, 0);
    settle();

    EXPECT_EQ(newFiles(), std::set<std::string>{"same.png"});
    ASSERT_NE(first->getTexture(), nullptr);
    ASSERT_NE(second->getTexture(), nullptr);
    EXPECT_EQ(first->getTexture()->getPixelsWide(), 4);
    EXPECT_EQ(second->getTexture()->getPixelsWide(), 8);
    EXPECT_EQ(second->getScaleX(), 1.f);
}

class ButtonLook : public PictureTest, public ::testing::WithParamInterface<bool> {};

// The button takes touches for its owner only once its picture is shown, and its pressed look follows the flag.
TEST_P(ButtonLook, ReportsTouchesOnlyOnceThePictureIsShown) {
    const bool sameAsNormal = GetParam();
    RecordingButtonOwner owner;
    TQButtonImageDown* button =
        TQButtonImageDown::create(server().url("/pic/held/notice.png").c_str(), 720, 1200, 720, 1200, sameAsNormal);
    button->delegate = &owner;
    button->setPosition(360, 640);
    h().scene()->addChild(button);

    h().tap(engine::Vec2(100, 640));
    EXPECT_TRUE(owner.types.empty());

    server().openGate();
    settle();
    const std::string saved = h().writableDir() + "notice.png";
    ASSERT_NE(button->getNormalTexture(), nullptr);
    EXPECT_EQ(button->getNormalTexture()->getPath(), saved);
    EXPECT_EQ(button->getDisabledTexture(), button->getNormalTexture());
    if (sameAsNormal)
        EXPECT_EQ(button->getPressedTexture(), button->getNormalTexture());
    else
        EXPECT_EQ(button->getPressedTexture(), nullptr);
    EXPECT_FLOAT_EQ(button->getScaleX(), 720.f / 4);
    EXPECT_FLOAT_EQ(button->getScaleY(), 1200.f / 6);

    h().tap(engine::Vec2(100, 640));
    EXPECT_EQ(owner.types, (std::vector<engine::ui::TouchEventType>{engine::ui::TouchEventType::Began,
                                                                    engine::ui::TouchEventType::Ended}));
}

INSTANTIATE_TEST_SUITE_P(PressedLook, ButtonLook, ::testing::Bool(),
                         [](const auto& testInfo) { return testInfo.param ? "same_as_normal" : "engine_default"; });

// A widget that lets go of its download, or is destroyed during it, hears nothing of the late reply.
TEST_F(PictureTest, ALateReplyReachesNoOneOnceTheWidgetLetGoOrWentAway) {
    TQSpriteImageDown* detached = addSprite(server().url("/pic/held/kept.png"), 96, 96);
    detached->stopResponseCallBack();
    EXPECT_EQ(detached->pendingRequest, nullptr);
    detached->stopResponseCallBack(); // nothing pending: nothing happens

    TQSpriteImageDown* doomed = addSprite(server().url("/pic/held/gone.png"), 96, 96);
    TQButtonImageDown* doomedButton =
        TQButtonImageDown::create(server().url("/pic/held/gone2.png").c_str(), 96, 96, 96, 96, true);
    h().scene()->addChild(doomedButton);
    h().frames(1);
    doomed->removeFromParent();
    doomedButton->removeFromParent();
    h().frames(1); // both freed with the frame's autorelease pool

    server().openGate();
    settle();

    EXPECT_TRUE(newFiles().empty());
    EXPECT_EQ(detached->getTexture(), nullptr);
    EXPECT_TRUE(detached->spinner->isVisible());
    EXPECT_FALSE(detached->refreshMenu->isVisible());
}

} // namespace
