/*
 * Turns the text of a scenario script into a list of checked commands. read() loads the file and
 * hands its bytes to parse(), which splits them into lines; tokenize() cuts each line into tokens,
 * and readCommand() or readExpectation() pulls typed arguments from them through a LineReader into
 * a ScriptCommand. The first mistake ends the parse, so a script with a typo on its last line
 * yields no commands at all. Object paths and component names are checked for form here, not for
 * existence.
 */
#include "app/ScenarioScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/WallClock.h"
#include "platform/storage/RegularFile.h"

namespace citygame {

namespace {

// These limits are also written out in the messages of readCommand(), so a change here needs one
// there. kMaxWait bounds the time of 'steer' too.
constexpr std::uint64_t kMaxFrames = ScenarioScript::kMaxFrames;
constexpr double kMaxWait = 86'400;
constexpr double kMaxFrameTime = 1;
// Below this a frame would not move the game's clocks.
constexpr double kMinFrameTime = 1e-6;

struct Token {
    std::string text;
    // Keeps "up" in quotes apart from the bare word: word(), choice() and the number readers
    // refuse quoted tokens.
    bool quoted = false;
};

// What a message echoes of a token: all of a short one, the start of a long one.
std::string shown(const std::string& text) {
    // Up to 80 bytes are echoed whole; of 100 bytes the first 60 are shown, then "... (100
    // bytes)". The 20 spare bytes keep the shortened form from being longer than the text.
    constexpr std::size_t kShown = 60;
    if (text.size() <= kShown + 20) return text;
    return text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string describeToken(const Token& t) {
    return t.quoted ? ScriptValue::quote(shown(t.text)) : "'" + shown(t.text) + "'";
}

// The carriage return counts as a space, so files with Windows line ends read the same: parse()
// cuts at '\n' and leaves the '\r'.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Splits one line into words, quoted texts and bracketed JSON; stops at a comment.
bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    // Returns true at the end of the line or at a comment. On a mistake it returns false with
    // error set, and tokens keeps what was read before it.
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        while (i < n && isSpace(line[i])) ++i;
        if (i >= n) return true;
        const char c = line[i];
        // A '#' opens a comment at the start of a line, or later when a space or the line end
        // follows. In "button #12 # press" the "#12" stays an object id and the rest is dropped.
        if (c == '#' && (tokens.empty() || i + 1 >= n || isSpace(line[i + 1]))) return true;
        Token token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    token.text += d;
                    continue;
                }
                // A backslash as the last character leaves the text open, so the missing quote is
                // reported.
                if (i >= n) break;
                char e = line[i++];
                switch (e) {
                    case '"':
                        token.text += '"';
                        break;
                    case '\\':
                        token.text += '\\';
                        break;
                    case 'n':
                        token.text += '\n';
                        break;
                    case 't':
                        token.text += '\t';
                        break;
                    case 'r':
                        token.text += '\r';
                        break;
                    default:
                        error = "expected an escape \\\" \\\\ \\n \\t or \\r in a quoted text, found '\\" +
                                std::string(1, e) + "'";
                        return false;
                }
            }
            if (!closed) {
                error = "expected a closing '\"' for the text " + ScriptValue::quote(shown(token.text)) +
                        ", found the end of the line";
                return false;
            }
            // Something glued to the closing quote, as in "a"b, would otherwise become a second
            // token.
            if (i < n && !isSpace(line[i])) {
                error = "expected a space after the quoted text " + ScriptValue::quote(shown(token.text)) +
                        ", found '" + std::string(1, line[i]) + "'";
                return false;
            }
        } else if (c == '[' || c == '{') {
            // JSON up to the matching bracket; brackets inside its strings do not count.
            int depth = 0;
            bool inString = false;
            std::size_t start = i;
            for (; i < n; ++i) {
                char d = line[i];
                if (inString) {
                    // The character after a backslash is skipped, so an escaped quote does not end
                    // the string. At the end of the line this can push i past n, which the min
                    // below allows for.
                    if (d == '\\') ++i;
                    else if (d == '"') inString = false;
                } else if (d == '"') {
                    inString = true;
                } else if (d == '[' || d == '{') {
                    if (++depth > ScenarioScript::kMaxJsonNesting) {
                        error = "expected a JSON value at most " + std::to_string(ScenarioScript::kMaxJsonNesting) +
                                " levels deep, found more";
                        return false;
                    }
                } else if (d == ']' || d == '}') {
                    // Depth alone decides the end, not the kind of bracket: "[1}" is cut out as
                    // one token, and value() refuses JSON that did not parse.
                    if (--depth == 0) {
                        ++i;
                        break;
                    }
                }
            }
            token.text = std::string(line.substr(start, std::min(i, n) - start));
            if (depth != 0) {
                error = "expected a closing bracket for the JSON value '" + shown(token.text) +
                        "', found the end of the line";
                return false;
            }
            if (i < n && !isSpace(line[i])) {
                error = "expected a space after the JSON value '" + shown(token.text) + "', found '" +
                        std::string(1, line[i]) + "'";
                return false;
            }
        } else {
            // A bare word runs to the next space and may hold brackets, '#' or '/', as in
            // "/Root/Child#2". A quote inside it is an error, which catches a forgotten space such
            // as text"Hi".
            std::size_t start = i;
            while (i < n && !isSpace(line[i])) {
                if (line[i] == '"') {
                    error = "expected a space before the opening '\"', found '" +
                            shown(std::string(line.substr(start, i - start))) + "\"' run together";
                    return false;
                }
                ++i;
            }
            token.text = std::string(line.substr(start, i - start));
        }
        tokens.push_back(std::move(token));
    }
}

// Accepts text that is a finite number from end to end; "1.5x", "nan" and "1e999" fail. from_chars
// ignores the locale.
bool parseDouble(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars does not take a leading plus sign, so it is stepped over.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool parseUnsigned(const std::string& text, std::uint64_t& out) {
    // from_chars takes no sign for an unsigned type, so "-1" fails instead of wrapping round, and
    // a value above 64 bits is an error.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A number, or a fraction such as 1/60.
bool parseSeconds(const std::string& text, double& out) {
    // "1/60" gives about 0.0167, and "1/2/3" fails since the part after the first slash is not a
    // number. A zero divisor is refused, and the final test catches a quotient that overflows.
    auto slash = text.find('/');
    if (slash == std::string::npos) return parseDouble(text, out);
    double a = 0, b = 0;
    if (!parseDouble(text.substr(0, slash), a) || !parseDouble(text.substr(slash + 1), b) || b == 0) return false;
    out = a / b;
    return std::isfinite(out);
}

// Seconds, or a whole span with a unit: "90", "1.5h", "-2d", "30m", "10s".
bool parseSpan(const std::string& text, double& out) {
    if (text.empty()) return false;
    double unit = 1;
    std::string number = text;
    switch (text.back()) {
        case 'd':
            unit = 86400;
            break;
        case 'h':
            unit = 3600;
            break;
        case 'm':
            unit = 60;
            break;
        case 's':
            unit = 1;
            break;
        default:
            // Zero marks a text without a unit letter; the whole text is then the number and the
            // unit becomes 1.
            unit = 0;
            break;
    }
    if (unit != 0) number.pop_back();
    else unit = 1;
    // The limit applies to the seconds, not to the written number: "115740d" is 9,999,936,000 and
    // passes, "115741d" goes over 1e10. A lone "h" leaves no number and fails.
    if (number.empty() || !parseDouble(number, out) || std::abs(out * unit) > 1e10) return false;
    // "1.5h" becomes 1.5 * 3600 = 5400, and "-2d" becomes -172800.
    out *= unit;
    return true;
}

// Tests ASCII ranges itself, so the result does not depend on the locale. A leading digit is
// accepted.
bool isIdentifier(std::string_view s) {
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Reads the arguments of one command; the first mistake stops it with "expected ..., found ...".
class LineReader {
public:
    // error must be empty at the start and outlive the reader, since a non-empty text is what
    // marks failure.
    LineReader(std::vector<Token> tokens, std::string& error) : tokens_(std::move(tokens)), error_(error) {}

    bool failed() const { return !error_.empty(); }

    // The typed readers share one pattern: take() hands over the next token or records that the
    // line ended, and a token of the wrong form goes to fail(). They return false in both cases,
    // so a caller can chain them with &&.
    bool word(std::string& out, const std::string& expected) {
        const Token* t = take(expected);
        if (!t) return false;
        if (t->quoted) return fail(expected, *t);
        out = t->text;
        return true;
    }

    // A name, bare or in quotes (names may hold spaces: "Mouse X").
    bool name(std::string& out, const std::string& expected) {
        const Token* t = take(expected);
        if (!t) return false;
        if (t->text.empty()) return fail(expected, *t);
        out = t->text;
        return true;
    }

    bool text(std::string& out, const std::string& expected) {
        const Token* t = take(expected);
        if (!t) return false;
        // A bare word where a text belongs is an error, while an empty quoted text is accepted.
        if (!t->quoted) return fail(expected, *t);
        out = t->text;
        return true;
    }

    bool path(std::string& out, const std::string& after) {
        const std::string expected = "an object path after " + after + " (/Root/Child or #id)";
        const Token* t = take(expected);
        if (!t) return false;
        const std::string& s = t->text;
        // Quotes make no difference here, so a name with a space works as "/City Hall/Door". A
        // single "/" or "#" names nothing and fails.
        bool ok = s.size() > 1 && (s[0] == '/' || s[0] == '#');
        if (ok && s[0] == '/') {
            // Every name between the slashes is there: no "//" and no trailing "/".
            ok = s.back() != '/' && s.find("//") == std::string::npos;
        }
        if (!ok) return fail(expected, *t);
        out = s;
        return true;
    }

    bool choice(bool& out, const char* yes, const char* no, const std::string& after) {
        const std::string expected = std::string(yes) + " or " + no + " after " + after;
        const Token* t = take(expected);
        if (!t) return false;
        if (t->quoted || (t->text != yes && t->text != no)) return fail(expected, *t);
        // True for the first of the two words, so "key Space down" sets the flag and "key Space
        // up" clears it.
        out = t->text == yes;
        return true;
    }

    bool number(double& out, const std::string& expected, double min, double max) {
        const Token* t = take(expected);
        if (!t) return false;
        // parseDouble has already refused nan, which would slip through both range comparisons.
        if (t->quoted || !parseDouble(t->text, out) || out < min || out > max) return fail(expected, *t);
        return true;
    }

    bool seconds(double& out, const std::string& expected, double min, double max, bool minIncluded) {
        const Token* t = take(expected);
        if (!t) return false;
        // minIncluded is false for 'steer', which needs more than 0 seconds, while 'wait 0' is
        // allowed.
        if (t->quoted || !parseSeconds(t->text, out) || out > max || out < min || (!minIncluded && out == min))
            return fail(expected, *t);
        return true;
    }

    bool whole(std::uint64_t& out, const std::string& expected, std::uint64_t min, std::uint64_t max) {
        const Token* t = take(expected);
        if (!t) return false;
        if (t->quoted || !parseUnsigned(t->text, out) || out < min || out > max) return fail(expected, *t);
        return true;
    }

    bool vector(engine::Vec3& out, const std::string& after) {
        double xyz[3];
        const char* axes[3] = {"X", "Y", "Z"};
        for (int i = 0; i < 3; ++i) {
            std::string expected = std::string("the ") + axes[i] + " of X Y Z after " + after + " (a number)";
            // The range keeps each value well inside what a float can hold, as it is narrowed
            // below.
            if (!number(xyz[i], expected, -1e30, 1e30)) return false;
        }
        out = engine::Vec3(float(xyz[0]), float(xyz[1]), float(xyz[2]));
        return true;
    }

    bool member(std::string& component, std::string& member, const std::string& expected) {
        const Token* t = take(expected);
        if (!t) return false;
        // Splits at the first dot. In "Body.size.x" the second part would be "size.x", which is no
        // identifier, so the token is refused.
        auto dot = t->text.find('.');
        if (t->quoted || dot == std::string::npos || !isIdentifier(std::string_view(t->text).substr(0, dot)) ||
            !isIdentifier(std::string_view(t->text).substr(dot + 1)))
            return fail(expected, *t);
        component = t->text.substr(0, dot);
        member = t->text.substr(dot + 1);
        return true;
    }

    bool value(ScriptValue& out, const std::string& expected) {
        const Token* t = take(expected);
        if (!t) return false;
        out = ScriptValue::fromToken(t->text, t->quoted);
        // A discarded value is how the JSON library marks text it could not parse.
        if (out.kind == ScriptValue::Kind::Json && out.json.is_discarded())
            return fail("valid JSON in " + expected, *t);
        return true;
    }

    bool settingsValue(ScriptValue& out, const std::string& expected) {
        const Token* t = take(expected);
        if (!t) return false;
        out = ScriptValue::fromToken(t->text, t->quoted);
        using K = ScriptValue::Kind;
        // Texts are quoted: a bare word (nan, inf, a typo) is no value of the store.
        if (out.kind != K::Text && out.kind != K::Integer && out.kind != K::Number) return fail(expected, *t);
        // An integer token may hold more than 32 bits, so 3000000000 is refused here rather than
        // cut.
        if (out.kind == K::Integer && (out.integer < INT32_MIN || out.integer > INT32_MAX))
            return fail(expected + " (whole numbers fit in 32 bits)", *t);
        return true;
    }

    bool more() const { return pos_ < tokens_.size(); }

    bool end() {
        // Leftover tokens are a mistake: "quit now" fails at 'now'.
        if (pos_ < tokens_.size()) return fail("the end of the line", tokens_[pos_]);
        return true;
    }

    bool fail(const std::string& expected, const Token& found) { return fail(expected, describeToken(found)); }
    bool fail(const std::string& expected, const std::string& found) {
        // The first message stays, so a later failure on the same line cannot replace the cause.
        if (error_.empty()) error_ = "expected " + expected + ", found " + found;
        return false;
    }

private:
    // After a failure no token is handed out and pos_ stays put, so the remaining reads of the
    // line do nothing. The pointer stays valid because tokens_ does not change after construction.
    const Token* take(const std::string& expected) {
        if (!error_.empty()) return nullptr;
        if (pos_ >= tokens_.size()) {
            fail(expected, "the end of the line");
            return nullptr;
        }
        return &tokens_[pos_++];
    }

    std::vector<Token> tokens_;
    std::size_t pos_ = 1;  // token 0 is the command
    std::string& error_;
};

// Used in messages alone: a new command needs a branch in readCommand() as well as its name here.
const char* const kCommands =
    "load, start, dt, frames, wait, key, tap, axis, button, toggle, slider, type, move, turn, velocity, show, "
    "hide, set, call, pref, seed, focus, quit, relaunch, clock, steer or expect";
const char* const kExpectations =
    "text, active, exists, gone, pref, field, scene, timescale, log, event, sound, ad or no";

const std::string kValue = "(a number, true, false, a quoted text, a word, an object path or JSON)";
const std::string kSettingsValue = "(a whole number, a number or a text)";

bool readExpectation(LineReader& r, ScriptCommand& cmd) {
    const std::string expected = std::string("an expectation after 'expect' (") + kExpectations + ")";
    std::string kind;
    if (!r.word(kind, expected)) return false;
    if (kind == "no") {
        // After 'no' the kind is read again and limited to the four kinds of entry; "expect no
        // log" then goes through the same branch as "expect log", with negated set.
        cmd.negated = true;
        const std::string what = "log, event, sound or ad after 'expect no'";
        if (!r.word(kind, what)) return false;
        if (kind != "log" && kind != "event" && kind != "sound" && kind != "ad") return r.fail(what, "'" + kind + "'");
    }
    using V = ScriptVerb;
    const std::string after = "'expect " + kind + "'";
    if (kind == "text") {
        cmd.verb = V::ExpectText;
        // The && stops at the first failure, and the second message is built after the path is
        // read, so it can name cmd.target. The result is dropped since the reader remembers a
        // failure.
        r.path(cmd.target, after) && r.text(cmd.text, "the quoted text expected on " + cmd.target);
    } else if (kind == "active") {
        cmd.verb = V::ExpectActive;
        r.path(cmd.target, after) && r.choice(cmd.flag, "true", "false", "the path");
    } else if (kind == "exists" || kind == "gone") {
        cmd.verb = kind == "exists" ? V::ExpectExists : V::ExpectGone;
        r.path(cmd.target, after);
    } else if (kind == "pref") {
        cmd.verb = V::ExpectPref;
        r.name(cmd.target, "a settings key after " + after) &&
            r.settingsValue(cmd.value, "the value expected for " + cmd.target + " " + kSettingsValue);
    } else if (kind == "field") {
        cmd.verb = V::ExpectField;
        r.path(cmd.target, after) && r.member(cmd.component, cmd.member, "Component.field after the path") &&
            r.value(cmd.value, "the value expected " + kValue);
    } else if (kind == "scene") {
        cmd.verb = V::ExpectScene;
        r.whole(cmd.integer, "a build index after " + after + " (0, 1, 2...)", 0, INT32_MAX);
    } else if (kind == "timescale") {
        cmd.verb = V::ExpectTimescale;
        r.number(cmd.number, "a time scale after " + after + " (a number from 0)", 0, 1e9);
    } else if (kind == "log" || kind == "event") {
        cmd.verb = kind == "log" ? V::ExpectLog : V::ExpectEvent;
        r.text(cmd.text, std::string("the quoted ") + (kind == "log" ? "log line" : "event text") + " after " + after);
    } else if (kind == "ad") {
        cmd.verb = V::ExpectAd;
        r.text(cmd.text, "the quoted ads log line after " + after);
    } else if (kind == "sound") {
        cmd.verb = V::ExpectSound;
        r.name(cmd.target, "a sound kind or clip name after " + after);
    } else {
        return r.fail(expected, "'" + kind + "'");
    }
    // Picks up a failure from the branches above and refuses anything left on the line.
    return !r.failed() && r.end();
}

bool readCommand(const std::vector<Token>& tokens, ScriptCommand& cmd, std::string& error) {
    // The reader gets its own copy of the tokens, so head stays valid. tokens must not be empty;
    // parse() skips lines without any.
    LineReader r(tokens, error);
    const Token& head = tokens[0];
    if (head.quoted) return r.fail(std::string("a command (") + kCommands + ")", head);
    const std::string& verb = head.text;
    const std::string after = "'" + verb + "'";
    using V = ScriptVerb;
    if (verb == "expect") return readExpectation(r, cmd);
    if (verb == "load") {
        cmd.verb = V::Load;
        r.name(cmd.target, "a scene file after 'load'");
    } else if (verb == "start") {
        cmd.verb = V::Start;
        r.whole(cmd.integer, "a build index after 'start' (0, 1, 2...)", 0, INT32_MAX);
    } else if (verb == "dt") {
        cmd.verb = V::Dt;
        r.seconds(cmd.number, "a frame time in seconds after 'dt' (from 0.000001 to 1, like 0.02 or 1/60)",
                  kMinFrameTime, kMaxFrameTime, true);
    } else if (verb == "frames") {
        cmd.verb = V::Frames;
        r.whole(cmd.integer, "a number of frames after 'frames' (a whole number from 1 to 10000000)", 1, kMaxFrames);
    } else if (verb == "wait") {
        cmd.verb = V::Wait;
        r.seconds(cmd.number, "a time in seconds after 'wait' (from 0 to 86400)", 0, kMaxWait, true);
    } else if (verb == "key") {
        cmd.verb = V::Key;
        r.name(cmd.target, "a key name after 'key'") && r.choice(cmd.flag, "down", "up", "the key name");
    } else if (verb == "tap") {
        cmd.verb = V::Tap;
        r.name(cmd.target, "a key name after 'tap'");
    } else if (verb == "axis") {
        cmd.verb = V::Axis;
        r.name(cmd.target, "an axis name after 'axis' (like Horizontal or \"Mouse X\")") &&
            r.number(cmd.number, "a value for the axis " + cmd.target + " (a number)", -1e9, 1e9);
    } else if (verb == "button" || verb == "show" || verb == "hide") {
        cmd.verb = verb == "button" ? V::Button : verb == "show" ? V::Show : V::Hide;
        r.path(cmd.target, after);
    } else if (verb == "toggle") {
        cmd.verb = V::Toggle;
        r.path(cmd.target, after) && r.choice(cmd.flag, "on", "off", "the path");
    } else if (verb == "slider") {
        cmd.verb = V::Slider;
        r.path(cmd.target, after) && r.number(cmd.number, "a slider value after the path (a number)", -1e30, 1e30);
    } else if (verb == "type") {
        cmd.verb = V::Type;
        r.path(cmd.target, after) && r.text(cmd.text, "the quoted text to type after the path");
    } else if (verb == "move" || verb == "turn" || verb == "velocity") {
        cmd.verb = verb == "move" ? V::Move : verb == "turn" ? V::Turn : V::Velocity;
        r.path(cmd.target, after) && r.vector(cmd.vector, "the path");
    } else if (verb == "set") {
        cmd.verb = V::Set;
        r.path(cmd.target, after) && r.member(cmd.component, cmd.member, "Component.field after the path") &&
            r.value(cmd.value, "a value for " + cmd.component + "." + cmd.member + " " + kValue);
    } else if (verb == "call") {
        cmd.verb = V::Call;
        if (r.path(cmd.target, after) && r.member(cmd.component, cmd.member, "Component.operation after the path")) {
            // Takes any number of arguments, none included. The break is needed: after a failure
            // take() no longer moves on, so more() could stay true for ever.
            while (r.more()) {
                ScriptValue arg;
                if (!r.value(arg, "an argument " + kValue)) break;
                cmd.args.push_back(std::move(arg));
            }
        }
    } else if (verb == "pref") {
        cmd.verb = V::Pref;
        r.name(cmd.target, "a settings key after 'pref'") &&
            r.settingsValue(cmd.value, "a value for " + cmd.target + " " + kSettingsValue);
    } else if (verb == "seed") {
        cmd.verb = V::Seed;
        r.whole(cmd.integer, "a seed after 'seed' (a whole number from 0)", 0, UINT64_MAX);
    } else if (verb == "focus") {
        cmd.verb = V::Focus;
        r.choice(cmd.flag, "gained", "lost", "'focus'");
    } else if (verb == "quit") {
        cmd.verb = V::Quit;
    } else if (verb == "clock") {
        cmd.verb = V::Clock;
        if (r.choice(cmd.flag, "set", "advance", "'clock'")) {
            // With 'set' the flag is true and number holds the parsed moment; with 'advance' it is
            // false and number holds a span in seconds, 86400 for "1d" and -7200 for "-2h".
            if (cmd.flag) {
                const std::string expected = "a date and time after 'clock set' (like 2026-03-01T09:30:00Z)";
                std::string date;
                if (r.word(date, expected)) {
                    if (auto when = engine::WallClock::parse(date)) cmd.number = *when;
                    else return r.fail(expected, "'" + date + "'");
                }
            } else {
                const std::string expected =
                    "a time after 'clock advance' (seconds, or with d, h, m or s: 1d, -2h, 90m; negative goes back)";
                std::string span;
                if (r.word(span, expected) && !parseSpan(span, cmd.number)) return r.fail(expected, "'" + span + "'");
            }
        }
    } else if (verb == "relaunch") {
        cmd.verb = V::Relaunch;
    } else if (verb == "steer") {
        cmd.verb = V::Steer;
        // "steer #4 nearest height 3 within 20" sets integer 1, text "height", vector.y 3, flag
        // false and number 20. The path alone is also a complete command.
        if (r.path(cmd.target, after) && r.more()) {
            // Options in this order, each at most once: nearest, then height METRES or aim, then within or for.
            std::string expected = "'nearest', 'height', 'aim', 'within', 'for' or the end of the line after the path";
            std::string option;
            if (!r.word(option, expected)) return false;
            if (option == "nearest") {
                cmd.integer = 1;
                if (!r.more()) return r.end();
                // Shrinks to what may still follow, so a second 'nearest' is refused with the list
                // that fits this place.
                expected = "'height', 'aim', 'within', 'for' or the end of the line after 'nearest'";
                if (!r.word(option, expected)) return false;
            }
            if (option == "height" || option == "aim") {
                cmd.text = option;
                double height = 0;
                if (option == "height" && !r.number(height, "a height in metres after 'height' (0 to 10000)", 0, 10000))
                    return false;
                // Stays 0 for 'aim', which takes no height; cmd.text tells the two apart.
                cmd.vector.y = float(height);
                if (!r.more()) return r.end();
                expected = "'within', 'for' or the end of the line after '" + cmd.text + "'";
                if (!r.word(option, expected)) return false;
            }
            // Here option is the first word not used up above, so an unknown or misplaced one is
            // caught in one place.
            if (option != "within" && option != "for") return r.fail(expected, "'" + option + "'");
            cmd.flag = option == "for";
            r.seconds(cmd.number, "a time in seconds after '" + option + "' (more than 0, at most 86400)", 0, kMaxWait,
                      false);
        }
    } else {
        return r.fail(std::string("a command (") + kCommands + ")", head);
    }
    // Many branches drop the results of their reads, so the reader's state decides here.
    return !r.failed() && r.end();
}

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

std::optional<ScenarioScript> ScenarioScript::parse(std::string_view text, const std::string& fileName,
                                                    std::string& error) {
    ScenarioScript script;
    script.fileName_ = fileName;
    script.directory_ = std::filesystem::path(fileName).parent_path();
    int lineNumber = 0;
    std::size_t pos = 0;
    // The <= gives a final newline one more empty line, which is skipped, and lets an empty text
    // through as a script without commands. For "a\nb", 3 bytes long, pos goes 0, 2, 4 and the
    // loop ends.
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        // Counts blank and comment lines too, so messages match the numbering of an editor.
        ++lineNumber;
        std::vector<Token> tokens;
        std::string problem;
        if (!tokenize(line, tokens, problem)) {
            error = fileName + ":" + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        }
        if (tokens.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNumber;
        if (!readCommand(tokens, cmd, problem)) {
            error = fileName + ":" + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        }
        // The line as written, a trailing comment included; ScenarioRunner repeats it in its
        // failure messages.
        cmd.source = trimmed(line);
        script.commands_.push_back(std::move(cmd));
    }
    return script;
}

std::optional<ScenarioScript> ScenarioScript::read(const std::filesystem::path& file, std::string& error) {
    auto content = engine::RegularFile::read(file, kMaxFileBytes);
    using Status = engine::RegularFile::Status;
    switch (content.status) {
        case Status::Ok:
            // Returns at once, as parse() writes a complete message of its own. The cases below
            // fill in the words after "found" in the sentence built at the end.
            return parse(content.bytes, file.string(), error);
        case Status::Missing:
            error = "no such file";
            break;
        case Status::NotRegular:
            error = content.problem;
            break;
        case Status::TooLarge:
            error = content.problem + ", more than the " + std::to_string(kMaxFileBytes) + " allowed";
            break;
        case Status::CannotOpen:
            error = "it unreadable (" + content.problem + ")";
            break;
        case Status::ReadFailed:
            error = "a read error (" + content.problem + ")";
            break;
    }
    error = file.string() + ": expected a readable scenario script, found " + error;
    return std::nullopt;
}

bool ScenarioScript::loadsScenes() const {
    // ScenarioRunner registers the game's own scenes when this is false, so one 'load' anywhere in
    // the script is enough to leave them out.
    return std::any_of(commands_.begin(), commands_.end(),
                       [](const ScriptCommand& c) { return c.verb == ScriptVerb::Load; });
}

}  // namespace citygame
