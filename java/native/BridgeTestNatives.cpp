// The native half of the JVM bridge test: a library the Java test loads, which looks host methods up and calls
// them through the bridge the game uses, and reports what did not hold.

#include "engine/Log.h"
#include "engine/platform/JniBridge.h"

#include <jni.h>

#include <iterator>
#include <string>
#include <thread>
#include <vector>

using engine::JavaValue;
using engine::JniBridge;

namespace {

const char* const hostClass = "net/morvanlit/host/HostActivity";
// The same texts as the Java side's; 4-byte characters and a zero byte that modified UTF-8 would mangle.
const std::string member = "member-\xF0\x9F\x8C\x99-\xEB\xAA\xA8\xEB\xA5\xB4\xEB\xB0\x98-\xF0\x9D\x84\x9E";
const std::string title = "\xEC\x95\x8C\xEB\xA6\xBC \xF0\x9F\x8C\x99";
// The length is given outright because the literal would otherwise end at its zero byte: the 4
// bytes are 'a', zero, 'b' and a space.
const std::string message = std::string("a\0b ", 4) + "\xF0\x9D\x84\x9E end";
const std::string ok = "\xED\x99\x95\xEC\x9D\xB8";

// Collects failures instead of stopping at the first, joined by "; ". An empty string means that
// all checks held.
struct Report {
    std::string problems;
    void expect(bool condition, const std::string& what) {
        if (!condition)
            problems += (problems.empty() ? "" : "; ") + what;
    }
};

std::string runChecks() {
    JniBridge bridge;
    Report report;
    auto find = [&](const char* cls, const char* name, const char* signature) {
        return bridge.findStaticMethod(cls, name, signature);
    };

    auto packageName = find("net.morvanlit.host.HostActivity", "JniGetPackageName", "()Ljava/lang/String;");
    report.expect(bool(packageName), "JniGetPackageName not found");
    report.expect(bridge.callString(packageName, {}) == "net.morvanlit.game", "package name");
    auto memberId = find(hostClass, "JniGetMemberID", "()Ljava/lang/String;");
    std::string gotMember = bridge.callString(memberId, {});
    report.expect(gotMember == member, "member id came back as [" + gotMember + "]");
    report.expect(bridge.callBool(find(hostClass, "JniAndroidInit", "()Z"), {}), "JniAndroidInit");

    const char* missing[][3] = {
        {hostClass, "JniNoSuchMethod", "()V"}, {hostClass, "JniAppExit", "(I)V"},
        {hostClass, "JniGetVersion", "()Z"},   {"net/morvanlit/host/NoSuchClass", "JniAppExit", "()V"},
        {hostClass, "JniAppExit", "([B)V"},
    };
    // Each miss is named in the log with its class and signature, once however often it is looked for.
    std::vector<std::string> logged;
    engine::setLogSink([&logged](engine::LogLevel, const std::string& line) { logged.push_back(line); });
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (const auto& m : missing) {
            report.expect(!find(m[0], m[1], m[2]), std::string("found ") + m[0] + "." + m[1] + m[2]);
        }
    }
    engine::setLogSink({});
    report.expect(logged.size() == std::size(missing), std::to_string(logged.size()) + " log lines for the misses");
    for (const auto& m : missing) {
        const std::string named = std::string(m[1]) + " " + m[2] + " not found in " + m[0];
        int seen = 0;
        for (const std::string& line : logged)
            seen += line.find(named) != std::string::npos;
        report.expect(seen == 1, "the miss " + named + " logged " + std::to_string(seen) + " times");
    }

    auto alert = find(hostClass, "JniShowAlertDialog",
                      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V");
    report.expect(bool(alert), "JniShowAlertDialog not found");
    bridge.callVoid(alert, {title, message, ok, std::string(), 7});
    bridge.callVoid(alert, {title, message}); // wrong arity: refused before Java sees it
    bridge.callVoid(find(hostClass, "JniShowAdBanner", "(Z)V"), {true});
    auto market = find(hostClass, "JniShowAndroidMarket", "(Ljava/lang/String;)V");
    bridge.callVoid(market, {std::string("net.morvanlit.game")});
    bridge.callVoid(market, {5}); // wrong type: refused
    report.expect(!bridge.callBool(market, {std::string("x")}), "a void method called for a bool");
    return report.problems;
}

// Expects a host whose methods throw: the string getter must then give empty text and the bool
// check false, with the exception cleared each time, since JNI forbids most calls while one is
// pending.
std::string runFailingHost() {
    JniBridge bridge;
    Report report;
    JNIEnv* env = JniBridge::getEnv();
    report.expect(
        bridge.callString(bridge.findStaticMethod(hostClass, "JniGetVersion", "()Ljava/lang/String;"), {}).empty(),
        "a throwing getter gave text");
    report.expect(!env->ExceptionCheck(), "exception left pending after a getter");
    report.expect(!bridge.callBool(bridge.findStaticMethod(hostClass, "JniAndroidInit", "()Z"), {}),
                  "a throwing check gave true");
    bridge.callVoid(bridge.findStaticMethod(hostClass, "JniAppExit", "()V"), {});
    report.expect(!env->ExceptionCheck(), "exception left pending after a void call");
    return report.problems;
}

} // namespace

// The JVM calls this while loading the library, before either native below can run, and takes the
// result as the JNI version needed.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    return JniBridge::onLoad(vm, hostClass);
}

extern "C" JNIEXPORT jstring JNICALL Java_net_morvanlit_host_BridgeTest_nativeRunChecks(JNIEnv* env, jclass,
                                                                                        jboolean onNativeThread) {
    std::string problems;
    if (onNativeThread) {
        // A thread the JVM has never seen, like the game's own worker: it is attached on first use.
        std::thread worker([&problems] { problems = runChecks(); });
        // The worker writes problems by reference, so it must be joined before the string is read.
        worker.join();
    } else {
        problems = runChecks();
    }
    // Built on the calling thread with its own env, because a JNIEnv belongs to one thread.
    return JniBridge::newJavaString(env, problems);
}

extern "C" JNIEXPORT jstring JNICALL Java_net_morvanlit_host_BridgeTest_nativeRunFailingHost(JNIEnv* env, jclass) {
    return JniBridge::newJavaString(env, runFailingHost());
}
