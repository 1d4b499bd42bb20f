#pragma once
// Reading the service's JSON replies without ever throwing: a reply we can't read becomes a result code,
// a field of the wrong type becomes that field's default.

#include <string>

#include <json/json.h>

/// Result code for no reply, a failed transfer, an unreadable reply or one without an integer "result".
inline constexpr int RESULT_NETWORK_FAIL = -999;

/// Helpers the six request classes share to read a reply.
class ServiceReply {
public:
    /// Parses text (comments allowed) into root and returns its integer "result": 1 when the reply can be
    /// used, the service's own code otherwise, RESULT_NETWORK_FAIL when it is no JSON object with an
    /// integer "result".
    static int parse(const char* text, Json::Value& root);
    /// The member key read as an integer (booleans and in-range reals count); def when missing or not a number.
    static int readInt(const Json::Value& object, const char* key, int def = 0);
    /// True only when the member key is the JSON integer 1 (not true, not 1.0, not "1").
    static bool isInteger1(const Json::Value& object, const char* key);
    /// The member key when it is a string; "" otherwise.
    static std::string readString(const Json::Value& object, const char* key);
    /// The member key when it is an array; an empty array otherwise.
    static const Json::Value& readList(const Json::Value& object, const char* key);
};
