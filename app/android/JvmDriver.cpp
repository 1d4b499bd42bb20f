// On a phone the engine's GL surface drives the frames. The JDK has no such surface, so the Java host that
// exercises this library drives the game itself through three calls: create a headless engine (offscreen
// drawing, recorded sound, a virtual clock) and launch the delegate, step it, and ask which scene is on stage.
// Everything else crosses the bridge exactly as on a phone: the host calls and the four callbacks.

#include <jni.h>

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <typeinfo>

#include "AndroidStart.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/JniBridge.h"
#include "service/ServiceSettings.h"

using namespace engine;

namespace {

// The one engine of the process, like the phone's one surface. It is never torn down: the process ends with it,
// and a teardown at exit would meet engine singletons that are already gone.
HeadlessRunner* runner = nullptr;

std::string className(const Node* node) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*node).name();
    std::free(demangled);
    return name;
}

// The game service answers on worker threads in wall-clock time while our clock is virtual. Letting running
// transfers end before each frame makes every reply land in the frame after its request, so a run repeats.
void settleTransfers() {
    HttpClient* http = HttpClient::getInstance();
    if (http->activeTransfers() > 0)
        http->waitIdle(http->getTotalTimeout());
}

} // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_net_morvanlit_host_HostActivity_NativeJniCreate(JNIEnv* env, jclass, jstring assetsDir,
                                                                                jstring dataDir) {
    if (runner) {
        log(LogLevel::Warning, "morvanlit: the engine was already created");
        return JNI_FALSE;
    }
    std::string error;
    if (!ServiceSettings::configureFromEnvironment(error)) {
        log(LogLevel::Error, "morvanlit: " + error);
        return JNI_FALSE;
    }
    HeadlessOptions options;
    options.assetsDir = JniBridge::toUtf8(env, assetsDir);
    options.writableDir = JniBridge::toUtf8(env, dataDir);
    runner = new HeadlessRunner(options);
    if (!runner->isReady()) {
        log(LogLevel::Error, "morvanlit: the headless engine did not start");
        return JNI_FALSE;
    }
    return runner->launch(startApplication()) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_net_morvanlit_host_HostActivity_NativeJniStep(JNIEnv*, jclass, jdouble seconds) {
    Director* director = Director::getInstance();
    if (!runner || director->isEnded())
        return JNI_FALSE;
    const long frames = std::lround(std::ceil(seconds / runner->getStep() - 1e-6));
    for (long i = 0; i < frames && !director->isEnded(); ++i) {
        settleTransfers();
        runner->step();
    }
    return director->isEnded() ? JNI_FALSE : JNI_TRUE;
}

JNIEXPORT jstring JNICALL Java_net_morvanlit_host_HostActivity_NativeJniRunningSceneName(JNIEnv* env, jclass) {
    static const std::regex known("IntroScene|MainScene|GameScene[0-9]+");
    std::string name;
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        for (Node* child : scene->getChildren()) {
            const std::string candidate = className(child);
            if (std::regex_match(candidate, known)) {
                name = candidate;
                break;
            }
        }
    }
    return JniBridge::newJavaString(env, name);
}

} // extern "C"
