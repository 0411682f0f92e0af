/*
 * Finds the game's data folder next to a game program and asks the program for its version.
 * GameDataBeside only looks at the file system. AskGameVersion runs the program with `--version`
 * and an empty environment, reads what it prints, and keeps the version only if the exit status
 * and the output's shape both pass.
 */
#include "tools/tidewick-scores/GameProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

std::string GameDataBeside(const std::string& game) {
    std::error_code ec;
    // The folder is taken from the absolute path, so a bare name like "tidewick" resolves against
    // the current directory.
    const fs::path folder = fs::absolute(game, ec).parent_path();
    // The folder beside the program is tried first, so it wins when both folders hold
    // Data/data1.zil.
    for (const fs::path& candidate : {folder, folder / ".." / "share" / "tidewick"})
        if (fs::is_regular_file(candidate / "Data" / "data1.zil", ec))
            return fs::weakly_canonical(candidate, ec).string();
    return {};
}

// The game runs with no environment and stdin on /dev/null. The child's stdout goes into a pipe,
// which is read until it closes or about 4 KiB has come.
std::optional<std::string> AskGameVersion(const std::string& game, std::string& error) {
    int out[2];
    // O_CLOEXEC keeps both pipe ends out of the child except for the copy dup2 puts on stdout,
    // which does not carry the flag.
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
    // The parent must drop its write end. Otherwise read never sees end-of-file once the child
    // exits.
    close(out[1]);
    std::string text;
    if (rc == 0) {
        char buffer[256];
        ssize_t n;
        while (text.size() < 4096 && (n = read(out[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
        // A crash or non-zero exit empties the text, so the shape check below reports it as a
        // failure.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text.clear();
    }
    close(out[0]);
    const std::string prefix = "tidewick ";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // "tidewick 0.1\n" passes and gives "0.1". "tidewick " alone, "tidewick 0.1 beta", and text
    // with "|" or "," after the prefix are all refused.
    if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size() ||
        text.find_first_of(" \t\n|,", prefix.size()) != std::string::npos) {
        error = "cannot ask " + game + " for its version";
        return std::nullopt;
    }
    return text.substr(prefix.size());
}
