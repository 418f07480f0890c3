/*
 * Turns the argument list into a checked CommandLine. The first word picks the command, the loop
 * over the rest sorts words into options and positionals, and the closing switch checks the
 * positionals against the command. One option table per command decides what is accepted and what
 * takes a value, and the lookup and the error text both read it. A failure fills error and returns
 * at once, so a caller gets either a complete result or a message.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace citygame {

namespace {

struct OptionSpec {
    const char* name;
    const char* valueName;  // nullptr for a flag
};

// The tables are function statics, so the OptionSpec pointers that parse takes from them stay
// valid. Check and Help fall to the empty table and thus refuse every option. A new entry also
// needs its own branch in parse, or the option would be accepted and have no effect.
const std::vector<OptionSpec>& optionsOf(CommandLine::Command command) {
    static const std::vector<OptionSpec> run = {{"--seed", "N"}, {"--data-dir", "DIR"}, {"--trace", "FILE"}};
    static const std::vector<OptionSpec> play = {{"--headless", nullptr}, {"--seed", "N"},   {"--trace", "FILE"},
                                                 {"--data-dir", "DIR"},   {"--frames", "N"}, {"--screenshot", "FILE"},
                                                 {"--script", "SCRIPT"},  {"--size", "WxH"}, {"--record", "FILE"}};
    static const std::vector<OptionSpec> soak = {{"--minutes", "N"}, {"--seed", "N"}, {"--data-dir", "DIR"}};
    static const std::vector<OptionSpec> none;
    switch (command) {
        case CommandLine::Command::Run:
            return run;
        case CommandLine::Command::Play:
            return play;
        case CommandLine::Command::Soak:
            return soak;
        default:
            return none;
    }
}

// Ends the unknown-option message, for soak with "valid options: --minutes N, --seed N, --data-dir
// DIR".
std::string validOptions(CommandLine::Command command) {
    const auto& specs = optionsOf(command);
    if (specs.empty()) return "it takes no options";
    std::string out = "valid options: ";
    for (std::size_t i = 0; i < specs.size(); ++i) {
        if (i) out += ", ";
        out += specs[i].name;
        if (specs[i].valueName) out += std::string(" ") + specs[i].valueName;
    }
    return out;
}

// Reads an unsigned decimal number, for frames and sizes as well as seeds. from_chars takes no
// leading space or sign and reports overflow; the ptr == end test refuses trailing text. "12x"
// returns false but has already put 12 in out, so callers must test the result before using the
// number.
bool parseSeed(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(int argc, const char* const* argv, std::string& error) {
    std::vector<std::string> arguments;
    // Skips argv[0], the program's name, so that the other overload finds the command at index 0.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return parse(arguments, error);
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& arguments, std::string& error) {
    CommandLine cl;
    if (arguments.empty()) {
        error = "citygame: expected a command (run, check, play, soak or help), found nothing";
        return std::nullopt;
    }
    const std::string& name = arguments[0];
    if (name == "run") cl.command = Command::Run;
    else if (name == "check") cl.command = Command::Check;
    else if (name == "play") cl.command = Command::Play;
    else if (name == "soak") cl.command = Command::Soak;
    else if (name == "help" || name == "--help" || name == "-h") cl.command = Command::Help;
    else {
        error = "citygame: expected a command (run, check, play, soak or help), found '" + name + "'";
        return std::nullopt;
    }
    const std::string prefix = "citygame " + name + ": ";

    std::vector<std::string> positionals;
    std::vector<std::string> seen;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        // A copy, because an inline "=value" is cut off it below.
        std::string arg = arguments[i];
        // An empty word and a lone "-" count as positionals. Option values don't come through
        // here, as ++i below steps over them: "--trace -x" takes "-x" as the file name.
        if (arg.size() < 2 || arg[0] != '-') {
            positionals.push_back(arg);
            continue;
        }
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only, so "--trace=a=b" gives --trace the value "a=b".
        if (auto eq = arg.find('='); eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const OptionSpec* spec = nullptr;
        for (const auto& s : optionsOf(cl.command))
            if (arg == s.name) spec = &s;
        if (!spec) {
            error = prefix + "unknown option '" + arg + "'; " + validOptions(cl.command);
            return std::nullopt;
        }
        // A repeat is an error instead of the last one winning. The name was cut before '=', so
        // "--seed=1 --seed 2" is caught too.
        for (const auto& s : seen)
            if (s == arg) {
                error = prefix + "expected " + arg + " once, found it twice";
                return std::nullopt;
            }
        seen.push_back(arg);
        std::string value;
        if (spec->valueName) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                error =
                    prefix + "expected " + spec->valueName + " after " + arg + ", found the end of the command line";
                return std::nullopt;
            }
            // Catches both "--trace=" and an empty quoted word. An empty path in CommandLine means
            // the option was not given, so letting one through would silently drop it.
            if (value.empty()) {
                error = prefix + "expected " + spec->valueName + " after " + arg + ", found an empty value";
                return std::nullopt;
            }
        } else if (inlineValue) {
            error = prefix + "expected no value for " + arg + ", found '" + *inlineValue + "'";
            return std::nullopt;
        }
        if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!parseSeed(value, seed)) {
                error = prefix + "expected a whole number from 0 after --seed, found '" + value + "'";
                return std::nullopt;
            }
            // Set only here, so a seed left out stays distinct from seed 0.
            cl.seed = seed;
        } else if (arg == "--data-dir") {
            cl.dataDirectory = value;
        } else if (arg == "--trace") {
            cl.traceFile = value;
        } else if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--frames") {
            // Zero is refused because frames == 0 stands for no --frames at all, which the
            // screenshot test after the loop relies on.
            if (!parseSeed(value, cl.frames) || cl.frames == 0 || cl.frames > 10000000) {
                error = prefix + "expected a number of frames from 1 to 10000000 after --frames, found '" + value + "'";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            cl.screenshot = value;
        } else if (arg == "--script") {
            cl.script = value;
        } else if (arg == "--minutes") {
            char* end = nullptr;
            cl.minutes = std::strtod(value.c_str(), &end);
            // The end test refuses trailing text such as "5m". The range is a negated "inside"
            // test so that "nan", which strtod accepts and which fails every comparison, is
            // refused as well.
            if (end != value.c_str() + value.size() || !(cl.minutes >= 0.01 && cl.minutes <= 100000)) {
                error = prefix + "expected minutes of play from 0.01 to 100000 after --minutes, found '" + value + "'";
                return std::nullopt;
            }
        } else if (arg == "--record") {
            cl.recordFile = value;
        } else if (arg == "--size") {
            const auto x = value.find('x');
            std::uint64_t w = 0, h = 0;
            // "1280x720" splits into 1280 and 720; in "100x200x300" the height text is "200x300",
            // which parseSeed refuses. The limits are tested while the numbers are still 64-bit,
            // so the casts to int below lose nothing.
            if (x == std::string::npos || !parseSeed(value.substr(0, x), w) || !parseSeed(value.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = prefix + "expected a size WxH from 64x64 to 8192x8192 after --size, found '" + value + "'";
                return std::nullopt;
            }
            cl.width = int(w);
            cl.height = int(h);
        }
    }
    // Waits until the loop is over because the two options may come in either order.
    if (!cl.screenshot.empty() && cl.frames == 0) {
        error = prefix + "expected --frames N with --screenshot, found no --frames";
        return std::nullopt;
    }

    switch (cl.command) {
        case Command::Run:
            if (positionals.size() != 1) {
                error = prefix + "expected one SCRIPT, found " +
                        (positionals.empty() ? std::string("none") : std::to_string(positionals.size()));
                return std::nullopt;
            }
            // The run table has no --script, so this is the one source of its script; play fills
            // the same field from the option.
            cl.script = positionals[0];
            break;
        case Command::Check:
            if (positionals.empty()) {
                error = prefix + "expected at least one FILE, found none";
                return std::nullopt;
            }
            for (auto& p : positionals) cl.files.emplace_back(p);
            break;
        case Command::Play:
        case Command::Soak:
        case Command::Help:
            if (!positionals.empty()) {
                error = prefix + "expected no file, found '" + positionals[0] + "'";
                return std::nullopt;
            }
            break;
    }
    return cl;
}

// Written by hand apart from the option tables, so a change to those has to be repeated here.
std::string CommandLine::usage() {
    return "usage:\n"
           "  citygame run SCRIPT [--seed N] [--data-dir DIR] [--trace FILE]   play a scenario headless\n"
           "  citygame check FILE...                                           validate scene files and scripts\n"
           "  citygame play [--headless] [--seed N] [--trace FILE] [--data-dir DIR] [--size WxH]\n"
           "                [--record FILE] [--frames N [--screenshot FILE.png] [--script SCRIPT]]\n"
           "                                                                   play the game\n"
           "  citygame soak [--minutes N] [--seed N] [--data-dir DIR]          a restless player plays for N\n"
           "                                                                   minutes (60), checked every frame\n"
           "exit status: 0 passed, 1 an expectation failed, 2 a script, scene or usage error\n";
}

}  // namespace citygame
