// The scenario script parser takes any bytes: it reads a script or refuses it with one located message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = citygame::ScenarioScript::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                                  "fuzz.scenario", error);
    if (script) {
        if (!error.empty()) __builtin_trap();
        for (const auto& command : script->commands())
            if (command.line < 1 || command.source.empty()) __builtin_trap();
    } else if (error.rfind("fuzz.scenario:", 0) != 0 || error.find("expected ") == std::string::npos ||
               error.find(", found ") == std::string::npos) {
        __builtin_trap();
    }
    return 0;
}
