// tidewick-data codec encode|decode: the game's text codec on standard input.
#include <cstdio>
#include <string>

#include "game/store/TextCodec.h"
#include "tools/tidewick-data/Command.h"

namespace {

std::string ReadStandardInput() {
    // Reopens standard input in binary mode so the bytes arrive untranslated.
    std::freopen(nullptr, "rb", stdin);
    std::string bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) bytes.append(buffer, n);
    return bytes;
}

void WriteStandardOutput(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

int RunCodec(const std::vector<std::string>& args);

constexpr const char* kUsage = "tidewick-data codec encode|decode";

// This namespace-scope object adds the command to DataCommands() during static initialisation,
// before main runs.
const DataCommandRegistrar kRegistrar(DataCommand{
    "codec", kUsage,
    "encode: reads raw bytes on standard input and writes their encoding and one newline.\n"
    "decode: reads encoded text on standard input and writes the decoded bytes, nothing else;\n"
    "characters outside the codec's alphabet (the newline among them) are skipped.\n"
    "Note: a text whose length is not a multiple of 5 bytes decodes with a leading NUL byte.",
    RunCodec});

int RunCodec(const std::vector<std::string>& args) {
    // Exactly one argument, "encode" or "decode", is accepted; anything else prints the usage and
    // gives status 2.
    if (args.size() != 1) return UsageError(kUsage);
    if (args[0] == "encode") {
        // Only encoding adds a newline; decoded bytes are written exactly as produced.
        WriteStandardOutput(EncodeText(ReadStandardInput()) + "\n");
        return 0;
    }
    if (args[0] == "decode") {
        WriteStandardOutput(DecodeText(ReadStandardInput()));
        return 0;
    }
    return UsageError(kUsage);
}

}  // namespace
