// libFuzzer target: input scripts. Any text either parses or is refused with a
// ScriptError; a script that parses, written back line by line, parses to the
// same lines again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/script/ScriptParser.h"
#include "game/script/ScriptWriter.h"

namespace {

std::string Written(const InputScript& script) {
    std::string lines;
    if (script.Seed) lines += FormatSeedLine(*script.Seed) + "\n";
    for (const ScriptEvent& e : script.Events) lines += FormatScriptEvent(e) + "\n";
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    InputScript script;
    try {
        script = ParseScript(input);
    } catch (const ScriptError&) {
        return 0;
    }
    const std::string once = Written(script);
    try {
        if (Written(ParseScript(once)) != once) std::abort();
    } catch (const ScriptError&) {
        std::abort();  // what the writer writes always reads back
    }
    return 0;
}
