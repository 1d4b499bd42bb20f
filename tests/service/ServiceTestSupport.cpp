#include "ServiceTestSupport.h"

#include "GameTestSupport.h"

#include <memory>
#include <thread>

#include "engine/MainThreadQueue.h"
#include "engine/Ref.h"
#include "service/AppsADSInfo.h"
#include "service/AppsInfo.h"
#include "service/MemberInfo.h"
#include "service/StartInfo.h"

namespace service_test {

using namespace std::chrono;

// Asks done() before looking at the clock, so a condition that came true during the last round
// counts even if the limit has passed. The limit is checked only between rounds, so one long piece
// of work can overrun it.
bool pumpUntil(const std::function<bool()>& done, milliseconds limit) {
    const auto deadline = steady_clock::now() + limit;
    while (!done()) {
        if (steady_clock::now() > deadline)
            return false;
        engine::MainThreadQueue::instance().runPending();
        engine::AutoreleasePool::instance().drain();
        std::this_thread::sleep_for(milliseconds(2));
    }
    // Needed when done() holds at the first check, because the loop then never gets to drain the
    // pool.
    engine::AutoreleasePool::instance().drain();
    return true;
}

void clearStores() {
    game_test::clearReplyStores();
}

void fillStoresWithSentinels() {
    clearStores();
    // The numbers 41 to 44 all differ, so a value written to the wrong field shows up too.
    AppsInfo::AppsNum = 41;
    auto* app = AppsInfoItem::create();
    app->PackageName = "kept.app";
    AppsInfo::AppsList.pushBack(app);
    MemberInfo::IsUpdateDirect = 42;
    MemberInfo::App_Version = 43;
    StartInfo::IsShow = true;
    StartInfo::IsUpdate = true;
    StartInfo::IsMTShow = true;
    StartInfo::NoticeText = "kept notice";
    StartInfo::AppVersion = 44;
    auto* ad = AppsADSInfoItem::create();
    ad->PackageName = "kept.ad";
    AppsADSInfo::ADSList.pushBack(ad);
    auto* dialog = AppsADSInfoItem::create();
    dialog->PackageName = "kept.dialog";
    AppsADSInfo::ADSDialogList.pushBack(dialog);
    // Comes after the last pushBack, so every item is in its list before the pool lets go of what
    // it holds.
    engine::AutoreleasePool::instance().drain();
}

::testing::AssertionResult storesHoldSentinels() {
    std::string wrong;
    // Collects every mismatch instead of stopping at the first, giving a message such as "changed:
    // AppsNum, ADSList".
    auto expect = [&](bool ok, const char* what) {
        if (!ok)
            wrong += std::string(wrong.empty() ? "" : ", ") + what;
    };
    expect(AppsInfo::AppsNum == 41, "AppsNum");
    // The size is tested first, and && then keeps at(0) from being called on an empty list.
    expect(AppsInfo::AppsList.size() == 1 && AppsInfo::AppsList.at(0)->PackageName == "kept.app", "AppsList");
    expect(MemberInfo::IsUpdateDirect == 42 && MemberInfo::App_Version == 43, "MemberInfo");
    expect(StartInfo::IsShow && StartInfo::IsUpdate && StartInfo::IsMTShow, "StartInfo flags");
    expect(StartInfo::NoticeText == "kept notice" && StartInfo::AppVersion == 44, "StartInfo text and version");
    expect(AppsADSInfo::ADSList.size() == 1 && AppsADSInfo::ADSList.at(0)->PackageName == "kept.ad", "ADSList");
    expect(AppsADSInfo::ADSDialogList.size() == 1 && AppsADSInfo::ADSDialogList.at(0)->PackageName == "kept.dialog",
           "ADSDialogList");
    if (wrong.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "changed: " << wrong;
}

namespace {

// A program path set by the build takes precedence over the helper's default.
std::string serviceProgram() {
#ifdef MORVANLIT_SERVICE_PROGRAM
    return MORVANLIT_SERVICE_PROGRAM;
#else
    return support::StandInProcess::defaultProgram();
#endif
}

} // namespace

StandIn::StandIn(const std::vector<std::string>& args) : support::StandInProcess(args, serviceProgram()) {}

// Returns nothing in two cases, when no line came within the limit and when the line was not valid
// JSON; the parser's error text is discarded.
std::optional<Json::Value> StandIn::nextRequest(milliseconds limit) {
    const auto line = nextLine(limit);
    if (!line)
        return std::nullopt;
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(line->data(), line->data() + line->size(), &value, nullptr))
        return std::nullopt;
    return value;
}

} // namespace service_test
