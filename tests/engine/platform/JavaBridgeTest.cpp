/*
 * Checks UTF-8 to UTF-16 conversion in both directions, and a bridge that finds registered
 * handlers by class, name and signature and calls them. The fixture registers four handlers on its
 * own bridge, and three of them append a line to a shared list when they run. A test first looks a
 * method up to get a handle, then passes that handle with arguments to the call for the wanted
 * return type. Comparing the list afterwards shows which calls reached a handler, and in what
 * order.
 */
#include "engine/platform/NativeHostBridge.h"
#include "engine/platform/Utf16.h"

#include <gtest/gtest.h>

#include "TestFiles.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(Utf16Test, TextCrossesIntoUtf16AndBackUnchangedOrMarkedUnreadable) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
        std::string back; // what the UTF-16 gives in UTF-8 again
    };
    // A malformed sequence becomes one U+FFFD as a whole, not one per byte: the three bytes F0 9F
    // 8C at the end give a single mark. The valid F0 9F 8C 99 is U+1F319; less 0x10000 that leaves
    // 0xF319, whose top bits give D83C and low ten bits DF19. The zero-byte row passes a length of
    // 3 because building a string from a bare literal would stop at the zero.
    const Case cases[] = {
        {"ascii", "abc", u"abc", "abc"},
        {"hangul", "\xEB\xAA\xA8\xEB\xA5\xB4", u"\uBAA8\uB974", "\xEB\xAA\xA8\xEB\xA5\xB4"},
        {"4-byte", "\xF0\x9F\x8C\x99", u"\xD83C\xDF19", "\xF0\x9F\x8C\x99"},
        {"zero byte kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"stray continuation", "a\x80z", u"a\uFFFDz", "a\xEF\xBF\xBDz"},
        {"truncated at the end", "a\xF0\x9F\x8C", u"a\uFFFD", "a\xEF\xBF\xBD"},
        {"overlong", "\xC0\xAF", u"\uFFFD", "\xEF\xBF\xBD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD", "\xEF\xBF\xBD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD", "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.name;
        // Starts from the expected UTF-16, not from the result above, so a fault in one direction
        // cannot hide or cause one in the other.
        EXPECT_EQ(utf16ToUtf8(c.utf16.data(), c.utf16.size()), c.back) << c.name;
    }
    // D83C is followed by a letter and DF19 has no high half before it, so each is replaced alone
    // and the letters stay. The array has no terminator, hence the explicit length.
    const char16_t lone[] = {u'x', 0xD83C, u'y', 0xDF19};
    EXPECT_EQ(utf16ToUtf8(lone, 4), "x\xEF\xBF\xBDy\xEF\xBF\xBD") << "unpaired surrogates";
}

class NativeHostBridgeTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture, so the call list starts empty and a method removed
    // by one test is there again for the next.
    void SetUp() override {
        const std::string host = "net/morvanlit/host/HostActivity";
        m_bridge.registerMethod(host, "JniGetPackageName", "()Ljava/lang/String;", [this](const auto&) {
            m_calls.push_back("JniGetPackageName");
            return JavaValue(std::string("net.morvanlit.game"));
        });
        // Leaves no entry in m_calls, so a successful call to it does not show in the expected
        // list.
        m_bridge.registerMethod(host, "JniAndroidInit", "()Z", [](const auto&) { return JavaValue(true); });
        m_bridge.registerMethod(host, "JniShowAlertDialog",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                                [this](const std::vector<JavaValue>& args) {
                                    // Reads five arguments without checking count or type, so the
                                    // bridge has to compare them with the signature before it runs
                                    // the handler.
                                    m_calls.push_back("alert " + std::get<std::string>(args[0]) + " " +
                                                      std::to_string(std::get<int>(args[4])));
                                    return JavaValue();
                                });
        m_bridge.registerMethod(host, "JniShowAdBanner", "(Z)V", [this](const std::vector<JavaValue>& args) {
            m_calls.push_back(std::get<bool>(args[0]) ? "banner on" : "banner off");
            return JavaValue();
        });
    }

    NativeHostBridge m_bridge;
    std::vector<std::string> m_calls;
};

TEST_F(NativeHostBridgeTest, LookupsMatchClassNameAndSignatureExactly) {
    struct Case {
        const char* cls;
        const char* name;
        const char* signature;
        bool found;
    };
    // Dots and slashes in the class name are equivalent. The return type counts too: "()V" does
    // not find the method registered as "()Z".
    const Case cases[] = {
        {"net/morvanlit/host/HostActivity", "JniGetPackageName", "()Ljava/lang/String;", true},
        {"net.morvanlit.host.HostActivity", "JniGetPackageName", "()Ljava/lang/String;", true},
        {"net/morvanlit/host/HostActivity", "JniGetVersion", "()Ljava/lang/String;", false},
        {"net/morvanlit/host/HostActivity", "JniAndroidInit", "()V", false},
        {"net/morvanlit/host/Other", "JniAndroidInit", "()Z", false},
        {"net/morvanlit/host/HostActivity", "JniAndroidInit", "garbage", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bool(m_bridge.findStaticMethod(c.cls, c.name, c.signature)), c.found) << c.name << c.signature;
    }
    // A signature with a byte array parameter is refused at registration, which the false result
    // reports.
    EXPECT_FALSE(m_bridge.registerMethod("net/morvanlit/host/HostActivity", "JniTakesBytes", "([B)V",
                                         [](const auto&) { return JavaValue(); }));
}

TEST_F(NativeHostBridgeTest, CallsReachTheHandlersAndMismatchesOrMissingMethodsGiveDefaults) {
    const std::string host = "net.morvanlit.host.HostActivity";
    auto name = m_bridge.findStaticMethod(host, "JniGetPackageName", "()Ljava/lang/String;");
    auto init = m_bridge.findStaticMethod(host, "JniAndroidInit", "()Z");
    auto alert = m_bridge.findStaticMethod(
        host, "JniShowAlertDialog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V");
    auto banner = m_bridge.findStaticMethod(host, "JniShowAdBanner", "(Z)V");

    EXPECT_EQ(m_bridge.callString(name, {}), "net.morvanlit.game");
    EXPECT_TRUE(m_bridge.callBool(init, {}));
    m_bridge.callVoid(alert, {std::string("title"), std::string("m"), std::string("ok"), std::string(""), 3});
    m_bridge.callVoid(banner, {true});

    m_bridge.callVoid(alert, {std::string("title"), 3});        // too few arguments
    m_bridge.callVoid(banner, {1});                             // an int for a boolean
    EXPECT_FALSE(m_bridge.callBool(banner, {true}));            // a void method asked for a bool
    EXPECT_EQ(m_bridge.callString(JavaStaticMethod(), {}), ""); // a failed lookup
    // The handle in name was obtained before this removal, so the next call shows that an old
    // handle does not keep its handler callable.
    m_bridge.removeMethod(host, "JniGetPackageName", "()Ljava/lang/String;");
    EXPECT_EQ(m_bridge.callString(name, {}), "") << "removed after the lookup: missing now";

    // Only the three well-formed calls to recording handlers appear. Had the boolean call on the
    // void banner method run its handler, a second "banner on" would follow.
    const std::vector<std::string> expected = {"JniGetPackageName", "alert title 3", "banner on"};
    EXPECT_EQ(m_calls, expected);
}

// A method the host lacks, or has with another signature, is named in the log the first time it is looked for:
// the game looks its methods up at every call, and a wrong declaration otherwise fails without a word.
TEST_F(NativeHostBridgeTest, AMissingMethodIsLoggedOnceWithItsClassAndSignature) {
    const std::string host = "net.morvanlit.host.HostActivity";
    harness::LogCapture logs;
    // Three passes make nine failed lookups but only three messages, one per distinct class, name
    // and signature; the successful lookup adds none.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(m_bridge.findStaticMethod(host, "JniAndroidInit", "()I"));
        EXPECT_FALSE(m_bridge.findStaticMethod(host, "JniGetVersion", "()Ljava/lang/String;"));
        EXPECT_FALSE(m_bridge.findStaticMethod("net/morvanlit/host/Other", "JniAndroidInit", "()Z"));
        EXPECT_TRUE(m_bridge.findStaticMethod(host, "JniAndroidInit", "()Z"));
    }
    EXPECT_EQ(logs.count("not found"), 3);
    // The message gives the class with slashes although the lookup used dots.
    EXPECT_EQ(logs.count("JniAndroidInit ()I not found in net/morvanlit/host/HostActivity"), 1);
    EXPECT_EQ(logs.count("JniGetVersion ()Ljava/lang/String; not found in net/morvanlit/host/HostActivity"), 1);
    EXPECT_EQ(logs.count("JniAndroidInit ()Z not found in net/morvanlit/host/Other"), 1);
}

} // namespace
