// morvanlit-service: the local stand-in of the game service.
//
//   morvanlit-service [--port N] [--replies FILE] [--pictures DIR] [--fault PATH=PROFILE]...
//
// Prints its base URL on the first line of standard output, then one JSON line per request it answers
// (path, content type, raw body and the package name it decoded). Stops cleanly on SIGTERM or SIGINT.

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "StandInService.h"

namespace {

void usage(FILE* to) {
    // The two %s take the default replies file and pictures directory, in that order.
    std::fprintf(to,
                 "usage: morvanlit-service [--port N] [--replies FILE] [--pictures DIR] [--fault PATH=PROFILE]...\n"
                 "  --port N             port on 127.0.0.1 (default 8080; 0 picks a free one)\n"
                 "  --replies FILE       JSON object of path -> reply (default %s)\n"
                 "  --pictures DIR       where /pictures/NAME is served from (default %s)\n"
                 "  --fault PATH=PROFILE make PATH (or * for all six) misbehave; PROFILE is one of\n"
                 "                       500 notjson noresult result0 resulttext array wrongtypes silent\n"
                 "In the replies, {base} stands for this service's own base URL.\n",
                 MORVANLIT_SERVICE_REPLIES, MORVANLIT_SERVICE_PICTURES);
}

bool parsePort(const std::string& text, int& port) {
    if (text.empty() || text.size() > 5)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    port = std::atoi(text.c_str());
    return port <= 65535;
}

bool parseArgs(int argc, char** argv, StandInOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--port") {
            if (!value(v))
                return false;
            if (!parsePort(v, options.port)) {
                error = "--port: \"" + v + "\" is not a port number";
                return false;
            }
        } else if (arg == "--replies") {
            if (!value(options.repliesFile))
                return false;
        } else if (arg == "--pictures") {
            if (!value(options.picturesDir))
                return false;
        } else if (arg == "--fault") {
            if (!value(v))
                return false;
            const size_t eq = v.rfind('=');
            FaultProfile profile;
            if (eq == std::string::npos || eq == 0 || !StandInService::parseFault(v.substr(eq + 1), profile)) {
                error = "--fault: \"" + v + "\" is not PATH=PROFILE with a known profile";
                return false;
            }
            std::string path = v.substr(0, eq);
            if (path[0] == '/')
                path.erase(0, 1);
            bool known = path == "*";
            for (const char* p : StandInService::kPaths)
                known = known || path == p;
            if (!known) {
                error = "--fault: \"" + path + "\" is none of the six request paths (or *)";
                return false;
            }
            options.faults[path] = profile;
        } else if (arg == "--help" || arg == "-h") {
            usage(stdout);
            std::exit(0);
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    StandInOptions options;
    options.repliesFile = MORVANLIT_SERVICE_REPLIES;
    options.picturesDir = MORVANLIT_SERVICE_PICTURES;
    std::string error;
    if (!parseArgs(argc, argv, options, error)) {
        std::fprintf(stderr, "morvanlit-service: %s (see --help)\n", error.c_str());
        return 2;
    }

    // Signals go to one waiting thread only, so stopping never runs inside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // A client that hangs up mid-reply must not end the service.
    signal(SIGPIPE, SIG_IGN);

    StandInService service;
    if (!service.start(options, error)) {
        std::fprintf(stderr, "morvanlit-service: %s\n", error.c_str());
        return 1;
    }

    std::atomic<bool> signalled{false};
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        signalled = true;
        service.stop();
    });

    std::fprintf(stdout, "%s\n", service.baseUrl().c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "morvanlit-service: serving %s (replies %s, pictures %s)\n", service.baseUrl().c_str(),
                 options.repliesFile.c_str(), options.picturesDir.c_str());
    service.run();

    if (!signalled)
        pthread_kill(waiter.native_handle(), SIGTERM); // the server ended on its own
    waiter.join();
    return 0;
}
