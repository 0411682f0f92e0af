/*
 * Turns a finished sandbox replay into a verdict for a queued score. The sandbox's limits and the
 * exit status are judged first, then the game's JSON report. After that the report is compared
 * with the claimed score and name, and with the summary read from the submitted run; the first
 * mismatch gives the rejection reason. Verified and slow results carry the replay's tick count,
 * and rejections carry 0.
 */
#include "tools/tidewick-scores/VerifyDecision.h"

#include "tools/tidewick-scores/VerifyReport.h"

namespace {

// The game's verifier: 0 for a complete run, 3 for one that is not.
constexpr int kComplete = 0;
// Any other exit status counts as a failed replay.
constexpr int kNotComplete = 3;

TVerifyResult Rejected(std::string reason) { return {kRejected, std::move(reason), 0}; }

// Gives a rejection when the sandbox ended the replay or the game failed; none lets the caller go
// on to the report.
std::optional<TVerifyResult> ByLimits(const TSandboxResult& replay, const TSandboxLimits& limits) {
    switch (replay.End) {
    case TSandboxEnd::CpuLimit:
        return Rejected("the replay used more than " + std::to_string(limits.CpuSeconds) + " s of processor time");
    case TSandboxEnd::WallLimit:
        return Rejected("the replay took longer than " + std::to_string(limits.WallSeconds) + " s");
    case TSandboxEnd::OutputLimit:
        return Rejected("the replay wrote more than " + std::to_string(limits.OutputBytes / 1024) + " KB");
    case TSandboxEnd::Signalled: return Rejected("the replay failed (signal " + std::to_string(replay.Signal) + ")");
    case TSandboxEnd::Exited:
        if (replay.ExitStatus == kComplete || replay.ExitStatus == kNotComplete) return std::nullopt;
        return Rejected("the replay failed (exit status " + std::to_string(replay.ExitStatus) + ")");
    case TSandboxEnd::Stopped:
    // The caller handles these before calling, so none here only keeps the switch complete.
    case TSandboxEnd::NotStarted: return std::nullopt;
    }
    // Reached only with a TSandboxEnd value that no case names.
    return std::nullopt;
}

}  // namespace

std::optional<TVerifyResult> DecideVerification(const TVerifyJob& job, const std::optional<TRunSummary>& summary,
                                                const TSandboxResult& replay, const std::string& reportText,
                                                const TSandboxLimits& limits) {
    // None means the job is tried again, not rejected.
    if (replay.End == TSandboxEnd::Stopped || replay.End == TSandboxEnd::NotStarted) return std::nullopt;
    if (std::optional<TVerifyResult> limited = ByLimits(replay, limits)) return limited;
    const std::optional<TVerifyReport> report = ParseVerifyReport(reportText);
    if (!report) return Rejected("the replay's report cannot be read");
    if (report->Verdict == "malformed") return Rejected("malformed run: " + report->Reason);
    if (report->Verdict == "incomplete") return Rejected("incomplete run: " + report->Reason);
    // A "complete" verdict with exit status 3, or a complete report missing score, level or ticks,
    // is treated as an unreadable report.
    if (report->Verdict != "complete" || replay.ExitStatus != kComplete || !report->Score || !report->Level ||
        !report->Ticks)
        return Rejected("the replay's report cannot be read");
    // The comparison is exact: a claimed 1200 against a replayed 1150 rejects.
    if (*report->Score != job.Score)
        return Rejected("the replay scores " + std::to_string(*report->Score) + ", not the claimed " +
                        std::to_string(job.Score));
    // The names are compared byte for byte, with no case or encoding folding.
    if (report->Player != job.Name)
        return Rejected("the run was played by \"" + report->Player + "\", not by \"" + job.Name + "\"");
    // A run whose summary cannot be read is rejected here, even though its replay passed every
    // earlier check.
    if (!summary || summary->EndScore != report->Score || summary->EndLevel != report->Level ||
        summary->EndTick != report->Ticks)
        return Rejected("the run does not end where its replay ends (tick " + std::to_string(*report->Ticks) +
                        ", score " + std::to_string(*report->Score) + ", level " + std::to_string(*report->Level) +
                        ")");
    // Speed is 1 to 100 after parsing, and 100 when the report leaves it out; anything under 100
    // gives kSlow.
    if (report->Speed < 100)
        return TVerifyResult{kSlow, "played at " + std::to_string(report->Speed) + " % speed", *report->Ticks};
    return TVerifyResult{kVerified, {}, *report->Ticks};
}
