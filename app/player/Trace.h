#pragma once
// The headless player's trace: one event a line on standard output, stamped with the simulated time.

#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace morvanlit {

/// Writes trace lines ("t=12.350 scene GameScene1") and remembers them for `until trace`. Only the thread that
/// made the trace writes it: an event from another thread (the sound preload's, say) is kept aside until that
/// thread calls writeDeferred().
class Trace {
public:
    /// Lines go to out; now() gives the simulated time in seconds. The calling thread is the trace's own.
    Trace(std::ostream& out, std::function<double()> now);

    /// Writes one event (a kind such as "scene" or "music" and its details); any thread.
    void event(const std::string& kind, const std::string& details = {});
    /// Writes the events other threads sent since the last call, in the order they came, stamped now.
    void writeDeferred();
    /// Stamps the lines written from now on with t instead of the clock, until release(); events noticed after
    /// a frame then carry that frame's time, like the events written during it.
    void hold(double t) {
        m_held = t;
        m_holding = true;
    }
    /// Goes back to the clock.
    void release() { m_holding = false; }
    /// Number of lines written so far.
    size_t lineCount() const { return m_lines.size(); }
    /// The index of the first line at or after `from` that contains text, or -1.
    long findSince(size_t from, const std::string& text) const;

    /// A text in double quotes, with backslashes, quotes and line breaks escaped.
    static std::string quote(const std::string& text);

private:
    std::ostream& m_out;
    std::function<double()> m_now;
    std::vector<std::string> m_lines;
    std::thread::id m_owner = std::this_thread::get_id();
    std::mutex m_deferredMutex;
    std::vector<std::pair<std::string, std::string>> m_deferred;
    double m_held = 0;
    bool m_holding = false;
};

} // namespace morvanlit
