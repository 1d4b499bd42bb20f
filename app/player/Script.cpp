/*
 * Reads a script, one command a line, into a list of ScriptCommand, refusing anything malformed
 * before the game plays a step. loadScript picks the source and checks that it can be read;
 * parseScript strips the comment from each line, splits it into words and lets the first word
 * choose how the rest is checked. Numbers pass through toNumber and a range test, while free text
 * is cut from the line itself so its inner spacing survives. The first bad line stops the parsing
 * with its number, the rule it broke and the line's text.
 */
#include "Script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ShownText.h"

namespace morvanlit {

namespace {

// The same white space the split into words knows, so a line of only a form feed or vertical tab is blank
// rather than a command without a word.
const char* const kSpace = " \t\r\v\f\n";

// Text of nothing but white space gives an empty string. For "  tap 1 " b is 2 and e is 6, so five
// characters remain: "tap 1".
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(kSpace);
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(kSpace);
    return s.substr(b, e - b + 1);
}

// A comment starts at a '#' that begins a word, so "#" inside typed text such as "a#b" stays text.
std::string stripComment(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t'))
            return s.substr(0, i);
    }
    return s;
}

// Only finite numbers count: "inf" and "nan" read as numbers would make a wait that never ends.
bool toNumber(const std::string& word, double& out) {
    // The whole word has to be a number: "5s" fails because end stops at the s, and "1e999"
    // because strtod sets errno. out is written even when the answer is false, so callers must not
    // rely on its old value after a refusal.
    if (word.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

// A stream prints 1440 as "1440", where std::to_string would give "1440.000000" in the error
// messages.
std::string numberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// "from -720 to 1440"
std::string rangeText(double low, double high) {
    return "from " + numberText(low) + " to " + numberText(high);
}

// Zero is refused here, although the plain wait command accepts it.
bool isLimit(double seconds) {
    return seconds > 0 && seconds <= kMaxScriptSeconds;
}

// What a limit that isLimit refuses is told.
std::string limitRule() {
    return "the time limit takes seconds above 0 up to " + numberText(kMaxScriptSeconds);
}

// The scenes named in an error, shortened when there are many: "IntroScene, MainScene, GameScene1 ... GameScene18".
std::string sceneList(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        // Exactly four names are listed in full. From five on, the first three and the last are
        // shown: A to E gives "A, B, C ... E".
        if (names.size() > 4 && i == 3) {
            out += " ... " + names.back();
            break;
        }
        out += (i ? ", " : "") + names[i];
    }
    return out;
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// The text after the command word, with an optional trailing number taken off as a time limit.
// A text in double quotes is taken as it stands (so a text that ends in a number can be quoted).
// A trailing number that is plainly a limit but too long to wait for is refused rather than read as text.
bool textWithLimit(const std::string& rest, std::string& text, double& seconds, std::string& why) {
    std::string r = trim(rest);
    if (!r.empty() && r.front() == '"') {
        // The search starts at 1 to skip the opening quote. There is no escape, so the next quote
        // closes the text.
        const auto close = r.find('"', 1);
        if (close == std::string::npos) {
            why = "the quoted text has no closing quote";
            return false;
        }
        text = r.substr(1, close - 1);
        const std::string tail = trim(r.substr(close + 1));
        // With nothing after the quote, seconds keeps the default the caller put there.
        if (tail.empty())
            return true;
        if (toNumber(tail, seconds) && isLimit(seconds))
            return true;
        why = limitRule();
        return false;
    }
    // The last word is the candidate for a limit: "door open 5" gives the text "door open" and 5
    // seconds. A single word has no space before it, so "5" alone stays text.
    const auto space = r.find_last_of(" \t");
    // A separate variable, because toNumber also writes to it when the word is no number, and that
    // would wipe out the default in seconds. Zero and negative numbers are not taken as limits, so
    // "score 0" stays text as a whole.
    double limit = 0;
    if (space != std::string::npos && toNumber(r.substr(space + 1), limit) && limit > 0) {
        if (limit > kMaxScriptSeconds) {
            why = limitRule();
            return false;
        }
        seconds = limit;
        text = trim(r.substr(0, space));
    } else {
        text = r;
    }
    // Set before the result is known; the caller reads why only after a false.
    why = "until trace takes TEXT [S]";
    return !text.empty();
}

} // namespace

// Replaces what out held. After a failure out still contains the commands before the bad line, so
// the result must be checked before it is used.
bool parseScript(std::istream& in, std::vector<ScriptCommand>& out, std::string& error,
                 const std::vector<std::string>& sceneNames) {
    using Kind = ScriptCommand::Kind;
    std::string raw;
    int lineNo = 0;
    out.clear();
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the numbers in messages match the
        // file as an editor shows it.
        ++lineNo;
        const std::string line = trim(stripComment(raw));
        if (line.empty())
            continue;
        // A line that is not empty has at least one word, because trim and the stream split at the
        // same white space; w[0] relies on this.
        const auto w = words(line);
        const std::string& verb = w[0];
        // Cut from the line rather than joined from the words, so repeated spaces inside a text
        // are kept.
        const std::string rest = trim(line.substr(verb.size()));
        ScriptCommand c;
        c.line = lineNo;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why + ": " + shownText(line);
            return false;
        };
        // n numbers after the verb, each within its range.
        auto numbers = [&](size_t n, double* dst[], const double low[], const double high[]) {
            // The count must match exactly, so a surplus word is an error rather than ignored.
            if (w.size() != n + 1)
                return false;
            for (size_t i = 0; i < n; ++i)
                if (!toNumber(w[i + 1], *dst[i]) || *dst[i] < low[i] || *dst[i] > high[i])
                    return false;
            return true;
        };
        if (verb == "wait") {
            c.kind = Kind::Wait;
            double* d[] = {&c.seconds};
            // A wait of 0 is allowed; the player then runs no frame for it.
            const double low[] = {0}, high[] = {kMaxScriptSeconds};
            if (!numbers(1, d, low, high))
                return fail("wait takes seconds " + rangeText(0, kMaxScriptSeconds));
        } else if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            c.kind = verb == "tap" ? Kind::Tap : verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
            double* d[] = {&c.x, &c.y};
            const double low[] = {kMinScriptX, kMinScriptY}, high[] = {kMaxScriptX, kMaxScriptY};
            if (!numbers(2, d, low, high))
                return fail(verb + " takes X " + rangeText(kMinScriptX, kMaxScriptX) + " and Y " +
                            rangeText(kMinScriptY, kMaxScriptY));
        } else if (verb == "cancel" || verb == "enter" || verb == "read" || verb == "quit") {
            if (w.size() != 1)
                return fail(verb + " takes nothing");
            c.kind = verb == "cancel"  ? Kind::Cancel
                     : verb == "enter" ? Kind::Enter
                     : verb == "read"  ? Kind::Read
                                       : Kind::Quit;
        } else if (verb == "tapimage") {
            c.kind = Kind::TapImage;
            if (w.size() < 2 || w.size() > 3)
                return fail("tapimage takes PATH [N]");
            // The path is a single word, so it cannot contain spaces.
            c.text = w[1];
            if (w.size() == 3) {
                double n = 0;
                // The range is checked before the cast to int, which keeps the conversion defined,
                // and the floor test refuses fractions: 2.5 fails, while "2.0" passes as 2.
                if (!toNumber(w[2], n) || n < 1 || n > kMaxImageIndex || n != std::floor(n))
                    return fail("N is a whole number " + rangeText(1, kMaxImageIndex));
                c.index = static_cast<int>(n);
            }
        } else if (verb == "taplabel" || verb == "type") {
            c.kind = verb == "taplabel" ? Kind::TapLabel : Kind::Type;
            c.text = rest;
            // Empty text would match any label as a prefix, so it is refused here; type accepts
            // it.
            if (c.kind == Kind::TapLabel && c.text.empty())
                return fail("taplabel takes a text");
        } else if (verb == "key") {
            if (w.size() != 2 || w[1] != "back")
                return fail("the only key is back");
            c.kind = Kind::KeyBack;
        } else if (verb == "tilt") {
            c.kind = Kind::Tilt;
            double* d[] = {&c.x, &c.y, &c.z};
            const double low[] = {-kMaxTiltG, -kMaxTiltG, -kMaxTiltG}, high[] = {kMaxTiltG, kMaxTiltG, kMaxTiltG};
            if (!numbers(3, d, low, high))
                return fail("tilt takes X Y Z in g, each " + rangeText(-kMaxTiltG, kMaxTiltG));
        } else if (verb == "until") {
            if (w.size() < 3)
                return fail("until takes scene NAME [S] or trace TEXT [S]");
            // The default is set first, and an explicit limit replaces it below.
            c.seconds = kDefaultUntilSeconds;
            // rest begins with w[1], so skipping that many characters leaves the text: "trace a  b
            // 5" becomes "a  b 5", inner spaces included.
            const std::string what = trim(rest.substr(w[1].size()));
            if (w[1] == "scene") {
                c.kind = Kind::UntilScene;
                if (w.size() > 4)
                    return fail("until scene takes NAME [S]");
                c.text = w[2];
                // An empty sceneNames turns this check off and any name is accepted. Otherwise a
                // misspelt scene is reported now instead of after the whole time limit.
                if (!sceneNames.empty() && std::find(sceneNames.begin(), sceneNames.end(), c.text) == sceneNames.end())
                    return fail("no scene is called " + shownText(c.text, 40) + " (the scenes are " +
                                sceneList(sceneNames) + ")");
                if (w.size() == 4 && (!toNumber(w[3], c.seconds) || !isLimit(c.seconds)))
                    return fail(limitRule());
            } else if (w[1] == "trace") {
                c.kind = Kind::UntilTrace;
                std::string why;
                if (!textWithLimit(what, c.text, c.seconds, why))
                    return fail(why);
            } else {
                return fail("until takes scene or trace");
            }
        } else if (verb == "alert") {
            if (w.size() != 2 || (w[1] != "done" && w[1] != "cancel"))
                return fail("alert takes done or cancel");
            c.kind = w[1] == "done" ? Kind::AlertDone : Kind::AlertCancel;
        } else if (verb == "host") {
            if (w.size() != 2 || w[1] != "start")
                return fail("the only host command is start");
            c.kind = Kind::HostStart;
        } else if (verb == "shot") {
            if (w.size() != 2)
                return fail("shot takes FILE.png");
            c.kind = Kind::Shot;
            c.text = w[1];
        } else {
            return fail("unknown command");
        }
        // Reached after every check for the line has passed, so out holds complete commands.
        out.push_back(std::move(c));
    }
    // A script without commands is valid and leaves out empty.
    return true;
}

bool loadScript(const std::string& path, std::istream& standardInput, std::vector<ScriptCommand>& out,
                std::string& error, const std::vector<std::string>& sceneNames) {
    if (path == "-")
        return parseScript(standardInput, out, error, sceneNames);
    // A folder opens as a file here and reads as an empty one, which would play nothing and pass.
    std::error_code ec;
    // With ec, a missing path gives false instead of throwing and is then reported by the failed
    // open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "the script " + shownText(path) + " is a folder, not a file";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the script " + shownText(path);
        return false;
    }
    if (!parseScript(in, out, error, sceneNames))
        return false;
    // getline stops in the same way at the end of the file and at a read error; bad() tells them
    // apart, so a script cut short is not played as if it were whole.
    if (in.bad()) {
        error = "cannot read the script " + shownText(path) + " to its end";
        return false;
    }
    return true;
}

} // namespace morvanlit
