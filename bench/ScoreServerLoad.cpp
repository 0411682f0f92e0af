// Load run of tidewick-scores on loopback (outside CTest). Starts the built
// server with a fresh database, lets CLIENTS threads send uploads the way the
// game does (a new connection for each request: the version check, then the
// encoded record with the token it gave), stops the server with SIGTERM and
// checks what the database holds. Every wait is bounded: a server that prints
// no port in 10 s, or a request that gets no answer in 5 s, counts as failed.
//
//   ScoreServerLoad [--clients N] [--uploads N] [--seconds S] [--limit N]
//                   [--server PROGRAM] [--server-args "ARGS"]
//
// --limit N runs the server with --uploads-per-minute N (0, the default, is
// no limit); uploads past it are counted as 429s, not as failures. The
// clients stand for many players, so the server's limit of connections from
// one address is off; version checks are not limited either.
// --server and --server-args run another build (an older one takes other options).
//
// Prints uploads per second, p50/p99/max latency of a whole upload (both
// requests), and accepted, limited (429), failed, stored, missing and
// stored-twice counts. Exit status 1 when an upload failed, went missing or
// was stored twice.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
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

constexpr int kReplyTimeoutMs = 5000;

struct Server {
    pid_t pid = -1;
    int port = -1;
};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Server StartServer(const std::string& program, std::vector<std::string> serverArgs, const fs::path& folder) {
    std::vector<std::string> args = {program, "--port", "0", "--db", (folder / "scores.db").string()};
    args.insert(args.end(), serverArgs.begin(), serverArgs.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const fs::path out = folder / "server.out";
    Server s;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A file, not a pipe: the access log must never fill a pipe nobody reads.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&s.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) s.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (s.pid > 0 && Clock::now() < deadline) {
        const std::string text = ReadText(out);
        const size_t at = text.find(" port ");
        if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
            s.port = std::atoi(text.c_str() + at + 6);
            break;
        }
        int status = 0;
        if (waitpid(s.pid, &status, WNOHANG) == s.pid) {
            s.pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return s;
}

bool WaitFor(int fd, short events, Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, events, 0};
    return poll(&p, 1, static_cast<int>(left)) > 0;
}

struct Reply {
    int status = 0;  // 0: no whole reply in time
    std::string body;
};

// One GET on a new connection, as the game's client makes it; the client
// closes the connection once the body (by its Content-Length) is in.
Reply Get(int port, const std::string& target) {
    Reply reply;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kReplyTimeoutMs);
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return reply;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const bool connecting = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 || errno == EINPROGRESS;
    int error = 0;
    socklen_t size = sizeof error;
    if (!connecting || !WaitFor(fd, POLLOUT, deadline) || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 ||
        error != 0) {
        close(fd);
        return reply;
    }
    const std::string request = "GET " + target +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
                                "Accept: text/html, */*\r\n\r\n";
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        close(fd);
        return reply;
    }
    std::string text;
    char buffer[8192];
    size_t need = std::string::npos;
    while (text.size() < need && WaitFor(fd, POLLIN, deadline)) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
        const size_t head = text.find("\r\n\r\n");
        if (need == std::string::npos && head != std::string::npos) {
            const size_t length = text.find("Content-Length: ");
            if (length == std::string::npos || length > head) break;
            need = head + 4 + std::strtoul(text.c_str() + length + 16, nullptr, 10);
        }
    }
    close(fd);
    if (need == std::string::npos || text.size() < need || text.rfind("HTTP/1.", 0) != 0) return reply;
    reply.status = std::atoi(text.c_str() + 9);
    reply.body = text.substr(text.find("\r\n\r\n") + 4);
    return reply;
}

// A name of up to 12 characters that no other upload of the run has.
std::string UniqueName(long n) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = "L";
    do {
        name += kDigits[n % 36];
        n /= 36;
    } while (n > 0);
    return name;
}

struct ClientResult {
    std::vector<double> latencies;  // milliseconds
    long accepted = 0;
    long limited = 0;
    long failed = 0;
};

void RunClient(int port, std::atomic<long>& next, long total, Clock::time_point deadline, ClientResult& out) {
    for (;;) {
        const long n = next++;
        if (n >= total || Clock::now() >= deadline) break;
        const auto start = Clock::now();
        int status = 0;
        const Reply version = Get(port, "/cgi/version.pl?version&prg=Tidewick");
        if (version.status == 200 && IsVersionReplyOk(version.body)) {
            const std::string record = BuildScoreRecord(
                {UniqueName(n), static_cast<int>(n % 10'000'000), 'T', ServerValueFromReply(version.body), "load"});
            const Reply upload = Get(port, "/cgi/version.pl?hs&prg=Tidewick&inf=" + EncodeText(record));
            status = upload.status == 200 && upload.body == "OK\n" ? 200 : upload.status;
        } else {
            status = version.status;
        }
        out.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (status == 200) ++out.accepted;
        else if (status == 429) ++out.limited;
        else ++out.failed;
    }
}

double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    const size_t i = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(i), values.end());
    return values[i];
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

}  // namespace

int main(int argc, char** argv) {
    int clients = 8;
    long uploads = 20000;
    int seconds = 30;
    int limit = 0;
    std::string program = std::string(TIDEWICK_RUN_DIR) + "/tidewick-scores";
    std::string serverArgs;
    bool argsGiven = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--clients") clients = std::max(1, std::atoi(argv[i + 1]));
        else if (name == "--uploads") uploads = std::max(1L, std::atol(argv[i + 1]));
        else if (name == "--seconds") seconds = std::max(1, std::atoi(argv[i + 1]));
        else if (name == "--limit") limit = std::max(0, std::atoi(argv[i + 1]));
        else if (name == "--server") program = argv[i + 1];
        else if (name == "--server-args") serverArgs = argv[i + 1], argsGiven = true;
    }
    if (!argsGiven)
        serverArgs = "--uploads-per-minute " + std::to_string(limit) +
                     " --version-checks-per-minute 0 --connections-per-address 0";
    const fs::path folder = fs::temp_directory_path() / ("tidewick-load-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const Server server = StartServer(program, Words(serverArgs), folder);
    if (server.port <= 0) {
        std::fprintf(stderr, "ScoreServerLoad: the server did not start\n");
        if (server.pid > 0) kill(server.pid, SIGKILL), waitpid(server.pid, nullptr, 0);
        fs::remove_all(folder);
        return 1;
    }

    std::atomic<long> next{0};
    std::vector<ClientResult> results(static_cast<size_t>(clients));
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(seconds);
    for (int c = 0; c < clients; ++c)
        threads.emplace_back(RunClient, server.port, std::ref(next), uploads, deadline,
                             std::ref(results[static_cast<size_t>(c)]));
    for (std::thread& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    kill(server.pid, SIGTERM);
    int status = 0;
    bool stopped = false;
    for (int i = 0; i < 1000 && !stopped; ++i) {
        stopped = waitpid(server.pid, &status, WNOHANG) == server.pid;
        if (!stopped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!stopped) {
        std::fprintf(stderr, "ScoreServerLoad: the server did not stop within 10 s of SIGTERM\n");
        kill(server.pid, SIGKILL);
        waitpid(server.pid, &status, 0);
    }

    std::vector<double> latencies;
    long accepted = 0, limited = 0, failed = 0;
    for (const ClientResult& r : results) {
        latencies.insert(latencies.end(), r.latencies.begin(), r.latencies.end());
        accepted += r.accepted;
        limited += r.limited;
        failed += r.failed;
    }
    std::string error;
    long stored = -1, twice = 0;
    if (auto store = TScoreStore::Open((folder / "scores.db").string(), error)) {
        if (const auto all = store->All(error)) {
            stored = static_cast<long>(all->size());
            std::set<std::string> names;
            for (const TStoredScore& s : *all) twice += names.insert(s.Name).second ? 0 : 1;
        }
    }
    const long missing = stored < 0 ? accepted : std::max(0L, accepted - (stored - twice));
    const long done = accepted + limited + failed;
    const double p50 = Percentile(latencies, 0.50);
    const double p99 = Percentile(latencies, 0.99);
    const double worst = latencies.empty() ? 0 : *std::max_element(latencies.begin(), latencies.end());
    std::printf("clients %d, uploads %ld in %.2f s (each with its version check, a new connection a request), "
                "server limit %d a minute\n",
                clients, done, elapsed, limit);
    std::printf("uploads/s %.0f\n", static_cast<double>(done) / elapsed);
    std::printf("latency p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", p50, p99, worst);
    std::printf("accepted %ld, limited (429) %ld, failed %ld, stored %ld, missing %ld, stored twice %ld\n", accepted,
                limited, failed, stored, missing, twice);
    std::printf("server exit status %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    fs::remove_all(folder);
    return missing == 0 && failed == 0 && twice == 0 ? 0 : 1;
}
