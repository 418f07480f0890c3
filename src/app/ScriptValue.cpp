/*
 * Turns one script token into a typed value and writes values back for messages. fromToken tries
 * the kinds in a fixed order and the first that fits wins, while text keeps the token itself so
 * that describe can show it as written.
 */
#include "app/ScriptValue.h"

#include <charconv>
#include <cmath>

namespace citygame {

namespace {

// The whole token must be used up, so "42x" is no integer. "+3" and values beyond 64 bits are
// refused here too and end up as Number through parseNumber.
bool parseInteger(const std::string& token, std::int64_t& out) {
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseNumber(const std::string& token, double& out) {
    const char* begin = token.data();
    const char* end = begin + token.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // from_chars also accepts "inf" and "nan"; the finite test turns them away, so they become
    // words.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

ScriptValue ScriptValue::fromToken(const std::string& token, bool quoted) {
    ScriptValue v;
    v.text = token;
    if (quoted) {
        v.kind = Kind::Text;
    } else if (token == "true" || token == "false") {
        v.kind = Kind::Bool;
        v.boolean = token == "true";
    } else if (parseInteger(token, v.integer)) {
        v.kind = Kind::Integer;
        v.number = double(v.integer);
    } else if (parseNumber(token, v.number)) {
        v.kind = Kind::Number;
    } else if (!token.empty() && (token[0] == '/' || token[0] == '#')) {
        v.kind = Kind::Reference;
    } else if (!token.empty() && (token[0] == '[' || token[0] == '{')) {
        v.kind = Kind::Json;
        // Parsing without exceptions: malformed text gives a discarded json value, while kind is
        // still Json.
        v.json = nlohmann::json::parse(token, nullptr, false);
    } else {
        v.kind = Kind::Word;
    }
    return v;
}

std::string ScriptValue::describe() const { return kind == Kind::Text ? quote(text) : text; }

std::string ScriptValue::quote(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up are not negative: they pass through unchanged,
    // and the table index below stays within 0 to 15. Byte 0x1b is written as \x1b.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\x";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += char(c);
                }
        }
    }
    return out + "\"";
}

}  // namespace citygame
