// Ctrl-C and `timeout` end a scripted run at once, as the signal, even after the engine (and with it SDL's
// event subsystem, which would turn them into a quit event nobody reads) has started.

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>

#include "StopSignals.h"
#include "engine/headless/HeadlessRunner.h"

namespace {

// Each case runs in a fresh copy of the test program, so the signal ends only that copy.
void stopAfterTheEngineStarted(int signal) {
    morvanlit::installStopSignals();
    engine::HeadlessRunner runner;
    if (!runner.isReady())
        std::exit(3);
    runner.step();
    ::raise(signal);
    std::exit(0); // reached only when the signal was swallowed
}

} // namespace

TEST(StopSignals, EndTheRunAsTheSignalOnceTheEngineRuns) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(stopAfterTheEngineStarted(SIGINT), ::testing::KilledBySignal(SIGINT), "");
    EXPECT_EXIT(stopAfterTheEngineStarted(SIGTERM), ::testing::KilledBySignal(SIGTERM), "");
}

TEST(StopSignals, LeaveASignalTheCallerIgnoresIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::signal(SIGINT, SIG_IGN);
            morvanlit::installStopSignals();
            ::raise(SIGINT);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
