/*
 * Reads the JSON report a replay writes into a TVerifyReport, one key at a time through
 * JsonReader. The string keys take null as absent, and speed must be a whole number from 1 to 100.
 * Score, level and ticks are left as none when their number is not a whole value of their type.
 * Unknown keys are skipped, and the object must make up the whole text.
 */
#include "tools/tidewick-scores/VerifyReport.h"

#include "game/script/JsonReader.h"

#include <cctype>
#include <charconv>

namespace {

template <typename T>
std::optional<T> WholeNumber(std::string_view text) {
    T value{};
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must consume the whole text: "12.5" or "1e3" stops early and gives none, as does
    // a value out of range for T.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<TVerifyReport> ParseVerifyReport(std::string_view json) {
    JsonReader in(json);
    TVerifyReport report;
    bool verdict = false;
    if (!in.Expect('{')) return std::nullopt;
    if (!in.Peek('}')) {
        do {
            const std::optional<std::string> name = in.String();
            if (!name || !in.Expect(':')) return std::nullopt;
            if (*name == "verdict" || *name == "reason" || *name == "player") {
                // A value starting with 'n' is skipped as null, leaving the field at its default.
                // The continue jumps to the loop's condition, so a comma is still needed before
                // the next key.
                if (in.Peek('n')) {
                    if (!in.SkipValue()) return std::nullopt;
                    continue;
                }
                std::optional<std::string> value = in.String();
                if (!value) return std::nullopt;
                if (*name == "verdict") report.Verdict = std::move(*value), verdict = true;
                else if (*name == "reason") report.Reason = std::move(*value);
                else report.Player = std::move(*value);
            } else if (*name == "speed") {
                const std::optional<std::string_view> number = in.NumberText();
                const std::optional<int> speed = number ? WholeNumber<int>(*number) : std::nullopt;
                // A bad speed refuses the whole report, unlike a bad score, level or ticks.
                if (!speed || *speed < 1 || *speed > 100) return std::nullopt;
                report.Speed = *speed;
            } else if (*name == "score" || *name == "level" || *name == "ticks") {
                const std::optional<std::string_view> number = in.NumberText();
                if (!number) return std::nullopt;
                // A number that is not whole is stored as none rather than refused;
                // DecideVerification then treats a complete report without a score as unreadable.
                if (*name == "score") report.Score = WholeNumber<long>(*number);
                else if (*name == "level") report.Level = WholeNumber<int>(*number);
                else report.Ticks = WholeNumber<int64_t>(*number);
            } else if (!in.SkipValue()) {
                return std::nullopt;
            }
        } while (in.Expect(','));
    }
    // Repeated keys overwrite earlier ones. A report with no "verdict" string is refused even when
    // everything else parsed, including one whose verdict was null.
    if (!in.Expect('}') || !in.AtEnd() || !verdict) return std::nullopt;
    return report;
}
