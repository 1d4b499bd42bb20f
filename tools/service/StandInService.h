#pragma once
// The local stand-in of the game service: answers the six launch requests from a file of replies and
// serves the pictures those replies name. Loopback only.

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <json/json.h>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

/// How a path misbehaves on purpose, so the game's handling of a bad service can be tried.
enum class FaultProfile {
    None,
    Status500,  ///< HTTP 500 with an HTML page
    NotJson,    ///< a plain-text body
    NoResult,   ///< the usual reply without "result"
    Result0,    ///< {"result":0}
    ResultText, ///< the usual reply with "result" as the string "1"
    Array,      ///< a top-level array
    WrongTypes, ///< the usual reply with every other field of another JSON type
    Silent,     ///< never answers (until the service stops)
};

/// Settings of one run of the stand-in.
struct StandInOptions {
    int port = 8080;                            ///< 0 picks a free port
    std::string repliesFile;                    ///< JSON object: path -> reply object
    std::string picturesDir;                    ///< where /pictures/NAME is read from
    std::map<std::string, FaultProfile> faults; ///< path (or "*") -> profile
};

/// The stand-in service. start() binds 127.0.0.1, run() serves until stop().
class StandInService {
public:
    /// The six paths the game asks, without a leading '/'.
    static const char* const kPaths[6];

    StandInService();
    ~StandInService();

    /// Reads a profile name ("500", "notjson", "noresult", "result0", "resulttext", "array", "wrongtypes",
    /// "silent"); false for anything else.
    static bool parseFault(const std::string& name, FaultProfile& profile);
    /// Loads the replies and binds the port; false with a message in error.
    bool start(const StandInOptions& options, std::string& error);
    /// The bound port (after start).
    int port() const { return m_port; }
    /// "http://127.0.0.1:PORT/", which replaces "{base}" in the replies.
    std::string baseUrl() const;
    /// Serves until stop() is called (from any thread).
    void run();
    /// Releases requests held by the silent profile and stops serving.
    void stop();

private:
    void answer(const std::string& path, const httplib::Request& req, httplib::Response& res);
    void servePicture(const httplib::Request& req, httplib::Response& res);
    void logRequest(const std::string& path, const httplib::Request& req);
    FaultProfile faultFor(const std::string& path) const;
    std::string replyText(const Json::Value& reply) const;
    Json::Value usualReply(const std::string& path) const;

    std::unique_ptr<httplib::Server> m_server;
    StandInOptions m_options;
    Json::Value m_replies;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
};
