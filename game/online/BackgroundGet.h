#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "game/online/ScoreUpload.h"

// One GET on a thread of its own, so the window's ticks go on while it waits.
// The thread is detached and keeps the task alive until it is done.
class TBackgroundGet {
public:
    static std::shared_ptr<TBackgroundGet> Start(const std::string& url, HttpGetter get);

    // The reply once it came (or failed); nothing while it runs.
    std::optional<platform::HttpReply> TakeReply();

private:
    std::mutex mutex_;
    std::optional<platform::HttpReply> reply_;
};
