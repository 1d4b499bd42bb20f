#pragma once
// The stand-in game service as a child process of a test, and a loopback port that refuses connections.
// Both the service tests and the launch tests talk to the real program this way.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace support {

/// The morvanlit-service program on a free loopback port, stopped with SIGTERM when the object goes. Its
/// standard output is read all the time on a thread of its own, so a chatty service never blocks on a full pipe.
class StandInProcess {
public:
    /// Starts program (see defaultProgram) with "--port 0" and the extra arguments; check started() before use.
    explicit StandInProcess(const std::vector<std::string>& args = {}, const std::string& program = defaultProgram());
    /// Stops the program if it still runs.
    ~StandInProcess();
    StandInProcess(const StandInProcess&) = delete;
    StandInProcess& operator=(const StandInProcess&) = delete;

    /// True once the program printed its base URL.
    bool started() const { return !m_baseUrl.empty(); }
    /// The base URL the program printed on its first line ("http://127.0.0.1:PORT/"); empty if it did not start.
    const std::string& baseUrl() const { return m_baseUrl; }
    /// The next line of the program's output (one per request it answered), waiting at most limit.
    std::optional<std::string> nextLine(std::chrono::milliseconds limit = std::chrono::seconds(5));
    /// Sends SIGTERM and waits; the exit status (0 for a clean stop), or -1 if it had to be killed or never ran.
    int stop();

    /// The program next to the running test executable: BUILD/tests/test_x -> BUILD/tools/morvanlit-service.
    static std::string defaultProgram();

private:
    void readOutput();

    int m_pid = -1;
    int m_out = -1;
    int m_status = -1;
    std::string m_baseUrl;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_lines;
    bool m_ended = false;
};

/// A loopback port held by a bound socket that never listens: connecting to it is refused at once, and no
/// other program can take the port while the object lives.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    /// "http://127.0.0.1:PORT/" for the held port.
    std::string baseUrl() const;

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace support
