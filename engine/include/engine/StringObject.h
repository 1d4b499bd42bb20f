#pragma once
// Text held in a reference object, for retaining vectors of lines.

#include <string>

#include "engine/Ref.h"

namespace engine {

/// An immutable string in a reference-counted object.
class StringObject : public Ref {
public:
    /// An object holding text.
    static StringObject* create(const std::string& text);
    /// An object holding printf-style formatted text.
    static StringObject* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// Second construction step (create() calls it).
    bool init(const std::string& text);

    /// The text.
    const std::string& getString() const { return m_text; }
    /// The text as a C string.
    const char* getCString() const { return m_text.c_str(); }
    /// Length in bytes.
    size_t length() const { return m_text.size(); }

public:
    /// Allocates only; create() also runs init and autoreleases.
    StringObject() = default;

protected:
    std::string m_text;
};

} // namespace engine
