/*
 * Runs the verifier process's loop: claim a queued run from the score store, replay it in a
 * sandbox inside a fresh temporary folder, decide a verdict and store it. VerifyJob builds the
 * folder, runs the game with --verify, reads the report and the submitted run's own summary, and
 * hands both to DecideVerification; it removes the folder whatever the outcome. RunVerifier keeps
 * the stop signals blocked and looks for them as pending, so a stop is noticed between jobs and
 * through the stop check given to the sandbox. A run that did not take place, or whose verdict
 * could not be stored, is released back to the queue.
 */
#include "tools/tidewick-scores/VerifierWorker.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tools/tidewick-scores/LogFile.h"
#include "tools/tidewick-scores/RunSummary.h"
#include "tools/tidewick-scores/VerifyDecision.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRunFile = "run.run";
constexpr const char* kReportFile = "report.json";
// A verifier that took a run this long ago without finishing it has died.
constexpr int64_t kClaimGraceSeconds = 30;
// How long an idle verifier waits for a stop signal before it polls the queue again.
constexpr int kIdleWaitMs = 100;

// Seconds since the Unix epoch by the system clock; these are the times ClaimJob is given.
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string ReadFile(const fs::path& file, size_t most) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(most, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(most));
    // The result holds at most `most` bytes. A missing file gives an empty string, because gcount
    // is then 0.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// The replay's folder: the game's data linked in, the server's settings left out, and the run.
bool MakeReplayFolder(const fs::path& folder, const std::string& gameData, const std::string& run, std::string& error) {
    std::error_code ec;
    // Data is a real folder, so server.ini can be left out file by file; Sounds and wdata are
    // linked whole.
    fs::create_directory(folder / "Data", ec);
    for (const fs::directory_entry& file : fs::directory_iterator(fs::path(gameData) / "Data", ec)) {
        if (file.path().filename() == "server.ini") continue;
        // The links point to absolute paths, so they resolve from inside the replay folder however
        // GameData was given.
        fs::create_symlink(fs::absolute(file.path()), folder / "Data" / file.path().filename(), ec);
        if (ec) break;
    }
    for (const char* name : {"Sounds", "wdata"}) {
        if (!ec && fs::exists(fs::path(gameData) / name))
            fs::create_directory_symlink(fs::absolute(fs::path(gameData) / name), folder / name, ec);
    }
    if (ec) {
        error = "cannot lay out the replay's folder: " + ec.message();
        return false;
    }
    std::ofstream out(folder / kRunFile, std::ios::binary);
    out << run;
    // The stream's state records both a failed open and a failed write, so one flush check covers
    // both.
    if (!out.flush()) {
        error = "cannot write the run into the replay's folder";
        return false;
    }
    return true;
}

// True when SIGTERM or SIGINT waits (the verifier blocks them and looks).
bool StopAsked() {
    sigset_t pending;
    // The signals are blocked, so they stay pending instead of being delivered; sigpending shows
    // them without taking them.
    sigpending(&pending);
    return sigismember(&pending, SIGTERM) == 1 || sigismember(&pending, SIGINT) == 1;
}

}  // namespace

std::optional<TVerifyResult> VerifyJob(const TVerifyJob& job, const TVerifierOptions& options,
                                       TNetworkIsolation isolation, const std::function<bool()>& stop,
                                       std::string& failure) {
    // mkdtemp replaces the six X characters in place, so pattern becomes the new folder's name.
    std::string pattern = (fs::path(options.WorkFolder) / "tidewick-replay-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        failure = "cannot make a folder in " + options.WorkFolder;
        return std::nullopt;
    }
    const fs::path folder = pattern;
    std::optional<TVerifyResult> result;
    if (MakeReplayFolder(folder, options.GameData, job.Run, failure)) {
        const TSandboxResult replay = RunSandboxed(options.Game, {"--verify", kRunFile, "--report", kReportFile},
                                                   folder.string(), options.Limits, isolation, stop);
        std::string ignored;
        // The summary comes from the submitted run, not from the replay. A run that cannot be read
        // gives none, and DecideVerification rejects it once the replay is complete.
        const std::optional<TRunSummary> summary = ReadRunSummary(job.Run, ignored);
        // The report is read whatever the replay's outcome, and at most 64 KB of it.
        result = DecideVerification(job, summary, replay, ReadFile(folder / kReportFile, 64 * 1024), options.Limits);
        // Without a result the replay did not take place; failure tells the loop why, and the loop
        // releases the job.
        if (!result) failure = replay.End == TSandboxEnd::Stopped ? "the verifier is stopping" : replay.Error;
    }
    std::error_code ec;
    // Errors are ignored here. remove_all removes the symlinks themselves, not the game data they
    // point to.
    fs::remove_all(folder, ec);
    return result;
}

int RunVerifier(const TVerifierOptions& options, int parent) {
    TLogFile log(options.ErrorLog, stderr);
    std::string error;
    if (!log.Open(error)) {
        std::fprintf(stderr, "tidewick-scores verifier: %s\n", error.c_str());
        return 1;
    }
    // Stops with the server that started it, even when that one is killed.
    if (parent != 0 && (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)) return 1;
    // The signals must be blocked before the loop so that they stay pending for StopAsked and
    // sigtimedwait. A SIGHUP is taken by sigtimedwait and ignored.
    sigset_t signals;
    sigemptyset(&signals);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, s);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    auto store = TScoreStore::Open(options.Database, error);
    if (!store) {
        log.Line(LogTime() + " verifier: cannot use " + options.Database + ": " + error);
        return 1;
    }
    std::string why;
    const TNetworkIsolation isolation = ProbeNetworkIsolation(why);
    const int64_t me = getpid();
    // A claim older than the longest possible replay plus the grace is treated as abandoned: with
    // WallSeconds 25, that is after 55 s.
    const int64_t staleAfter = options.Limits.WallSeconds + kClaimGraceSeconds;
    while (!StopAsked()) {
        // Now() - staleAfter is the cut-off before which a claim made by another verifier may be
        // taken over.
        std::optional<TVerifyJob> job = store->ClaimJob(me, Now(), Now() - staleAfter, error);
        if (!job) {
            if (!error.empty()) log.Line(LogTime() + " verifier: cannot take a run: " + error);
            error.clear();
            const timespec wait{0, kIdleWaitMs * 1'000'000L};
            // Waiting on the blocked set both sleeps and wakes early for a stop signal; a timeout
            // or a SIGHUP returns to the queue.
            int signal = sigtimedwait(&signals, nullptr, &wait);
            if (signal == SIGTERM || signal == SIGINT) break;
            continue;
        }
        std::string failure;
        std::optional<TVerifyResult> result;
        // A job whose attempt count exceeds MostAttempts (3 by default) is rejected without
        // another replay, so a run that keeps failing to replay leaves the queue.
        if (job->Attempts > options.MostAttempts)
            result = TVerifyResult{
                kRejected, "the run could not be replayed " + std::to_string(options.MostAttempts) + " times", 0};
        else result = VerifyJob(*job, options, isolation, StopAsked, failure);
        if (!result) {
            log.Line(LogTime() + " verifier: score " + std::to_string(job->ScoreId) + " not replayed: " + failure);
            // Releasing the claim lets the run be taken again without waiting for the claim to go
            // stale.
            store->ReleaseJob(job->ScoreId, me, error);
            if (StopAsked()) break;
            // The pause keeps a run that cannot be replayed from spinning the loop.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            continue;
        }
        if (!store->FinishJob(job->ScoreId, *result, error)) {
            log.Line(LogTime() + " verifier: score " + std::to_string(job->ScoreId) +
                     ": cannot store the verdict: " + error);
            // A verdict that could not be stored releases the job, so it is decided again later.
            store->ReleaseJob(job->ScoreId, me, error);
        } else if (result->Status == kRejected) {
            log.Line(LogTime() + " verifier: score " + std::to_string(job->ScoreId) +
                     " rejected: " + LogText(result->Reason));
        }
        // Clearing error keeps a stale message from being logged after the next empty claim.
        error.clear();
    }
    return 0;
}
