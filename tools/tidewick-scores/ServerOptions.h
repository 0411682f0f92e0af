#pragma once
#include <optional>
#include <string>
#include <vector>

struct TServerOptions {
    std::string Bind = "127.0.0.1";
    int Port = TIDEWICK_SCORE_PORT;  // 0 picks a free port
    std::string Database = "tidewick-scores.db";
    char Key = TIDEWICK_SCORE_KEY[0];
    int UploadsPerMinute = 60;  // per client address; 0 turns the limit off
};

inline constexpr const char* kServerUsage =
    "tidewick-scores [--bind ADDRESS] [--port N] [--db FILE] [--key C] [--uploads-per-minute N]";

// Null (with `error` set) for an unknown option or a bad value.
std::optional<TServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error);
