#pragma once
// Reading the service's JSON replies without ever throwing: a reply we can't read becomes a result code,
// a field of the wrong type becomes that field's default.

#include <optional>
#include <string>

#include <json/json.h>

/// Result code for no reply, a failed transfer, an unreadable reply or one without a "result" read as an integer.
inline constexpr int RESULT_NETWORK_FAIL = -999;

/// Helpers the six request classes share to read a reply.
class ServiceReply {
public:
    /// Parses text (comments allowed) into root and returns its "result" read by asInt: 1 when the reply can be
    /// used, the service's own code otherwise, RESULT_NETWORK_FAIL when it is no JSON object or its "result"
    /// is missing or can't be read as an integer.
    static int parse(const char* text, Json::Value& root);
    /// The one way a reply's integer fields are read: an integer as it is, true and false as 1 and 0, a real
    /// by its integer part (toward zero); nothing for null, a string, an array, an object, or a number whose
    /// integer part lies outside int.
    static std::optional<int> asInt(const Json::Value& value);
    /// The member key read by asInt; def when it is missing or can't be read.
    static int readInt(const Json::Value& object, const char* key, int def = 0);
    /// True only when the member key is the JSON integer 1 (not true, not 1.0, not "1").
    static bool isInteger1(const Json::Value& object, const char* key);
    /// The member key when it is a string; "" otherwise.
    static std::string readString(const Json::Value& object, const char* key);
    /// The member key when it is an array; an empty array otherwise.
    static const Json::Value& readList(const Json::Value& object, const char* key);
};
