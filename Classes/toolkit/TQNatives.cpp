/*
 * Brings the host activity's calls into the game: the start callback goes to the launch layer of
 * the running scene, alert answers to the delegate held by the environment, and the back key to
 * the environment itself. The JNI exports only convert the tag and call the plain functions, which
 * exist without JNI too.
 */
#include "toolkit/TQNatives.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "toolkit/TQEnvironment.h"
#include "toolkit/TQIntroDelegate.h"

#if __has_include(<jni.h>)
#include <jni.h>
#define MORVANLIT_HAS_JNI 1
#endif

using namespace engine;

void NativeJniStart() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    // The cast gives null both for a missing child and for one that is no TQIntroDelegate, so a
    // start callback outside the launch does nothing.
    if (auto* intro = dynamic_cast<TQIntroDelegate*>(scene->getChildByTag(INTRO_LAYER_TAG)))
        intro->initStart();
}

void NativeJniAlertDialogDone(int tag) {
    TQEnvironment* environment = TQEnvironment::getInstance();
    // Without a delegate the answer is dropped.
    if (environment->alertDelegate)
        environment->alertDelegate->onTQEnvironmentAlertDone(tag);
}

void NativeJniAlertDialogCancel(int tag) {
    TQEnvironment* environment = TQEnvironment::getInstance();
    if (environment->alertDelegate)
        environment->alertDelegate->onTQEnvironmentAlertCancel(tag);
}

void NativeJniOnBackPressed() {
    TQEnvironment::getInstance()->backPressed();
}

#ifdef MORVANLIT_HAS_JNI
// The natives of net.morvanlit.host.HostActivity.
extern "C" {

JNIEXPORT void JNICALL Java_net_morvanlit_host_HostActivity_NativeJniStart(JNIEnv*, jobject) {
    NativeJniStart();
}

JNIEXPORT void JNICALL Java_net_morvanlit_host_HostActivity_NativeJniAlertDialogDone(JNIEnv*, jobject, jint tag) {
    NativeJniAlertDialogDone(static_cast<int>(tag));
}

JNIEXPORT void JNICALL Java_net_morvanlit_host_HostActivity_NativeJniAlertDialogCancel(JNIEnv*, jobject, jint tag) {
    NativeJniAlertDialogCancel(static_cast<int>(tag));
}

JNIEXPORT void JNICALL Java_net_morvanlit_host_HostActivity_NativeJniOnBackPressed(JNIEnv*, jobject) {
    NativeJniOnBackPressed();
}

} // extern "C"
#endif
