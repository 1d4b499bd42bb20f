#pragma once
// A looked-up static Java method: what JavaBridge::findStaticMethod hands back.

#include <string>

namespace engine {

/// A handle to a static method of a host class; empty when the lookup failed. Only the bridge that made it can
/// call it. Argument kinds: 'S' String, 'I' int, 'Z' boolean; result kinds: 'V', 'Z' or 'S'.
class JavaStaticMethod {
public:
    /// An empty handle (a failed lookup).
    JavaStaticMethod() = default;
    /// A found method with the bridge's own references.
    JavaStaticMethod(std::string className, std::string methodName, std::string signature, std::string argumentKinds,
                     char resultKind, void* classRef, void* methodRef)
        : m_className(std::move(className)), m_methodName(std::move(methodName)), m_signature(std::move(signature)),
          m_argumentKinds(std::move(argumentKinds)), m_resultKind(resultKind), m_classRef(classRef),
          m_methodRef(methodRef), m_valid(true) {}

    /// True when the lookup succeeded.
    explicit operator bool() const { return m_valid; }
    /// The class as asked for, with '/' separators.
    const std::string& className() const { return m_className; }
    /// The method name.
    const std::string& methodName() const { return m_methodName; }
    /// The JNI signature, e.g. "(Ljava/lang/String;I)V".
    const std::string& signature() const { return m_signature; }
    /// One kind letter per argument.
    const std::string& argumentKinds() const { return m_argumentKinds; }
    /// The result's kind letter.
    char resultKind() const { return m_resultKind; }
    /// The bridge's class reference (a global jclass for JNI).
    void* classRef() const { return m_classRef; }
    /// The bridge's method reference (a jmethodID for JNI).
    void* methodRef() const { return m_methodRef; }

private:
    std::string m_className;
    std::string m_methodName;
    std::string m_signature;
    std::string m_argumentKinds;
    char m_resultKind = 'V';
    void* m_classRef = nullptr;
    void* m_methodRef = nullptr;
    bool m_valid = false;
};

} // namespace engine
