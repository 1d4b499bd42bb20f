/*
 * Connects the Java method names and signatures the game calls to the functions of HostActions.
 * Registration wraps a handler in a closure that first reports the call to the trace, if there is
 * one, and then runs the handler. Results go back to the bridge as a JavaValue,
 * default-constructed for void methods.
 */
#include "HostMethods.h"

#include "../player/Trace.h"
#include "engine/platform/NativeHostBridge.h"
#include "toolkit/TQEnvironment.h"

namespace morvanlit {

using engine::JavaValue;

namespace {

std::string text(const JavaValue& v) {
    // A value that holds no string gives an empty text instead of an exception, unlike the
    // std::get calls used for the int and the boolean.
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

std::string describe(const std::vector<JavaValue>& args) {
    std::string out;
    for (const JavaValue& v : args) {
        // The arguments "Hi", 3 and true come out as the quoted text, then 3, then true, with
        // single spaces between them.
        if (!out.empty())
            out += ' ';
        if (const auto* s = std::get_if<std::string>(&v))
            out += Trace::quote(*s);
        else if (const auto* b = std::get_if<bool>(&v))
            out += *b ? "true" : "false";
        else if (const auto* i = std::get_if<int>(&v))
            out += std::to_string(*i);
    }
    return out;
}

} // namespace

void registerHostMethods(engine::NativeHostBridge& bridge, HostActions& actions,
                         std::function<void(const std::string&)> trace) {
    auto add = [&](const char* name, const char* signature,
                   std::function<JavaValue(const std::vector<JavaValue>&)> fn) {
        const std::string method = name;
        // The closure is kept for calls made after this function returns, so it owns copies of the
        // name, handler and trace. The handlers hold actions by reference, so that object must
        // live as long as calls can arrive.
        bridge.registerMethod(HOST_ACTIVITY_CLASS, method, signature,
                              [method, fn, trace](const std::vector<JavaValue>& args) {
                                  if (trace) {
                                      const std::string a = describe(args);
                                      trace(a.empty() ? method : method + " " + a);
                                  }
                                  return fn(args);
                              });
    };
    const char* kString = "()Ljava/lang/String;";
    const char* kVoid = "()V";
    add("JniGetPackageName", kString, [&actions](auto&) { return JavaValue(actions.packageName()); });
    add("JniGetVersion", kString, [&actions](auto&) { return JavaValue(actions.version()); });
    add("JniGetMemberID", kString, [&actions](auto&) { return JavaValue(actions.memberId()); });
    add("JniShowAlertDialog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
        [&actions](const std::vector<JavaValue>& a) {
            // The indexes rely on the five parameters in the signature above: four strings, then
            // the int tag.
            actions.showAlert(text(a[0]), text(a[1]), text(a[2]), text(a[3]), std::get<int>(a[4]));
            return JavaValue();
        });
    add("JniAppExit", kVoid, [&actions](auto&) {
        actions.appExit();
        return JavaValue();
    });
    add("JniAndroid_M_Authority", kVoid, [&actions](auto&) {
        actions.permissionStep();
        return JavaValue();
    });
    add("JniAndroidInit", "()Z", [&actions](auto&) { return JavaValue(actions.initCheck()); });
    for (const char* name : {"JniAdmobInterstitialLoad", "JniShowFullBanner", "JniVibrate"}) {
        // Here name is copied as a pointer to a string literal, which stays valid after the loop
        // ends.
        add(name, kVoid, [&actions, name](auto&) {
            actions.notice(name, "");
            return JavaValue();
        });
    }
    for (const char* name : {"JniShowAndroidMarket", "JniShowAndroidMarketLinkUrl", "JniShowToast"}) {
        add(name, "(Ljava/lang/String;)V", [&actions, name](const std::vector<JavaValue>& a) {
            actions.notice(name, text(a[0]));
            return JavaValue();
        });
    }
    add("JniShowAdBanner", "(Z)V", [&actions](const std::vector<JavaValue>& a) {
        // The flag travels as text because notice() takes only strings; the desktop host compares
        // it with "on".
        actions.notice("JniShowAdBanner", std::get<bool>(a[0]) ? "on" : "off");
        return JavaValue();
    });
}

} // namespace morvanlit
