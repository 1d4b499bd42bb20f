#pragma once
// The bridge to a real Java host through JNI (built only where the JDK's jni.h is found).

#include "engine/platform/JavaBridge.h"

#include <jni.h>

#include <map>
#include <mutex>

namespace engine {

/// A JavaBridge on a JavaVM. Classes are found through the class loader of the host class cached by onLoad, so
/// lookups also work from threads that native code started (their default loader sees only system classes).
/// Threads that are not yet attached to the VM are attached on first use and detached when they end.
class JniBridge : public JavaBridge {
public:
    /// Remembers the VM the library was loaded into.
    static void setJavaVM(JavaVM* vm);
    /// The VM, or null before setJavaVM.
    static JavaVM* getJavaVM();
    /// For the library's JNI_OnLoad: keeps vm and caches hostClassName and its class loader while the loading
    /// thread can see them; returns the JNI version to report, or JNI_ERR when the class is not there.
    static jint onLoad(JavaVM* vm, const char* hostClassName);
    /// The calling thread's environment, attaching the thread when needed; null without a VM.
    static JNIEnv* getEnv();
    /// A new local Java string holding text (through UTF-16, so 4-byte characters survive); null on failure.
    static jstring newJavaString(JNIEnv* env, const std::string& text);
    /// The UTF-8 text of a Java string ("" for null).
    static std::string toUtf8(JNIEnv* env, jstring text);

    JavaStaticMethod findStaticMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature) override;

protected:
    bool isOwnMethod(const JavaStaticMethod& method) const override;
    JavaValue invoke(const JavaStaticMethod& method, const std::vector<JavaValue>& arguments) override;

private:
    jclass classFor(JNIEnv* env, const std::string& slashedName);

    std::mutex m_mutex;
    std::map<std::string, jclass> m_classes; // global references, kept for the process's life
};

} // namespace engine
