#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace citygame {

// One value written in a scenario script, classified when the script is read:
//   "quoted text"   -> Text        true / false -> Bool
//   42, -3          -> Integer     0.5, 1e-3    -> Number
//   /Root/Child, #id -> Reference (an object of the running scenes)
//   [1, 2, 3] or {...} -> Json     any other word (an enumeration name...) -> Word
struct ScriptValue {
    enum class Kind { Text, Bool, Integer, Number, Reference, Json, Word };

    Kind kind = Kind::Word;
    std::string text;  // as written (quotes removed and escapes resolved for Text)
    bool boolean = false;
    std::int64_t integer = 0;
    double number = 0;  // also set for Integer
    nlohmann::json json;

    static ScriptValue fromToken(const std::string& token, bool quoted);
    bool isNumeric() const { return kind == Kind::Integer || kind == Kind::Number; }
    // How the value reads in messages: quoted text in quotes, everything else as written.
    std::string describe() const;

    // Text in double quotes, with quotes, backslashes and control characters escaped.
    static std::string quote(const std::string& text);
};

}  // namespace citygame
