// The one setting: the service base URL, from the shipped value, the environment or the command line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "service/ServiceSettings.h"

namespace {

// The environment variable and the setting both belong to the process. They are cleared before
// each test, so a value exported in the shell cannot decide the outcome, and again afterwards, so
// none is left for later tests.
class ServiceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv(ServiceSettings::kEnvironmentVariable);
        ServiceSettings::reset();
    }
    void TearDown() override {
        ::unsetenv(ServiceSettings::kEnvironmentVariable);
        ServiceSettings::reset();
    }
    // Puts a program name in front, as argv[0] of a real start, so configure({}) passes an argc of
    // 1. The vector is taken by value, which leaves a table row's own arguments unchanged.
    static bool configure(std::vector<const char*> args, std::string& error) {
        args.insert(args.begin(), "morvanlit");
        return ServiceSettings::configureFromArgs(static_cast<int>(args.size()), args.data(), error);
    }
};

TEST_F(ServiceSettingsTest, AcceptsOnlyHttpUrlsEndingInASlash) {
    struct Row {
        std::string url;
        bool accepted;
    };
    // An accepted URL has the http scheme, a host, no blank or line break, and a slash at the end.
    // The last row meets all of that and is refused for its length, 9 + 1000 + 1 = 1010
    // characters.
    const std::vector<Row> rows = {
        {"http://127.0.0.1:8080/", true},
        {"http://localhost/", true},
        {"http://10.0.0.2:9000/game/", true},
        {"http://127.0.0.1:8080", false},
        {"https://127.0.0.1:8080/", false},
        {"ftp://127.0.0.1/", false},
        {"127.0.0.1:8080/", false},
        {"http:///", false},
        {"http://:8080/", false},
        {"http://127.0.0.1 :8080/", false},
        {"http://127.0.0.1:8080/\n", false},
        {"", false},
        {"http://h/" + std::string(1000, 'a') + "/", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        std::string error;
        EXPECT_EQ(ServiceSettings::setBaseUrl(row.url, error), row.accepted);
        EXPECT_EQ(error.empty(), row.accepted) << "a refusal says why";
        // A refused URL must leave the setting as it was, which is the shipped value at the start
        // of every row.
        EXPECT_EQ(ServiceSettings::getBaseUrl(), row.accepted ? row.url : std::string(SERVICE_BASE_URL));
        // Without this the fourth row, the first refused one, would still find the URL accepted in
        // the third.
        ServiceSettings::reset();
    }
}

// The steps build on each other with no reset between them, so every configure call also has to
// replace what the one before it set.
TEST_F(ServiceSettingsTest, CommandLineOverridesEnvironmentOverridesShippedValue) {
    std::string error;
    // Arguments meant for other parts of the program must be passed over without an error.
    ASSERT_TRUE(configure({"--data-dir", "/tmp/x"}, error)) << error;
    EXPECT_EQ(ServiceSettings::getBaseUrl(), "http://127.0.0.1:8080/");

    ::setenv(ServiceSettings::kEnvironmentVariable, "http://127.0.0.1:9001/", 1);
    ASSERT_TRUE(configure({}, error)) << error;
    EXPECT_EQ(ServiceSettings::getBaseUrl(), "http://127.0.0.1:9001/");

    // The variable still holds port 9001, so reading 9002 shows that the command line wins. An
    // unrelated option in front must not hide the one that counts.
    ASSERT_TRUE(configure({"--headless", "--service-url", "http://127.0.0.1:9002/"}, error)) << error;
    EXPECT_EQ(ServiceSettings::getBaseUrl(), "http://127.0.0.1:9002/");
    ASSERT_TRUE(configure({"--service-url=http://127.0.0.1:9003/"}, error)) << error;
    EXPECT_EQ(ServiceSettings::getBaseUrl(), "http://127.0.0.1:9003/");
}

TEST_F(ServiceSettingsTest, RefusedValuesStopTheStartWithAMessage) {
    struct Row {
        const char* environment; // null: unset
        std::vector<const char*> args;
        // A piece of the expected message: the source of the bad value, or the rule it broke. It
        // also labels the row in a failure.
        const char* mentions;
    };
    // In the last row the variable holds a good URL, yet the start is still refused: a bad command
    // line does not fall back to the environment.
    const std::vector<Row> rows = {
        {"http://127.0.0.1:8080", {}, "MORVANLIT_SERVICE_URL"},
        {nullptr, {"--service-url", "https://host/"}, "--service-url"},
        {nullptr, {"--service-url=http://host"}, "end with /"},
        {nullptr, {"--service-url"}, "needs a URL"},
        {"http://127.0.0.1:9001/", {"--service-url", "nonsense"}, "http://"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mentions);
        // The unset branch is needed because the first row's bad value would otherwise stay in
        // force for the rows after it.
        if (row.environment)
            ::setenv(ServiceSettings::kEnvironmentVariable, row.environment, 1);
        else
            ::unsetenv(ServiceSettings::kEnvironmentVariable);
        ServiceSettings::reset();
        std::string error;
        EXPECT_FALSE(configure(row.args, error));
        EXPECT_NE(error.find(row.mentions), std::string::npos) << error;
    }
}

} // namespace
