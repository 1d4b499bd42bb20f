#pragma once
// Calls from the game into its Java host: look a static method up, then call it.

#include "engine/platform/JavaStaticMethod.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// A value passed to or returned from a host method: nothing (void), a boolean, an int or UTF-8 text.
using JavaValue = std::variant<std::monostate, bool, int, std::string>;

/// Static methods of the host's classes, found by class ("net/morvanlit/host/HostActivity" or with dots), name
/// and JNI signature. Only the argument types String, int and boolean and the results void, boolean and String
/// are supported. A lookup that fails gives an empty handle, and logs one line the first time that method is
/// looked for; a call that cannot be made, or that throws in the host, logs one line and gives the default
/// (false, "").
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    /// The bridge the game talks to (null until a host installs one).
    static JavaBridge* getInstance();
    /// Installs the bridge of this host (at start, before the game runs).
    static void setInstance(std::shared_ptr<JavaBridge> bridge);

    /// Looks a static method up; an empty handle when the class, the method or the signature does not fit.
    virtual JavaStaticMethod findStaticMethod(const std::string& className, const std::string& methodName,
                                              const std::string& signature) = 0;
    /// Calls a method returning void.
    void callVoid(const JavaStaticMethod& method, const std::vector<JavaValue>& arguments);
    /// Calls a method returning boolean; false on failure.
    bool callBool(const JavaStaticMethod& method, const std::vector<JavaValue>& arguments);
    /// Calls a method returning String; "" on failure or a null result.
    std::string callString(const JavaStaticMethod& method, const std::vector<JavaValue>& arguments);

    /// Splits a signature into argument kinds and a result kind; false for types the bridge does not carry.
    static bool parseSignature(const std::string& signature, std::string& argumentKinds, char& resultKind);
    /// The class name with '/' separators.
    static std::string slashedClassName(const std::string& className);
    /// True when arguments match the kinds one for one.
    static bool argumentsMatch(const std::string& argumentKinds, const std::vector<JavaValue>& arguments);

protected:
    /// Whether method was found by this bridge, and so can be called through it.
    virtual bool isOwnMethod(const JavaStaticMethod& method) const = 0;
    /// Makes the call: method is this bridge's and the arguments match its signature. The result (monostate for
    /// void, and on failure).
    virtual JavaValue invoke(const JavaStaticMethod& method, const std::vector<JavaValue>& arguments) = 0;

    /// Logs that a lookup found nothing, naming the method, its class and the signature looked for; only the first
    /// time for each, since the game looks a method up at every call and a missing one would flood the log.
    void reportMissing(const std::string& className, const std::string& methodName, const std::string& signature,
                       const std::string& why);

private:
    /// The checks every call makes before invoke: a found method of this bridge, with the result kind the caller
    /// expects and arguments that fit; a mismatch logs one line.
    JavaValue call(const JavaStaticMethod& method, const std::vector<JavaValue>& arguments, char resultKind);

    std::mutex m_missingMutex;
    std::set<std::string> m_missingReported;
};

} // namespace engine
