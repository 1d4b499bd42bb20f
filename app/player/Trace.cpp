/*
 * Turns events into stamped text lines, writes them to the stream and keeps a copy of each for
 * later searches. The thread that built the object writes directly, while other threads only
 * append to a mutex-guarded queue. That queue reaches the stream when the owning thread drains it
 * through the same path as its own events, so the line list needs no lock as long as the owner
 * does the searching.
 */
#include "Trace.h"

#include <cstdio>

namespace morvanlit {

Trace::Trace(std::ostream& out, std::function<double()> now) : m_out(out), m_now(std::move(now)) {}

void Trace::event(const std::string& kind, const std::string& details) {
    if (std::this_thread::get_id() != m_owner) {
        std::lock_guard<std::mutex> lock(m_deferredMutex);
        m_deferred.emplace_back(kind, details);
        return;
    }
    char stamp[32];
    // A held time wins over the clock, and with no clock the stamp is 0: holding 12.35 gives
    // "t=12.350 ".
    std::snprintf(stamp, sizeof stamp, "t=%.3f ", m_holding ? m_held : m_now ? m_now() : 0.0);
    std::string line = stamp + kind;
    if (!details.empty())
        line += " " + details;
    m_out << line << '\n';
    m_out.flush();
    m_lines.push_back(std::move(line));
}

void Trace::writeDeferred() {
    std::vector<std::pair<std::string, std::string>> lines;
    {
        std::lock_guard<std::mutex> lock(m_deferredMutex);
        // Swapping under the lock keeps it short, so other threads can queue events while these
        // are written.
        lines.swap(m_deferred);
    }
    for (const auto& line : lines)
        event(line.first, line.second);
}

long Trace::findSince(size_t from, const std::string& text) const {
    for (size_t i = from; i < m_lines.size(); ++i) {
        if (m_lines[i].find(text) != std::string::npos)
            return static_cast<long>(i);
    }
    return -1;
}

std::string Trace::quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

} // namespace morvanlit
