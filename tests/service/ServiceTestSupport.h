#pragma once
// Shared pieces of the service tests: the stand-in service as a child process, a delegate that records
// what the six requests report, and a bounded wait that pumps the main-thread queue.

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Kw_Apps.h"
#include "Kw_AppsADS.h"
#include "Kw_AppsADSDialog.h"
#include "Kw_AppsNum.h"
#include "Kw_Info.h"
#include "Kw_Start.h"

namespace service_test {

/// What one request reported: "success" or "fail" with its code.
struct Report {
    std::string request;
    bool success = false;
    int code = 0;
};

/// Records every report of the six requests, in order.
class Recorder : public Kw_AppsNumDelegate,
                 public Kw_AppsDelegate,
                 public Kw_InfoDelegate,
                 public Kw_StartDelegate,
                 public Kw_AppsADSDelegate,
                 public Kw_AppsADSDialogDelegate {
public:
    std::vector<Report> reports;

    void onKw_AppsNumSuccess() override { reports.push_back({"AppsNum", true, 1}); }
    void onKw_AppsNumFail(int code) override { reports.push_back({"AppsNum", false, code}); }
    void onKw_AppsSuccess() override { reports.push_back({"Apps", true, 1}); }
    void onKw_AppsFail(int code) override { reports.push_back({"Apps", false, code}); }
    void onKw_InfoSuccess() override { reports.push_back({"Info", true, 1}); }
    void onKw_InfoFail(int code) override { reports.push_back({"Info", false, code}); }
    void onKw_StartSuccess() override { reports.push_back({"Start", true, 1}); }
    void onKw_StartFail(int code) override { reports.push_back({"Start", false, code}); }
    void onKw_AppsADSSuccess() override { reports.push_back({"AppsADS", true, 1}); }
    void onKw_AppsADSFail(int code) override { reports.push_back({"AppsADS", false, code}); }
    void onKw_AppsADSDialogSuccess() override { reports.push_back({"AppsADSDialog", true, 1}); }
    void onKw_AppsADSDialogFail(int code) override { reports.push_back({"AppsADSDialog", false, code}); }
};

/// Runs main-thread work (and drains the autorelease pool, as a frame would) until done() or the limit.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

/// Empties every reply store.
void clearStores();
/// Fills every reply store with values no reply in these tests carries.
void fillStoresWithSentinels();
/// True when the stores still hold exactly what fillStoresWithSentinels put there.
::testing::AssertionResult storesHoldSentinels();

/// The stand-in service, started as a child process on a free loopback port and stopped with SIGTERM.
class StandIn {
public:
    /// Starts the program with the given extra arguments; check started() before use.
    explicit StandIn(const std::vector<std::string>& args = {});
    /// Sends SIGTERM and waits for the program to end.
    ~StandIn();

    /// True once the program printed its base URL.
    bool started() const { return !m_baseUrl.empty(); }
    /// The base URL the program printed on its first line.
    const std::string& baseUrl() const { return m_baseUrl; }
    /// The next request the service logged, waiting a bounded time; nothing if none came.
    std::optional<Json::Value> nextRequest(std::chrono::milliseconds limit = std::chrono::seconds(5));
    /// Stops the program now; returns its exit status (0 for a clean stop), or -1 if it had to be killed.
    int stop();

    /// Where the build puts the program.
    static std::string programPath();

private:
    std::optional<std::string> readLine(std::chrono::milliseconds limit);

    int m_pid = -1;
    int m_out = -1;
    std::string m_buffer;
    std::string m_baseUrl;
};

} // namespace service_test
