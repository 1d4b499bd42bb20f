// The library a Java host loads. Loading it keeps the VM and the host class so the game's calls into Java work
// from any thread; starting it creates the application delegate exactly once, as a phone's process would.

#include "AndroidStart.h"

#include <jni.h>

#include <memory>

#include "engine/Log.h"
#include "engine/platform/JniBridge.h"
#include "toolkit/AppDelegate.h"

using engine::JavaBridge;
using engine::JniBridge;

namespace {

const char* const hostClassName = "net/morvanlit/host/HostActivity";

} // namespace

engine::Application& startApplication() {
    static AppDelegate* const delegate = [] {
        engine::log(engine::LogLevel::Debug, "morvanlit: native start, creating the application delegate");
        return new AppDelegate();
    }();
    return *delegate;
}

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    // The host class must be found now: only the loading thread sees the app's class loader.
    const jint version = JniBridge::onLoad(vm, hostClassName);
    if (version == JNI_ERR)
        return JNI_ERR;
    JavaBridge::setInstance(std::make_shared<JniBridge>());
    return version;
}
