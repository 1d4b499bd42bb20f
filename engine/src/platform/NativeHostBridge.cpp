/*
 * Serves host calls from a table of C++ handlers, using the same find and invoke steps as the
 * bridge to Java. A handler is registered under class, method and signature; a lookup gives a
 * handle with those names, and invoke uses them to search the table again. An old handle therefore
 * runs a handler that has since been replaced, and yields an empty value once it is removed. A
 * mutex guards the table.
 */
#include "engine/platform/NativeHostBridge.h"

namespace engine {

bool NativeHostBridge::registerMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature, Handler handler) {
    std::string kinds;
    char result;
    if (!handler || !parseSignature(signature, kinds, result))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Registering the same three names again replaces the handler. The class name goes through
    // slashedClassName here, in removal and in lookup, so that the keys agree.
    m_methods[Key{slashedClassName(className), methodName, signature}] = std::move(handler);
    return true;
}

void NativeHostBridge::removeMethod(const std::string& className, const std::string& methodName,
                                    const std::string& signature) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_methods.erase(Key{slashedClassName(className), methodName, signature});
}

JavaStaticMethod NativeHostBridge::findStaticMethod(const std::string& className, const std::string& methodName,
                                                    const std::string& signature) {
    std::string kinds;
    char result;
    if (!parseSignature(signature, kinds, result)) {
        reportMissing(className, methodName, signature, "the bridge does not carry these types");
        return {};
    }
    std::string slashed = slashedClassName(className);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_methods.count(Key{slashed, methodName, signature}))
            return JavaStaticMethod(slashed, methodName, signature, kinds, result, this, nullptr);
    }
    reportMissing(className, methodName, signature, "no host method of that name and signature");
    return {};
}

// Handles this table hands out carry the table itself in place of a class.
bool NativeHostBridge::isOwnMethod(const JavaStaticMethod& method) const {
    return method.classRef() == static_cast<const void*>(this);
}

JavaValue NativeHostBridge::invoke(const JavaStaticMethod& method, const std::vector<JavaValue>& arguments) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_methods.find(Key{method.className(), method.methodName(), method.signature()});
        if (it == m_methods.end())
            return {}; // removed since the lookup: missing now
        // Working on a copy keeps the handler alive for the whole call, even if it removes itself
        // or another thread replaces it.
        handler = it->second;
    }
    // Called outside the lock, so a handler may register, remove or call other methods.
    return handler(arguments);
}

} // namespace engine
