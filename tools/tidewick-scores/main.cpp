// tidewick-scores: the score server the game sends its scores to.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "tools/tidewick-scores/HttpFront.h"
#include "tools/tidewick-scores/ListenSocket.h"
#include "tools/tidewick-scores/ScoreAdmin.h"
#include "tools/tidewick-scores/ScoreRoutes.h"
#include "tools/tidewick-scores/ServerOptions.h"
#include "tools/tidewick-scores/GameProgram.h"
#include "tools/tidewick-scores/VerifierPool.h"
#include "tools/tidewick-scores/VerifierWorker.h"

namespace {

// SIGUSR1 is the server's own: the stopping thread's "done".
sigset_t HandledSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR1}) sigaddset(&set, s);
    return set;
}

int WaitForSignal(const sigset_t& set) {
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {}
    return signal;
}

// The folder of the default database, made on first use.
bool MakeFolderFor(const std::string& file, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (folder.empty() || std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    if (ec) error = "cannot make " + folder.string() + ": " + ec.message();
    return !ec;
}

// The game versions whose runs are replayed: the verifying game's own. None
// (runs are not asked for) when no verifier runs and the game cannot be
// asked. A server whose game is not installed keeps its scores unverified,
// unless it was told to verify (--game or --verifiers).
bool FindRankedVersions(TServerOptions& options, TLogFile& errorLog, std::string& error) {
    if (options.Verifiers == 0 && !options.GameGiven) return true;
    const std::optional<std::string> version = AskGameVersion(options.Verify.Game, error);
    if (!version) {
        if (options.GameGiven || options.VerifiersGiven) {
            if (options.Verifiers > 0) return false;
            error.clear();
            return true;
        }
        errorLog.Line(LogTime() + " " + error + ": no run is replayed, every score stays unverified");
        error.clear();
        options.Verifiers = 0;
        return true;
    }
    if (options.Verify.GameData.empty()) {
        error = "no game data beside " + options.Verify.Game + " (give --game-data)";
        return false;
    }
    options.Routes.RankedVersions = {*version};
    return true;
}

int Serve(TServerOptions options, const sigset_t& signals) {
    TLogFile accessLog(options.AccessLog, stdout);
    TLogFile errorLog(options.ErrorLog, stderr);
    std::string error;
    if (!accessLog.Open(error) || !errorLog.Open(error)) {
        std::fprintf(stderr, "tidewick-scores: %s\n", error.c_str());
        return 1;
    }
    if (!MakeFolderFor(options.Database, error)) {
        std::fprintf(stderr, "tidewick-scores: %s\n", error.c_str());
        return 1;
    }
    auto store = TScoreStore::Open(options.Database, error);
    if (!store) {
        std::fprintf(stderr, "tidewick-scores: cannot use %s: %s\n", options.Database.c_str(), error.c_str());
        return 1;
    }
    if (!FindRankedVersions(options, errorLog, error)) {
        std::fprintf(stderr, "tidewick-scores: %s\n", error.c_str());
        return 1;
    }
    TVerifierPool verifiers(options.Verify, options.Verifiers, errorLog);
    if (!verifiers.Start(error)) {
        std::fprintf(stderr, "tidewick-scores: %s\n", error.c_str());
        return 1;
    }
    const int socket = OpenListenSocket(options.Bind, options.Port, options.Http.Backlog, error);
    if (socket < 0) {
        std::fprintf(stderr, "tidewick-scores: %s\n", error.c_str());
        return 1;
    }
    const int port = ListeningPort(socket);
    TScoreRoutes routes(options.Routes, *store, errorLog);
    options.Http.BodyAllowed = TScoreRoutes::TakesBody;
    THttpFront front(
        options.Http, options.TrustedProxy, [&routes](const THttpRequest& request) { return routes.Handle(request); },
        accessLog, errorLog);
    if (!front.Start(socket, error)) {
        std::fprintf(stderr, "tidewick-scores: %s\n", error.c_str());
        return 1;
    }
    std::printf("tidewick-scores: listening on %s port %d, scores in %s\n", options.Bind.c_str(), port,
                std::filesystem::absolute(options.Database).c_str());
    if (!options.Routes.RankedVersions.empty()) {
        std::string why;
        const TNetworkIsolation isolation = ProbeNetworkIsolation(why);
        std::printf("tidewick-scores: %d verifier%s replay%s runs of tidewick %s, each in %s%s\n", options.Verifiers,
                    options.Verifiers == 1 ? "" : "s", options.Verifiers == 1 ? "s" : "",
                    options.Routes.RankedVersions[0].c_str(), NetworkIsolationText(isolation),
                    why.empty() ? "" : (" (" + why + ")").c_str());
    }
    std::fflush(stdout);

    // A stop signal that came before this point waited, blocked, and is taken now.
    for (int signal = WaitForSignal(signals); signal != SIGTERM && signal != SIGINT; signal = WaitForSignal(signals)) {
        if (signal != SIGHUP) continue;
        if (!accessLog.Reopen(error) || !errorLog.Reopen(error))
            std::fprintf(stderr, "tidewick-scores: %s\n", error.c_str());
        else errorLog.Line(LogTime() + " logs reopened");
    }
    std::printf("tidewick-scores: stopping\n");
    std::fflush(stdout);
    const pthread_t mainThread = pthread_self();
    std::thread stopper([&front, mainThread] {
        front.Stop();
        pthread_kill(mainThread, SIGUSR1);
    });
    for (int signal = WaitForSignal(signals); signal != SIGUSR1; signal = WaitForSignal(signals)) {
        if (signal == SIGTERM || signal == SIGINT) {
            std::fprintf(stderr, "tidewick-scores: second stop signal, leaving at once\n");
            std::fflush(stderr);
            _exit(1);  // every commit made so far is on disk already
        }
    }
    stopper.join();
    verifiers.Stop();
    // Every request is finished; closing the store folds the WAL into the file.
    store.reset();
    std::printf("tidewick-scores: stopped\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "admin") return RunAdmin({args.begin() + 1, args.end()}, stdout, stderr);
    if (!args.empty() && args[0] == "verifier") {
        std::string error;
        int parent = 0;
        const auto verifier = ParseVerifierArguments({args.begin() + 1, args.end()}, parent, error);
        if (!verifier) {
            std::fprintf(stderr, "tidewick-scores: %s\n%s", error.c_str(), kServerUsage);
            return 2;
        }
        signal(SIGPIPE, SIG_IGN);
        return RunVerifier(*verifier, parent);
    }
    std::string error;
    const auto options = ParseServerOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "tidewick-scores: %s\n%s", error.c_str(), kServerUsage);
        return 2;
    }
    if (options->Help) {
        std::fputs(kServerUsage, stdout);
        return 0;
    }
    // Blocked before any thread starts, so every thread inherits the mask and
    // the signals wait for the main thread's sigwait, even one that comes
    // before the server listens.
    const sigset_t signals = HandledSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    return Serve(*options, signals);
}
