#include "service/ServiceReply.h"

#include <climits>
#include <cmath>
#include <exception>
#include <memory>

namespace {

bool isIntegerType(const Json::Value& value) {
    if (value.type() == Json::intValue)
        return value.asLargestInt() >= INT_MIN && value.asLargestInt() <= INT_MAX;
    if (value.type() == Json::uintValue)
        return value.asLargestUInt() <= static_cast<Json::LargestUInt>(INT_MAX);
    return false;
}

const Json::Value* member(const Json::Value& object, const char* key) {
    if (!object.isObject())
        return nullptr;
    return object.find(key, key + std::char_traits<char>::length(key));
}

} // namespace

int ServiceReply::parse(const char* text, Json::Value& root) {
    if (!text)
        return RESULT_NETWORK_FAIL;
    try {
        Json::CharReaderBuilder builder;
        builder["allowComments"] = true;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        const char* end = text + std::char_traits<char>::length(text);
        if (!reader->parse(text, end, &root, &errors))
            return RESULT_NETWORK_FAIL;
    } catch (const std::exception&) {
        return RESULT_NETWORK_FAIL; // nesting too deep and the like
    }
    const Json::Value* result = member(root, "result");
    if (!result)
        return RESULT_NETWORK_FAIL;
    return asInt(*result).value_or(RESULT_NETWORK_FAIL);
}

std::optional<int> ServiceReply::asInt(const Json::Value& value) {
    if (value.isBool())
        return value.asBool() ? 1 : 0;
    if (isIntegerType(value))
        return value.asInt();
    if (value.type() == Json::realValue) {
        const double whole = std::trunc(value.asDouble());
        // Written so that NaN, which fails every comparison, is kept out as well.
        if (!(whole >= static_cast<double>(INT_MIN) && whole <= static_cast<double>(INT_MAX)))
            return std::nullopt;
        return static_cast<int>(whole);
    }
    return std::nullopt;
}

int ServiceReply::readInt(const Json::Value& object, const char* key, int def) {
    const Json::Value* value = member(object, key);
    return value ? asInt(*value).value_or(def) : def;
}

bool ServiceReply::isInteger1(const Json::Value& object, const char* key) {
    const Json::Value* value = member(object, key);
    return value && isIntegerType(*value) && value->asInt() == 1;
}

std::string ServiceReply::readString(const Json::Value& object, const char* key) {
    const Json::Value* value = member(object, key);
    return value && value->isString() ? value->asString() : std::string();
}

// The reference points into object or at the shared empty array, so it must not be used after
// object is changed or destroyed.
const Json::Value& ServiceReply::readList(const Json::Value& object, const char* key) {
    static const Json::Value empty(Json::arrayValue);
    const Json::Value* value = member(object, key);
    return value && value->isArray() ? *value : empty;
}
