#include "service/ServiceSettings.h"

#include <cstdlib>
#include <cstring>

namespace {

// Request URLs are kept under 1024 characters; the longest path we append has 25.
constexpr size_t kMaxBaseUrlLength = 1023 - 25;

} // namespace

// A function-local static is built on first use, so the URL is ready even for a caller that runs
// during static initialisation.
std::string& ServiceSettings::current() {
    static std::string url = SERVICE_BASE_URL;
    return url;
}

const std::string& ServiceSettings::getBaseUrl() {
    return current();
}

void ServiceSettings::reset() {
    current() = SERVICE_BASE_URL;
}

bool ServiceSettings::isAcceptable(const std::string& url, std::string& error) {
    const std::string scheme = "http://";
    // The comparison is case-sensitive, and text shorter than the scheme simply compares unequal.
    if (url.compare(0, scheme.size(), scheme) != 0) {
        error = "the service URL \"" + url + "\" must start with http://";
        return false;
    }
    if (url.size() <= scheme.size() || url[scheme.size()] == '/' || url[scheme.size()] == ':') {
        error = "the service URL \"" + url + "\" names no host";
        return false;
    }
    if (url.back() != '/') {
        error = "the service URL \"" + url + "\" must end with /";
        return false;
    }
    // Unsigned bytes matter here: as signed char, bytes from 0x80 up would be negative and count
    // as control characters.
    for (unsigned char c : url) {
        if (c <= ' ' || c == 0x7F) {
            error = "the service URL \"" + url + "\" holds a space or a control character";
            return false;
        }
    }
    if (url.size() > kMaxBaseUrlLength) {
        error = "the service URL is longer than " + std::to_string(kMaxBaseUrlLength) + " characters";
        return false;
    }
    return true;
}

bool ServiceSettings::setBaseUrl(const std::string& url, std::string& error) {
    if (!isAcceptable(url, error))
        return false;
    current() = url;
    return true;
}

bool ServiceSettings::configureFromEnvironment(std::string& error) {
    const char* value = std::getenv(kEnvironmentVariable);
    if (!value)
        return true;
    if (setBaseUrl(value, error))
        return true;
    error = std::string(kEnvironmentVariable) + ": " + error;
    return false;
}

bool ServiceSettings::configureFromArgs(int argc, const char* const* argv, std::string& error) {
    if (!configureFromEnvironment(error))
        return false;
    const size_t optionLength = std::strlen(kOption);
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!arg || std::strncmp(arg, kOption, optionLength) != 0)
            continue;
        const char* value = nullptr;
        if (arg[optionLength] == '=') {
            value = arg + optionLength + 1;
        } else if (arg[optionLength] == '\0') {
            if (i + 1 >= argc) {
                error = std::string(kOption) + " needs a URL";
                return false;
            }
            value = argv[++i];
        } else {
            continue; // some other option that merely starts the same way
        }
        if (!setBaseUrl(value, error)) {
            error = std::string(kOption) + ": " + error;
            return false;
        }
    }
    return true;
}
