/*
 * Checks how parseOptions turns an argument list into an Options value, first with one full
 * headless command line and then with lists it must refuse, each with an error text.
 */
#include <gtest/gtest.h>

#include "Options.h"

using morvanlit::Options;

TEST(Options, HeadlessRunWithEverySetting) {
    Options o;
    std::string error;
    // ASSERT, not EXPECT: after a failed parse the field checks below would mean nothing. The "-"
    // after --script must be taken as its value, although it starts like a flag.
    ASSERT_TRUE(morvanlit::parseOptions({"--headless", "--script", "-", "--service-url", "http://127.0.0.1:9/",
                                         "--data-dir", "/tmp/d", "--random-const", "3", "--step", "0.001"},
                                        o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.serviceUrl, "http://127.0.0.1:9/");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.randomConst, 3u);
    EXPECT_DOUBLE_EQ(o.step, 0.001);
}

TEST(Options, RefusesWhatCannotRun) {
    const std::vector<std::vector<std::string>> bad = {
        {"--headless"},                                        // no script
        {"--script", "a.txt"},                                 // a script needs --headless
        {"--headless", "--script"},                            // missing value
        {"--headless", "--script", "a", "--random-seed", "-1"},
        {"--headless", "--script", "a", "--random-seed", "1", "--random-const", "2"},
        {"--headless", "--script", "a", "--step", "0"},
        {"--headless", "--script", "a", "--step", "fast"},
        {"--fullscreen"},
    };
    for (const auto& args : bad) {
        // Fresh for each list, so an error text left by an earlier one can't satisfy the check
        // below.
        Options o;
        std::string error;
        EXPECT_FALSE(morvanlit::parseOptions(args, o, error)) << args.front();
        EXPECT_FALSE(error.empty());
    }
}
