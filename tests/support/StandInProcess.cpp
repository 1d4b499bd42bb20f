/*
 * Runs a service program as a child process and turns its standard output into a queue of lines,
 * and separately holds a loopback port that nobody listens on. The constructor spawns the child on
 * a pipe, starts the reader thread and takes the first line as the base URL. The reader and
 * nextLine share the queue and the end flag under one mutex, with a condition variable to wake the
 * waiter. Shutdown goes in a fixed order: end the child, join the reader, close the pipe.
 */
#include "StandInProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

extern char** environ;

namespace support {

using namespace std::chrono;

std::string StandInProcess::defaultProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // posix_spawn does not search PATH, so the bare name is looked up in the working directory.
    if (error)
        return "morvanlit-service";
    return (self.parent_path().parent_path() / "tools" / "morvanlit-service").string();
}

StandInProcess::StandInProcess(const std::vector<std::string>& args, const std::string& program) {
    int fds[2];
    // Close-on-exec, so no later child of this test holds the write end and keeps our reading open.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot make a pipe for the stand-in service";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);

    // The extra arguments follow the fixed ones. The strings must all be in place before argv
    // takes pointers into them, as growing the vector could move them.
    std::vector<std::string> all = {program, "--port", "0"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]); // from here on only the child holds the write end: its exit ends our reading
    // Set before the reader thread starts, because that thread reads the descriptor without the
    // lock.
    m_out = fds[0];
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << program << " (build the morvanlit-service target)";
        ::close(m_out);
        m_out = -1;
        return;
    }
    m_pid = pid;
    m_reader = std::thread([this] { readOutput(); });
    if (auto line = nextLine(seconds(10)))
        m_baseUrl = *line;
}

StandInProcess::~StandInProcess() {
    stop();
    // The reader ends at end of file, so the child has to be stopped first; the descriptor is
    // closed only once no thread reads it.
    if (m_reader.joinable())
        m_reader.join();
    if (m_out >= 0)
        ::close(m_out);
}

void StandInProcess::readOutput() {
    std::string pending;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(m_out, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // A read may end in mid-line: "ab\ncd" queues "ab" and keeps "cd" until its newline
        // arrives.
        pending.append(chunk, static_cast<size_t>(n));
        std::lock_guard<std::mutex> lock(m_mutex);
        for (size_t newline = pending.find('\n'); newline != std::string::npos; newline = pending.find('\n')) {
            m_lines.push_back(pending.substr(0, newline));
            pending.erase(0, newline + 1);
        }
        m_changed.notify_all();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Wakes a waiting nextLine at once instead of letting it run to its limit.
    m_ended = true;
    m_changed.notify_all();
}

std::optional<std::string> StandInProcess::nextLine(milliseconds limit) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_out < 0)
        return std::nullopt;
    m_changed.wait_for(lock, limit, [this] { return !m_lines.empty() || m_ended; });
    // Tests the queue and not the end flag, so lines left by a program that has exited are still
    // handed out.
    if (m_lines.empty())
        return std::nullopt;
    std::string line = std::move(m_lines.front());
    m_lines.pop_front();
    return line;
}

int StandInProcess::stop() {
    // A second call, such as the destructor's after a test's own, returns the remembered status.
    if (m_pid < 0)
        return m_status;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    const auto deadline = steady_clock::now() + seconds(10);
    pid_t done = 0;
    // Polls every 5 ms for up to 10 s, then kills the child and reaps it.
    while ((done = ::waitpid(m_pid, &status, WNOHANG)) == 0) {
        if (steady_clock::now() > deadline) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            m_pid = -1;
            return m_status = -1;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    m_pid = -1;
    m_status = done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m_status;
}

RefusingPort::RefusingPort() {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port lets the kernel pick a free one; getsockname then writes the choice back
    // into address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "cannot hold a loopback port";
        return;
    }
    m_port = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string RefusingPort::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

} // namespace support
