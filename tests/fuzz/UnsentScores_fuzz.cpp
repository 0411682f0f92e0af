// libFuzzer target: the file of scores waiting to be sent, as any bytes on
// disk may hold it. Whatever is read keeps the file's rules (at most the
// queue's length, identities of 32 hex digits, scores not below 0, names not
// empty) and is written back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/online/ScoreIdentity.h"
#include "game/online/UnsentScores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const TUnsentRead read = ParseUnsentScores(input);
    if (read.Scores.size() > kMostUnsentScores) std::abort();
    for (const TUnsentScore& s : read.Scores) {
        if (!IsScoreIdentity(s.Identity) || s.Score < 0 || s.Name.empty() || s.Run.size() > kMostUnsentRunBytes)
            std::abort();
    }
    const TUnsentRead again = ParseUnsentScores(FormatUnsentScores(read.Scores));
    if (!again.Error.empty() || again.Scores != read.Scores) std::abort();
    return 0;
}
