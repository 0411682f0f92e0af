#include "tools/tidewick-scores/VerifierWorker.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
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
constexpr int kIdleWaitMs = 100;

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string ReadFile(const fs::path& file, size_t most) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(most, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(most));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// The replay's folder: the game's data linked in, the server's settings left out, and the run.
bool MakeReplayFolder(const fs::path& folder, const std::string& gameData, const std::string& run, std::string& error) {
    std::error_code ec;
    fs::create_directory(folder / "Data", ec);
    for (const fs::directory_entry& file : fs::directory_iterator(fs::path(gameData) / "Data", ec)) {
        if (file.path().filename() == "server.ini") continue;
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
    if (!out.flush()) {
        error = "cannot write the run into the replay's folder";
        return false;
    }
    return true;
}

// True when SIGTERM or SIGINT waits (the verifier blocks them and looks).
bool StopAsked() {
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGTERM) == 1 || sigismember(&pending, SIGINT) == 1;
}

} // namespace

std::string GameDataBeside(const std::string& game) {
    std::error_code ec;
    const fs::path folder = fs::absolute(game, ec).parent_path();
    for (const fs::path& candidate : {folder, folder / ".." / "share" / "tidewick"})
        if (fs::is_regular_file(candidate / "Data" / "data1.zil", ec)) return fs::weakly_canonical(candidate, ec).string();
    return {};
}

std::optional<std::string> AskGameVersion(const std::string& game, std::string& error) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        error = "cannot make a pipe";
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string program = game, option = "--version";
    char* argv[] = {program.data(), option.data(), nullptr};
    char* envp[] = {nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv, envp);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    if (rc == 0) {
        char buffer[256];
        ssize_t n;
        while (text.size() < 4096 && (n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text.clear();
    }
    close(out[0]);
    const std::string prefix = "tidewick ";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size() || text.find_first_of(" \t\n|,", prefix.size()) != std::string::npos) {
        error = "cannot ask " + game + " for its version";
        return std::nullopt;
    }
    return text.substr(prefix.size());
}

std::optional<TVerifyResult> VerifyJob(const TVerifyJob& job, const TVerifierOptions& options,
                                       TNetworkIsolation isolation, const std::function<bool()>& stop,
                                       std::string& failure) {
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
        const std::optional<TRunSummary> summary = ReadRunSummary(job.Run, ignored);
        result = DecideVerification(job, summary, replay, ReadFile(folder / kReportFile, 64 * 1024), options.Limits);
        if (!result) failure = replay.End == TSandboxEnd::Stopped ? "the verifier is stopping" : replay.Error;
    }
    std::error_code ec;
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
    const int64_t staleAfter = options.Limits.WallSeconds + kClaimGraceSeconds;
    while (!StopAsked()) {
        std::optional<TVerifyJob> job = store->ClaimJob(me, Now(), Now() - staleAfter, error);
        if (!job) {
            if (!error.empty()) log.Line(LogTime() + " verifier: cannot take a run: " + error);
            error.clear();
            const timespec wait{0, kIdleWaitMs * 1'000'000L};
            int signal = sigtimedwait(&signals, nullptr, &wait);
            if (signal == SIGTERM || signal == SIGINT) break;
            continue;
        }
        std::string failure;
        std::optional<TVerifyResult> result;
        if (job->Attempts > options.MostAttempts)
            result = TVerifyResult{kRejected, "the run could not be replayed " + std::to_string(options.MostAttempts) + " times", 0};
        else
            result = VerifyJob(*job, options, isolation, StopAsked, failure);
        if (!result) {
            log.Line(LogTime() + " verifier: score " + std::to_string(job->ScoreId) + " not replayed: " + failure);
            store->ReleaseJob(job->ScoreId, me, error);
            if (StopAsked()) break;
            std::this_thread::sleep_for(std::chrono::seconds(1));
            continue;
        }
        if (!store->FinishJob(job->ScoreId, *result, error)) {
            log.Line(LogTime() + " verifier: score " + std::to_string(job->ScoreId) + ": cannot store the verdict: " + error);
            store->ReleaseJob(job->ScoreId, me, error);
        } else if (result->Status == kRejected) {
            log.Line(LogTime() + " verifier: score " + std::to_string(job->ScoreId) + " rejected: " + LogText(result->Reason));
        }
        error.clear();
    }
    return 0;
}

std::vector<std::string> VerifierArguments(const TVerifierOptions& o, int parent) {
    std::vector<std::string> args = {"verifier",
                                     "--db", o.Database,
                                     "--game", o.Game,
                                     "--game-data", o.GameData,
                                     "--work-dir", o.WorkFolder,
                                     "--verify-seconds", std::to_string(o.Limits.CpuSeconds),
                                     "--verify-memory-mb", std::to_string(o.Limits.MemoryBytes >> 20),
                                     "--verify-output-kb", std::to_string(o.Limits.OutputBytes >> 10),
                                     "--parent", std::to_string(parent)};
    if (!o.ErrorLog.empty()) args.insert(args.end(), {"--error-log", o.ErrorLog});
    return args;
}

std::optional<TVerifierOptions> ParseVerifierArguments(const std::vector<std::string>& args, int& parent,
                                                       std::string& error) {
    TVerifierOptions o;
    parent = 0;
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        const std::string& name = args[i];
        const std::string& value = args[i + 1];
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        const bool isNumber = !value.empty() && *end == '\0' && number >= 0;
        if (name == "--db") o.Database = value;
        else if (name == "--game") o.Game = value;
        else if (name == "--game-data") o.GameData = value;
        else if (name == "--work-dir") o.WorkFolder = value;
        else if (name == "--error-log") o.ErrorLog = value;
        else if (name == "--verify-seconds" && isNumber && number >= 1 && number <= 3600) {
            o.Limits.CpuSeconds = static_cast<int>(number);
            o.Limits.WallSeconds = 2 * o.Limits.CpuSeconds + 5;
        } else if (name == "--verify-memory-mb" && isNumber && number <= 65536) o.Limits.MemoryBytes = number << 20;
        else if (name == "--verify-output-kb" && isNumber && number >= 1 && number <= 1 << 20) o.Limits.OutputBytes = number << 10;
        else if (name == "--parent" && isNumber) parent = static_cast<int>(number);
        else {
            error = "bad verifier argument " + name;
            return std::nullopt;
        }
    }
    if (args.size() % 2 != 0 || o.Database.empty() || o.Game.empty() || o.GameData.empty() || o.WorkFolder.empty()) {
        error = "a verifier needs --db, --game, --game-data and --work-dir";
        return std::nullopt;
    }
    return o;
}
