#pragma once
// Shared pieces of the service tests: the stand-in service with its request log, a delegate that records
// what the six requests report, the reply stores filled and checked, and a bounded wait that pumps the
// main-thread queue.

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "StandInProcess.h"
#include "service/Kw_Apps.h"
#include "service/Kw_AppsADS.h"
#include "service/Kw_AppsADSDialog.h"
#include "service/Kw_AppsNum.h"
#include "service/Kw_Info.h"
#include "service/Kw_Start.h"

namespace service_test {

/// What one request reported: "success" or "fail" with its code.
struct Report {
    std::string request;
    bool success = false;
    int code = 0;
    /// What Recorder::observe returned when the report came in.
    std::string observed;
};

/// Records every report of the six requests, in order.
class Recorder final : public Kw_AppsNumDelegate,
                       public Kw_AppsDelegate,
                       public Kw_InfoDelegate,
                       public Kw_StartDelegate,
                       public Kw_AppsADSDelegate,
                       public Kw_AppsADSDialogDelegate {
public:
    std::vector<Report> reports;
    /// Called as each report comes in, to see what the stores hold at that moment (optional).
    std::function<std::string()> observe;

    /// Keeps one report, with what observe sees.
    void note(const char* request, bool success, int code) {
        reports.push_back({request, success, code, observe ? observe() : std::string()});
    }

    void onKw_AppsNumSuccess() override { note("AppsNum", true, 1); }
    void onKw_AppsNumFail(int code) override { note("AppsNum", false, code); }
    void onKw_AppsSuccess() override { note("Apps", true, 1); }
    void onKw_AppsFail(int code) override { note("Apps", false, code); }
    void onKw_InfoSuccess() override { note("Info", true, 1); }
    void onKw_InfoFail(int code) override { note("Info", false, code); }
    void onKw_StartSuccess() override { note("Start", true, 1); }
    void onKw_StartFail(int code) override { note("Start", false, code); }
    void onKw_AppsADSSuccess() override { note("AppsADS", true, 1); }
    void onKw_AppsADSFail(int code) override { note("AppsADS", false, code); }
    void onKw_AppsADSDialogSuccess() override { note("AppsADSDialog", true, 1); }
    void onKw_AppsADSDialogFail(int code) override { note("AppsADSDialog", false, code); }
};

/// Runs main-thread work (and drains the autorelease pool, as a frame would) until done() or the limit.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

/// Empties every reply store.
void clearStores();
/// Fills every reply store with values no reply in these tests carries.
void fillStoresWithSentinels();
/// True when the stores still hold exactly what fillStoresWithSentinels put there.
::testing::AssertionResult storesHoldSentinels();

/// The stand-in service as a child process (see StandInProcess.h), with its request log read as JSON.
class StandIn : public support::StandInProcess {
public:
    /// Starts the program this build made for the service tests, with the given extra arguments.
    explicit StandIn(const std::vector<std::string>& args = {});
    /// The next request the service logged, waiting a bounded time; nothing if none came.
    std::optional<Json::Value> nextRequest(std::chrono::milliseconds limit = std::chrono::seconds(5));
};

} // namespace service_test
