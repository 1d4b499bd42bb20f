#pragma once
// The one road from the game to the host activity's static methods: look the method up by name and signature,
// give up quietly when it is not there, else call it.

#include <string>
#include <vector>

/// One argument of a host call.
struct TQHostArg {
    /// What the argument holds.
    enum class Kind { Text, Int, Bool };
    Kind kind;
    std::string text;
    int number = 0;
    bool flag = false;

    /// A text argument.
    static TQHostArg of(const char* value) { return {Kind::Text, value ? value : "", 0, false}; }
    /// An int argument.
    static TQHostArg of(int value) { return {Kind::Int, "", value, false}; }
    /// A bool argument.
    static TQHostArg of(bool value) { return {Kind::Bool, "", 0, value}; }
};

/// Calls static methods of the host activity's class (HOST_ACTIVITY_CLASS).
class TQHostBridge {
public:
    /// Calls a method returning nothing; false when the host has no such method.
    static bool callVoid(const char* method, const char* signature, const std::vector<TQHostArg>& args = {});
    /// Calls a method returning a bool into result; false (result untouched) when the host has no such method.
    static bool callBool(const char* method, const char* signature, bool& result);
    /// Calls a method returning a text into result; false (result untouched) when the host has no such method.
    static bool callString(const char* method, const char* signature, std::string& result);
};
