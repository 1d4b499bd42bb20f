#pragma once
// The host calls answered by C++ handlers, for the desktop and headless hosts.

#include "engine/platform/JavaBridge.h"

#include <functional>
#include <map>
#include <mutex>
#include <tuple>

namespace engine {

/// A JavaBridge whose "Java" methods are C++ handlers registered under the same class, name and signature as the
/// real host's. A method that was never registered (or was removed) is missing, exactly as on a host without it.
class NativeHostBridge : public JavaBridge {
public:
    /// Answers a call; the arguments already match the signature; returns the result (monostate for void).
    using Handler = std::function<JavaValue(const std::vector<JavaValue>&)>;

    /// Registers (or replaces) the handler of a static method; false when the signature is not supported.
    bool registerMethod(const std::string& className, const std::string& methodName, const std::string& signature,
                        Handler handler);
    /// Removes a method, which is then missing.
    void removeMethod(const std::string& className, const std::string& methodName, const std::string& signature);

    JavaStaticMethod findStaticMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature) override;

protected:
    bool isOwnMethod(const JavaStaticMethod& method) const override;
    JavaValue invoke(const JavaStaticMethod& method, const std::vector<JavaValue>& arguments) override;

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    std::mutex m_mutex;
    std::map<Key, Handler> m_methods;
};

} // namespace engine
