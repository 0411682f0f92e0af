// Load run of tidewick-scores on loopback (outside CTest): starts the built
// server with its per-address limit off and a fresh database, lets CLIENTS
// keep-alive connections each send uploads as the game does (a version check,
// then the encoded record with the token it gave), then stops the server with
// SIGTERM and counts what the database holds.
//
//   ScoreServerLoad [--clients N] [--uploads N] [--seconds S]
//
// Prints uploads per second, p50/p99 latency of a whole upload (both
// requests) and the number of accepted uploads missing from the database.
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game/online/ScoreRecord.h"
#include "game/store/TextCodec.h"
#include "tools/tidewick-scores/ScoreStore.h"

extern char** environ;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Server {
    pid_t pid = -1;
    int port = -1;
};

Server StartServer(const fs::path& db) {
    const std::string program = std::string(TIDEWICK_RUN_DIR) + "/tidewick-scores";
    std::vector<std::string> args = {program, "--port", "0", "--db", db.string(), "--uploads-per-minute", "0"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    Server s;
    if (pipe(out) != 0) return s;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (posix_spawn(&s.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) s.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string line;
    char c;
    while (s.pid > 0 && line.find('\n') == std::string::npos && read(out[0], &c, 1) == 1) line += c;
    close(out[0]);
    const size_t at = line.find(" port ");
    if (at != std::string::npos) s.port = std::atoi(line.c_str() + at + 6);
    return s;
}

struct ClientResult {
    std::vector<double> latencies;  // milliseconds
    long accepted = 0;
    long failed = 0;
};

void RunClient(int port, int id, std::atomic<long>& next, long total, Clock::time_point deadline, ClientResult& out) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    for (;;) {
        const long n = next++;
        if (n >= total || Clock::now() >= deadline) break;
        const auto start = Clock::now();
        bool ok = false;
        if (auto version = client.Get("/cgi/version.pl?version&prg=Tidewick")) {
            const std::string token = ServerValueFromReply(version->body);
            const std::string record = BuildScoreRecord(
                {"L" + std::to_string(id) + "-" + std::to_string(n % 100000), static_cast<int>(n % 1000000), 'T',
                 token, "load"});
            auto upload = client.Get("/cgi/version.pl?hs&prg=Tidewick&inf=" + EncodeText(record));
            ok = upload && upload->status == 200 && upload->body == "OK\n";
        }
        out.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        (ok ? out.accepted : out.failed)++;
    }
}

double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    const size_t i = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(i), values.end());
    return values[i];
}

} // namespace

int main(int argc, char** argv) {
    int clients = 4;
    long uploads = 20000;
    int seconds = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--clients") clients = std::max(1, std::atoi(argv[i + 1]));
        else if (name == "--uploads") uploads = std::max(1L, std::atol(argv[i + 1]));
        else if (name == "--seconds") seconds = std::max(1, std::atoi(argv[i + 1]));
    }
    const fs::path folder = fs::temp_directory_path() / ("tidewick-load-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path db = folder / "scores.db";
    const Server server = StartServer(db);
    if (server.port <= 0) {
        std::fprintf(stderr, "ScoreServerLoad: the server did not start\n");
        return 1;
    }

    std::atomic<long> next{0};
    std::vector<ClientResult> results(static_cast<size_t>(clients));
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(seconds);
    for (int c = 0; c < clients; ++c)
        threads.emplace_back(RunClient, server.port, c, std::ref(next), uploads, deadline,
                             std::ref(results[static_cast<size_t>(c)]));
    for (std::thread& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    kill(server.pid, SIGTERM);
    int status = 0;
    waitpid(server.pid, &status, 0);

    std::vector<double> latencies;
    long accepted = 0, failed = 0;
    for (const ClientResult& r : results) {
        latencies.insert(latencies.end(), r.latencies.begin(), r.latencies.end());
        accepted += r.accepted;
        failed += r.failed;
    }
    std::string error;
    long stored = -1;
    if (auto store = TScoreStore::Open(db.string(), error)) stored = static_cast<long>(store->Count());
    const long missing = stored < 0 ? accepted : std::max(0L, accepted - stored);
    const long done = accepted + failed;
    const double p50 = Percentile(latencies, 0.50);
    const double p99 = Percentile(latencies, 0.99);
    std::printf("clients %d, uploads %ld in %.2f s (each with its version check)\n", clients, done, elapsed);
    std::printf("uploads/s %.0f\n", static_cast<double>(done) / elapsed);
    std::printf("latency p50 %.2f ms, p99 %.2f ms\n", p50, p99);
    std::printf("accepted %ld, failed %ld, stored %ld, missing %ld\n", accepted, failed, stored, missing);
    std::printf("server exit status %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    fs::remove_all(folder);
    return missing == 0 && failed == 0 ? 0 : 1;
}
