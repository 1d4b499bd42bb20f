// Compiled into the JNI library target only (it needs the JDK's jni.h), never into engine_platform.
#ifdef MORVANLIT_WITH_JNI

#include "engine/platform/JniBridge.h"

#include "engine/Log.h"
#include "engine/platform/Utf16.h"

#include <atomic>
#include <vector>

namespace engine {

namespace {

// Atomic because getEnv reads it on whatever thread makes a call, without taking g_loaderMutex.
std::atomic<JavaVM*> g_vm{nullptr};
// Guards the loader and its loadClass id below, which onLoad replaces together and classFor copies
// together.
std::mutex g_loaderMutex;
jclass g_hostClass = nullptr;    // global reference
jobject g_classLoader = nullptr; // global reference
jmethodID g_loadClass = nullptr;

// A pending Java exception is cleared here, so the next JNI call is legal; true if there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

// Detaches at thread exit a thread that getEnv attached. A thread that was already attached, such
// as one started by Java, never has the flag set and is left alone.
struct ThreadAttachment {
    bool attached = false;
    ~ThreadAttachment() {
        JavaVM* vm = g_vm.load();
        if (attached && vm)
            vm->DetachCurrentThread();
    }
};

// ClassLoader.loadClass takes dotted names where FindClass takes slashed ones: "com/example/Game"
// becomes "com.example.Game".
std::string dotted(std::string name) {
    for (char& c : name) {
        if (c == '/')
            c = '.';
    }
    return name;
}

} // namespace

void JniBridge::setJavaVM(JavaVM* vm) {
    g_vm = vm;
}

JavaVM* JniBridge::getJavaVM() {
    return g_vm.load();
}

// Must run on a thread already attached to the VM, as the one that loads the library is, because
// it asks for an environment without attaching. It finds the host class and keeps that class's
// loader for later lookups. On a thread attached from native code, FindClass searches the system
// loader, which may not know the application's classes.
jint JniBridge::onLoad(JavaVM* vm, const char* hostClassName) {
    setJavaVM(vm);
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        return JNI_ERR;
    jclass host = env->FindClass(slashedClassName(hostClassName).c_str());
    if (clearException(env) || !host) {
        log(LogLevel::Error, std::string("host: class ") + hostClassName + " not found when the library loaded");
        return JNI_ERR;
    }
    jclass classClass = env->FindClass("java/lang/Class");
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (clearException(env) || !classClass || !loaderClass)
        return JNI_ERR;
    jmethodID getClassLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    // Up to here the globals hold their earlier values, so a failed lookup leaves a previous
    // loader in place.
    if (clearException(env) || !getClassLoader || !loadClass)
        return JNI_ERR;
    // getClassLoader answers null for a class of the bootstrap loader. That is no failure: with no
    // loader stored, classFor falls back to FindClass.
    jobject loader = env->CallObjectMethod(host, getClassLoader);
    if (clearException(env))
        loader = nullptr;

    std::lock_guard<std::mutex> lock(g_loaderMutex);
    if (g_hostClass)
        env->DeleteGlobalRef(g_hostClass);
    if (g_classLoader)
        env->DeleteGlobalRef(g_classLoader);
    // Local references end with this native call, so what is kept across calls and threads has to
    // be made global. The loadClass id needs no reference, since a method id lasts as long as its
    // class.
    g_hostClass = static_cast<jclass>(env->NewGlobalRef(host));
    g_classLoader = loader ? env->NewGlobalRef(loader) : nullptr;
    g_loadClass = loadClass;
    env->DeleteLocalRef(host);
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(loaderClass);
    if (loader)
        env->DeleteLocalRef(loader);
    return JNI_VERSION_1_6;
}

// Gives the calling thread's environment, attaching the thread first if need be. Null means that
// no VM is set, that it refuses the JNI version or that attaching failed. An environment belongs
// to one thread, so callers fetch it afresh instead of storing it.
JNIEnv* JniBridge::getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm)
        return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK)
        return env;
    if (status != JNI_EDETACHED)
        return nullptr;
    // Built the first time this thread gets here. Later calls find the thread attached and return
    // above, so it is attached once and detached once, when it ends.
    thread_local ThreadAttachment attachment;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
        return nullptr;
    attachment.attached = true;
    return env;
}

// Goes through UTF-16 because NewStringUTF expects Java's modified UTF-8, which writes characters
// above U+FFFF and the zero character differently. The result is a local reference: classFor
// deletes its own, and invoke leaves it to the local frame.
jstring JniBridge::newJavaString(JNIEnv* env, const std::string& text) {
    std::u16string units = utf8ToUtf16(text);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (clearException(env))
        return nullptr;
    return result;
}

// A null Java string and a failed copy both come back as an empty string, so the caller cannot
// tell them from a string that is empty.
std::string JniBridge::toUtf8(JNIEnv* env, jstring text) {
    if (!text)
        return {};
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearException(env))
        return {};
    return utf16ToUtf8(units.data(), units.size());
}

// Returns a cached global reference that the caller must not delete, or null if the class cannot
// be loaded. Failures are not cached, so a later call tries again.
jclass JniBridge::classFor(JNIEnv* env, const std::string& slashedName) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_classes.find(slashedName);
        if (it != m_classes.end())
            return it->second;
    }
    jobject loader;
    jmethodID loadClass;
    {
        std::lock_guard<std::mutex> lock(g_loaderMutex);
        loader = g_classLoader;
        loadClass = g_loadClass;
    }
    // No lock is held while Java runs: loading a class may run its static initialiser, which may call us.
    jclass local = nullptr;
    if (loader) {
        jstring name = newJavaString(env, dotted(slashedName));
        if (!name)
            return nullptr;
        local = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
        if (clearException(env))
            local = nullptr;
        env->DeleteLocalRef(name);
    } else {
        local = env->FindClass(slashedName.c_str());
        if (clearException(env))
            local = nullptr;
    }
    if (!local)
        return nullptr; // not found: a missing class, like a missing method
    // The cache is shared between threads, while a local reference is valid just on the thread
    // that made it.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Two threads may have loaded the same class at once, as the lock was released meanwhile. The
    // first entry stays and the later thread drops its own reference, so both return the same one.
    auto [it, inserted] = m_classes.emplace(slashedName, global);
    if (!inserted)
        env->DeleteGlobalRef(global);
    return it->second;
}

// The signature is parsed before the VM is touched, so unsupported types are reported even where
// no VM is set. A missing environment gives an empty handle without a report.
JavaStaticMethod JniBridge::findStaticMethod(const std::string& className, const std::string& methodName,
                                             const std::string& signature) {
    std::string kinds;
    char result;
    if (!parseSignature(signature, kinds, result)) {
        reportMissing(className, methodName, signature, "the bridge does not carry these types");
        return {};
    }
    JNIEnv* env = getEnv();
    if (!env)
        return {};
    std::string slashed = slashedClassName(className);
    jclass cls = classFor(env, slashed);
    if (!cls) {
        reportMissing(className, methodName, signature, "no such class");
        return {};
    }
    // This call initialises the class if that has not happened yet, so an exception from a static
    // initialiser also ends up here and is reported as a missing method.
    jmethodID method = env->GetStaticMethodID(cls, methodName.c_str(), signature.c_str());
    if (clearException(env) || !method) {
        reportMissing(className, methodName, signature, "no static method of that name and signature");
        return {};
    }
    return JavaStaticMethod(slashed, methodName, signature, kinds, result, cls, method);
}

// Handles from the native host table carry no method id.
bool JniBridge::isOwnMethod(const JavaStaticMethod& method) const {
    return method.methodRef() != nullptr;
}

JavaValue JniBridge::invoke(const JavaStaticMethod& method, const std::vector<JavaValue>& arguments) {
    JNIEnv* env = getEnv();
    if (!env)
        return {};
    // One local frame per call: every string made or returned here is gone when the call is over.
    if (env->PushLocalFrame(static_cast<jint>(arguments.size()) + 4) != 0) {
        clearException(env);
        return {};
    }
    // The call reads these values by the Java signature, so the arguments must already match it in
    // number, order and type.
    std::vector<jvalue> values(arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (const auto* text = std::get_if<std::string>(&arguments[i])) {
            values[i].l = newJavaString(env, *text);
            if (!values[i].l) {
                env->PopLocalFrame(nullptr);
                return {};
            }
        } else if (const auto* number = std::get_if<int>(&arguments[i])) {
            values[i].i = *number;
        } else {
            values[i].z = std::get<bool>(arguments[i]) ? JNI_TRUE : JNI_FALSE;
        }
    }
    auto cls = static_cast<jclass>(method.classRef());
    auto id = static_cast<jmethodID>(method.methodRef());
    JavaValue result;
    if (method.resultKind() == 'V') {
        env->CallStaticVoidMethodA(cls, id, values.data());
    } else if (method.resultKind() == 'Z') {
        jboolean answer = env->CallStaticBooleanMethodA(cls, id, values.data());
        result = answer == JNI_TRUE;
    } else {
        auto answer = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, values.data()));
        // With an exception pending, the string calls inside toUtf8 would not be legal, so the
        // answer is read after this check.
        if (!env->ExceptionCheck())
            result = toUtf8(env, answer);
    }
    if (clearException(env)) {
        log(LogLevel::Error, "host: " + method.methodName() + " threw an exception; carrying on without its answer");
        result = JavaValue();
    }
    // The answer has been copied into a std::string by now, so freeing the frame's references does
    // not touch it.
    env->PopLocalFrame(nullptr);
    return result;
}

} // namespace engine

#endif // MORVANLIT_WITH_JNI
