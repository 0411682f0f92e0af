// tidewick-scores: the score server the game sends its scores to.
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

#include "tools/tidewick-scores/ScoreServer.h"

namespace {

sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "tidewick-scores: %s\nusage: %s\n", error.c_str(), kServerUsage);
        return 2;
    }
    // The stop signals wait for one thread of their own; every other thread
    // (the server's workers included) inherits the blocked mask.
    const sigset_t stopSignals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    auto store = TScoreStore::Open(options->Database, error);
    if (!store) {
        std::fprintf(stderr, "tidewick-scores: cannot open %s: %s\n", options->Database.c_str(), error.c_str());
        return 1;
    }
    int status = 0;
    {
        TScoreServer server(*options, *store);
        const int port = server.Bind();
        if (port < 0) {
            std::fprintf(stderr, "tidewick-scores: cannot listen on %s port %d\n", options->Bind.c_str(),
                         options->Port);
            return 1;
        }
        std::printf("tidewick-scores: listening on %s port %d, scores in %s\n", options->Bind.c_str(), port,
                    options->Database.c_str());
        std::fflush(stdout);

        std::thread waiter([&server, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.Stop();
        });
        if (!server.Listen()) status = 1;
        // Listen ended without a signal (an accept failure): wake the waiter.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
    }
    // The server has finished every request; closing the store folds the WAL into the file.
    store.reset();
    std::printf("tidewick-scores: stopped\n");
    return status;
}
