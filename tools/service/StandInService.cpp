#include "StandInService.h"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "toolkit/TQBase64.h"

const char* const StandInService::kPaths[6] = {
    "Apps/AppsNum.jsp", "Apps/Apps.jsp",       "Game/Morvanlit/Info.jsp",
    "Start/Start.jsp",  "AppsADS/AppsADS.jsp", "AppsADS/AppsADSDialog.jsp",
};

namespace {

// A silent path holds its request at most this long, so a forgotten client can't pin a worker forever.
constexpr auto kSilentHold = std::chrono::seconds(60);

bool sendsEncodedName(const std::string& path) {
    return path != "Start/Start.jsp";
}

// The game sends form values raw: split on '&', then on the first '='; no '+' to space, no %-decoding.
std::map<std::string, std::string> splitRawForm(const std::string& body) {
    std::map<std::string, std::string> fields;
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        const std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            if (eq == std::string::npos)
                fields[pair] = "";
            else
                fields[pair.substr(0, eq)] = pair.substr(eq + 1);
        }
        start = end + 1;
    }
    return fields;
}

std::string decodeName(const std::string& symbols) {
    std::vector<unsigned char> out(symbols.size() + 3);
    const unsigned int n = TQBase64::getInstance()->Base64Decode(reinterpret_cast<const unsigned char*>(symbols.data()),
                                                                 static_cast<unsigned int>(symbols.size()), out.data());
    return std::string(out.begin(), out.begin() + n);
}

// Every field but "result" turned into another JSON type: strings into numbers, numbers and booleans into
// strings, lists into objects and objects into lists.
Json::Value retype(const Json::Value& reply) {
    if (!reply.isObject())
        return reply;
    Json::Value out(Json::objectValue);
    for (const std::string& key : reply.getMemberNames()) {
        const Json::Value& v = reply[key];
        if (key == "result") {
            out[key] = v;
        } else if (v.isString()) {
            out[key] = 7;
        } else if (v.isBool() || v.isNumeric()) {
            out[key] = v.asString();
        } else if (v.isArray()) {
            Json::Value object(Json::objectValue);
            for (Json::ArrayIndex i = 0; i < v.size(); ++i)
                object[std::to_string(i)] = v[i];
            out[key] = object;
        } else if (v.isObject()) {
            Json::Value list(Json::arrayValue);
            list.append(v);
            out[key] = list;
        } else {
            out[key] = v;
        }
    }
    return out;
}

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name[0] == '.')
        return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}

std::string contentTypeOf(const std::string& name) {
    auto endsWith = [&](const char* ext) {
        const std::string e(ext);
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    if (endsWith(".png"))
        return "image/png";
    if (endsWith(".jpg") || endsWith(".jpeg"))
        return "image/jpeg";
    return "application/octet-stream";
}

} // namespace

StandInService::StandInService() : m_server(std::make_unique<httplib::Server>()) {}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the full
// type to delete it.
StandInService::~StandInService() = default;

bool StandInService::parseFault(const std::string& name, FaultProfile& profile) {
    static const std::map<std::string, FaultProfile> names = {
        {"500", FaultProfile::Status500},         {"notjson", FaultProfile::NotJson},
        {"noresult", FaultProfile::NoResult},     {"result0", FaultProfile::Result0},
        {"resulttext", FaultProfile::ResultText}, {"array", FaultProfile::Array},
        {"wrongtypes", FaultProfile::WrongTypes}, {"silent", FaultProfile::Silent},
    };
    const auto it = names.find(name);
    if (it == names.end())
        return false;
    profile = it->second;
    return true;
}

bool StandInService::start(const StandInOptions& options, std::string& error) {
    m_options = options;
    TQBase64::getInstance(); // made once here, before the request threads share it
    std::ifstream file(options.repliesFile, std::ios::binary);
    if (!file) {
        error = "cannot read the replies file " + options.repliesFile;
        return false;
    }
    Json::CharReaderBuilder builder;
    std::string parseErrors;
    if (!Json::parseFromStream(builder, file, &m_replies, &parseErrors)) {
        error = "the replies file " + options.repliesFile + " is not JSON: " + parseErrors;
        return false;
    }
    if (!m_replies.isObject()) {
        error = "the replies file " + options.repliesFile + " must hold an object of path -> reply";
        return false;
    }
    // A missing folder would only show as a 404 for every picture, which looks like a fault of the game.
    std::error_code ec;
    if (!std::filesystem::is_directory(options.picturesDir, ec)) {
        error = "the pictures folder " + options.picturesDir + " is not a folder";
        return false;
    }

    for (const char* path : kPaths) {
        // Routes are patterns: the dots are escaped so only the exact path is answered.
        const std::string p = path;
        std::string pattern = "/";
        for (char c : p) {
            if (c == '.')
                pattern += '\\';
            pattern += c;
        }
        m_server->Post(pattern,
                       [this, p](const httplib::Request& req, httplib::Response& res) { answer(p, req, res); });
    }
    m_server->Get(R"(/pictures/([^/]+))",
                  [this](const httplib::Request& req, httplib::Response& res) { servePicture(req, res); });

    // Loopback only: the stand-in is never reachable from another machine. A port in use must refuse us: with
    // the library's port reuse, a second stand-in would listen beside the first and the two would split the
    // requests. Plain address reuse stays, so a restart need not wait out the closed connections of the last run.
    m_server->set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    if (options.port == 0) {
        m_port = m_server->bind_to_any_port("127.0.0.1");
        if (m_port <= 0) {
            error = "cannot bind a free port on 127.0.0.1";
            return false;
        }
    } else {
        if (!m_server->bind_to_port("127.0.0.1", options.port)) {
            error = "cannot bind 127.0.0.1:" + std::to_string(options.port) + " (in use?)";
            return false;
        }
        m_port = options.port;
    }
    return true;
}

std::string StandInService::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

void StandInService::run() {
    m_server->listen_after_bind();
}

void StandInService::stop() {
    {
        // Setting the flag under the lock keeps a silent request from missing the wake-up between
        // testing the flag and going to sleep.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    // Must come before the server stops: it waits for its workers, and a held request would keep
    // one busy for up to 60 seconds.
    m_stopped.notify_all();
    // A stop that comes before the server runs would be lost and run() would never return: give run() a moment.
    for (int i = 0; i < 2000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Reached at once when the server is running, otherwise after 2000 waits of a millisecond,
    // about two seconds.
    m_server->stop();
}

FaultProfile StandInService::faultFor(const std::string& path) const {
    auto it = m_options.faults.find(path);
    if (it == m_options.faults.end())
        it = m_options.faults.find("*");
    return it == m_options.faults.end() ? FaultProfile::None : it->second;
}

Json::Value StandInService::usualReply(const std::string& path) const {
    const Json::Value* reply = m_replies.find(path.data(), path.data() + path.size());
    if (reply)
        return *reply;
    Json::Value minimal(Json::objectValue);
    minimal["result"] = 1; // enough for a launch: every key the game reads has a default
    return minimal;
}

std::string StandInService::replyText(const Json::Value& reply) const {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    std::string text = Json::writeString(writer, reply);
    // Picture URLs point back here, whatever port we got.
    const std::string placeholder = "{base}";
    const std::string base = baseUrl();
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + base.size()))
        text.replace(at, placeholder.size(), base);
    return text;
}

void StandInService::logRequest(const std::string& path, const httplib::Request& req) {
    Json::Value line(Json::objectValue);
    line["method"] = req.method;
    line["path"] = req.path.size() > 1 ? req.path.substr(1) : path; // what was asked, without the leading '/'
    line["contentType"] = req.get_header_value("Content-Type");
    line["body"] = req.body;
    const auto fields = splitRawForm(req.body);
    const auto name = fields.find("PackageName");
    if (name != fields.end()) {
        line["packageRaw"] = name->second;
        line["package"] = sendsEncodedName(path) ? decodeName(name->second) : name->second;
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    const std::string text = Json::writeString(writer, line);
    std::lock_guard<std::mutex> lock(m_mutex);
    std::fprintf(stdout, "%s\n", text.c_str());
    std::fflush(stdout);
}

void StandInService::answer(const std::string& path, const httplib::Request& req, httplib::Response& res) {
    logRequest(path, req);
    const char* json = "application/json; charset=utf-8";
    switch (faultFor(path)) {
    case FaultProfile::None:
        res.set_content(replyText(usualReply(path)), json);
        return;
    case FaultProfile::Status500:
        res.status = 500;
        res.set_content("<html><head><title>500</title></head><body><h1>Internal Server Error</h1></body></html>",
                        "text/html; charset=utf-8");
        return;
    case FaultProfile::NotJson:
        res.set_content("hello", "text/plain; charset=utf-8");
        return;
    case FaultProfile::NoResult: {
        Json::Value reply = usualReply(path);
        if (reply.isObject())
            reply.removeMember("result");
        res.set_content(replyText(reply), json);
        return;
    }
    case FaultProfile::Result0:
        res.set_content(R"({"result":0})", json);
        return;
    case FaultProfile::ResultText: {
        Json::Value reply = usualReply(path);
        if (reply.isObject())
            reply["result"] = "1";
        res.set_content(replyText(reply), json);
        return;
    }
    case FaultProfile::Array:
        res.set_content("[1]", json);
        return;
    case FaultProfile::WrongTypes:
        res.set_content(replyText(retype(usualReply(path))), json);
        return;
    case FaultProfile::Silent: {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_stopped.wait_for(lock, kSilentHold, [this] { return m_stopping; });
        res.status = 503;
        return;
    }
    }
}

void StandInService::servePicture(const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches.size() > 1 ? std::string(req.matches[1]) : std::string();
    if (!isPlainFileName(name)) {
        res.status = 404;
        return;
    }
    std::ifstream file(m_options.picturesDir + "/" + name, std::ios::binary);
    // A missing picture gets the same 404 as a refused name.
    if (!file) {
        res.status = 404;
        return;
    }
    std::ostringstream bytes;
    // Reads the whole file into memory. An empty file gives an empty body.
    bytes << file.rdbuf();
    res.set_content(bytes.str(), contentTypeOf(name));
}
