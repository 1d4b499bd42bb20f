#include "engine/platform/JavaBridge.h"

#include <algorithm>
#include <mutex>

#include "engine/Log.h"

namespace engine {

namespace {
std::mutex& bridgeMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<JavaBridge>& installedBridge() {
    static auto* bridge = new std::shared_ptr<JavaBridge>(); // never destroyed: late host calls at exit
    return *bridge;
}
} // namespace

JavaBridge* JavaBridge::getInstance() {
    std::lock_guard<std::mutex> lock(bridgeMutex());
    // The pointer carries no ownership: it is good only while the bridge stays installed or is
    // held elsewhere.
    return installedBridge().get();
}

void JavaBridge::setInstance(std::shared_ptr<JavaBridge> bridge) {
    std::lock_guard<std::mutex> lock(bridgeMutex());
    installedBridge() = std::move(bridge);
}

void JavaBridge::reportMissing(const std::string& className, const std::string& methodName,
                               const std::string& signature, const std::string& why) {
    const std::string slashed = slashedClassName(className);
    {
        std::lock_guard<std::mutex> lock(m_missingMutex);
        // insert() tells whether the key is new, so a bridge logs each missing method once. The
        // signature is part of the key, so overloads are reported separately.
        if (!m_missingReported.insert(slashed + "." + methodName + signature).second)
            return;
    }
    log(LogLevel::Warning, "host: " + methodName + " " + signature + " not found in " + slashed + " (" + why +
                               "); calls to it are skipped");
}

JavaValue JavaBridge::call(const JavaStaticMethod& method, const std::vector<JavaValue>& arguments, char resultKind) {
    // An empty or foreign method is skipped without a log line; only wrong types are logged here.
    if (!method || !isOwnMethod(method))
        return {};
    if (method.resultKind() != resultKind || !argumentsMatch(method.argumentKinds(), arguments)) {
        log(LogLevel::Error, "host: " + method.methodName() + method.signature() + " called with other types");
        return {};
    }
    return invoke(method, arguments);
}

void JavaBridge::callVoid(const JavaStaticMethod& method, const std::vector<JavaValue>& arguments) {
    call(method, arguments, 'V');
}

bool JavaBridge::callBool(const JavaStaticMethod& method, const std::vector<JavaValue>& arguments) {
    JavaValue result = call(method, arguments, 'Z');
    // A skipped call looks the same to the caller as one that answered false.
    return std::holds_alternative<bool>(result) && std::get<bool>(result);
}

std::string JavaBridge::callString(const JavaStaticMethod& method, const std::vector<JavaValue>& arguments) {
    JavaValue result = call(method, arguments, 'S');
    return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : std::string();
}

// For "(ILjava/lang/String;)Z" the kinds are "IS" and the result 'Z'. Other types, such as long or
// arrays, give false; argumentKinds may then hold the letters read so far and resultKind is left
// unset.
bool JavaBridge::parseSignature(const std::string& signature, std::string& argumentKinds, char& resultKind) {
    static const std::string text = "Ljava/lang/String;";
    argumentKinds.clear();
    if (signature.empty() || signature[0] != '(')
        return false;
    size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        if (signature[i] == 'I' || signature[i] == 'Z') {
            argumentKinds += signature[i++];
        } else if (signature.compare(i, text.size(), text) == 0) {
            argumentKinds += 'S';
            i += text.size();
        } else {
            return false;
        }
    }
    // The text ended before a closing parenthesis.
    if (i >= signature.size())
        return false;
    // When nothing follows the parenthesis this is empty, and is refused below.
    std::string result = signature.substr(i + 1);
    if (result == "V" || result == "Z") {
        resultKind = result[0];
    } else if (result == text) {
        resultKind = 'S';
    } else {
        return false;
    }
    return true;
}

std::string JavaBridge::slashedClassName(const std::string& className) {
    std::string slashed = className;
    std::replace(slashed.begin(), slashed.end(), '.', '/');
    return slashed;
}

bool JavaBridge::argumentsMatch(const std::string& argumentKinds, const std::vector<JavaValue>& arguments) {
    // Has to come first, since the loop indexes both by the same i.
    if (argumentKinds.size() != arguments.size())
        return false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        char kind = argumentKinds[i];
        const JavaValue& value = arguments[i];
        bool fits = (kind == 'S' && std::holds_alternative<std::string>(value)) ||
                    (kind == 'I' && std::holds_alternative<int>(value)) ||
                    (kind == 'Z' && std::holds_alternative<bool>(value));
        if (!fits)
            return false;
    }
    return true;
}

} // namespace engine
