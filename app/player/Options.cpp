/*
 * Turns the command line into an Options value and prepares the folder the progress is kept in.
 * parseOptions reads the arguments from left to right, checking each value as it comes, and tests
 * the combinations once all of them are known. prepareDataDir then settles on one absolute path,
 * rules out files standing in its way, creates the folder and proves it writable with a temporary
 * file. Failures come back as false with a one-line message in error. The usage and help texts
 * stand at the end and have to be kept in step with the parser by hand.
 */
#include "Options.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "ShownText.h"

namespace morvanlit {

namespace {
// Accepts a decimal number up to max and leaves out untouched on failure. A leading minus is
// refused up front because strtoull would negate the number in unsigned arithmetic, turning "-1"
// into the largest value.
bool toUnsigned(const std::string& s, uint64_t max, uint64_t& out) {
    if (s.empty() || s[0] == '-')
        return false;
    // strtoull reports overflow through errno but does not clear it on success, so an old error
    // would otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0' || v > max)
        return false;
    out = v;
    return true;
}
} // namespace

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    // Starting from the defaults means nothing from an earlier use of out survives. On failure out
    // may hold the options read so far.
    out = Options();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the word after the option and moves i onto it, so the loop's own ++i goes on to
        // the next option. For "--step 0.5 --headless" i goes from 0 to 1 here and the loop
        // resumes at 2. An empty word counts as missing.
        auto value = [&](std::string& dst) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            dst = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after the flag is set, so later mistakes and the combination checks
            // below still apply.
            out.help = true;
        } else if (a == "--script") {
            if (!value(out.script))
                return false;
        } else if (a == "--service-url") {
            if (!value(out.serviceUrl))
                return false;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir))
                return false;
        } else if (a == "--assets") {
            if (!value(out.assetsDir))
                return false;
        } else if (a == "--random-seed") {
            uint64_t n = 0;
            if (!value(v))
                return false;
            if (!toUnsigned(v, UINT64_MAX, n)) {
                error = "--random-seed takes a whole number, not " + shownText(v);
                return false;
            }
            // The optional records that a seed was given at all, so seed 0 still counts in the
            // checks below.
            out.randomSeed = n;
        } else if (a == "--random-const") {
            uint64_t n = 0;
            if (!value(v))
                return false;
            if (!toUnsigned(v, UINT32_MAX, n)) {
                error = "--random-const takes a whole number, not " + shownText(v);
                return false;
            }
            out.randomConst = static_cast<uint32_t>(n);
        } else if (a == "--step") {
            if (!value(v))
                return false;
            char* end = nullptr;
            // The test below is written as !(s >= kMinStep) so that "nan" is refused too: every
            // ordered comparison with it is false, and s < kMinStep would let it through.
            const double s = std::strtod(v.c_str(), &end);
            // A step too fine for any frame to matter would make a run of a minute take days.
            if (!end || *end != '\0' || !(s >= kMinStep) || s > kMaxStep) {
                error = "--step takes seconds from 0.0001 to 1, not " + shownText(v);
                return false;
            }
            out.step = s;
        } else {
            error = "unknown option " + shownText(a);
            return false;
        }
    }
    if (out.randomSeed && out.randomConst) {
        error = "--random-seed and --random-const exclude each other";
        return false;
    }
    // The step is judged by its value, not by whether the option was given. Exact comparison works
    // because the default in Options is the same expression, 1.0 / 60.0.
    if (!out.headless && (!out.script.empty() || out.randomSeed || out.randomConst || out.step != 1.0 / 60.0)) {
        error = "--script, --random-seed, --random-const and --step need --headless";
        return false;
    }
    if (out.headless && out.script.empty()) {
        error = "--headless needs --script FILE (or - for standard input)";
        return false;
    }
    return true;
}

// A variable that is set but empty counts as unset. With neither variable usable the folder lies
// below the current directory, as "./.local/share/morvanlit/".
std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg)
        return std::string(xdg) + "/morvanlit/";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/morvanlit/";
}

bool prepareDataDir(const std::string& requested, std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Resolved here, once: the engine looks relative picture paths up among the game's resources, so a relative
    // folder would lose every picture downloaded into it.
    fs::path path = fs::absolute(requested.empty() ? defaultDataDir() : requested, ec).lexically_normal();
    // The root "/" also has an empty filename, but its parent is itself, so it stays as it is.
    if (path.has_parent_path() && path.filename().empty())
        path = path.parent_path(); // "save/" names "save"
    // Messages repeat the folder as the user wrote it, and show the resolved path when the default
    // was taken.
    const std::string shown = requested.empty() ? path.string() : requested;
    // This ec still comes from fs::absolute; it has to be read before the calls below overwrite
    // it.
    if (ec) {
        error = "the data folder " + shown + " cannot be used: " + ec.message();
        return false;
    }
    if (fs::exists(path, ec) && !fs::is_directory(path, ec)) {
        error = "the data folder " + shown + " is a file, not a folder";
        return false;
    }
    // Walks up from the parent to just below the root: for /a/b/save it looks at /a/b, then /a.
    // Missing ancestors are fine, since they are created below; an ancestor that is a file gets a
    // message naming it.
    for (fs::path above = path.parent_path(); !above.empty() && above != above.root_path();
         above = above.parent_path()) {
        if (fs::exists(above, ec) && !fs::is_directory(above, ec)) {
            error = "the data folder " + shown + " lies below the file " + above.string();
            return false;
        }
    }
    // create_directories also returns false when the folder already exists, so ec decides whether
    // that was a failure.
    if (!fs::create_directories(path, ec) && ec) {
        error = "the data folder " + shown + " cannot be made: " + ec.message();
        return false;
    }
    // Writing is what matters (a read-only mount passes the permission bits), so a file is made and removed.
    std::string probe = (path / ".morvanlit-write-XXXXXX").string();
    // mkstemp replaces the X's in probe itself, which is why it needs a writable buffer and why
    // probe names the real file when it is unlinked. It creates a new file, so nothing already in
    // the folder is overwritten.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = "the data folder " + shown + " cannot be written: " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    // dir is set only after every check has passed; the closing slash lets a file name be appended
    // directly.
    dir = path.string();
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return true;
}

const char* usageText() {
    return "usage: morvanlit [--service-url URL] [--data-dir DIR] [--assets DIR]\n"
           "       morvanlit --headless --script FILE|- [--service-url URL] [--data-dir DIR] [--assets DIR]\n"
           "                 [--random-seed N | --random-const N] [--step SECONDS]\n";
}

// Built at each call because it includes defaultDataDir(), so it shows the folder this user's
// environment gives.
std::string helpText() {
    return std::string(usageText()) +
           "\n"
           "The story game in a window, or with --headless played from a script on a virtual clock.\n"
           "\n"
           "  --service-url URL  the game service, a plain http URL ending in /; also MORVANLIT_SERVICE_URL;\n"
           "                     default http://127.0.0.1:8080/\n"
           "  --data-dir DIR     where the progress is saved (userdefault.sqlite) and downloaded pictures kept,\n"
           "                     made when missing; default $XDG_DATA_HOME/morvanlit/, here " +
           defaultDataDir() +
           "\n"
           "  --assets DIR       the game's Resources/ folder; default the build's\n"
           "  --headless         no window: play the script and print what happens, one line an event, on\n"
           "                     standard output\n"
           "  --script FILE|-    the script (- reads standard input); its commands are in app/README.md\n"
           "  --random-seed N    every random draw reproducible from the whole number N\n"
           "  --random-const N   every random draw is N, clamped to its range\n"
           "  --step SECONDS     the virtual clock's step, from 0.0001 to 1; default 1/60\n"
           "  -h, --help         this text\n"
           "\n"
           "In the window the left mouse button is the finger (click, or hold and drag), Escape is the back key and\n"
           "so is Backspace outside a text field, and the arrow keys tilt the phone while held; in an alert Enter\n"
           "is OK and Escape cancel. Closing the window ends the game; progress is saved as it is made.\n"
           "\n"
           "Exit status: 0 when the game ended or the script ran to its end, 1 when a script step failed or the\n"
           "game could not start, 2 for bad options, a bad script or a data folder that cannot be used; SIGINT and\n"
           "SIGTERM end a headless run at once, as the signal.\n";
}

} // namespace morvanlit
