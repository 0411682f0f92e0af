#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "game/online/ScoreUpload.h"

// One score upload running on a thread of its own, so the window's ticks,
// drawing and input go on while it waits. The thread is detached: nobody
// waits for it, not even at quit; it keeps the task alive until it is done.
class TUploadTask {
public:
    static std::shared_ptr<TUploadTask> Start(std::function<TUploadOutcome()> work);

    // The outcome once the work is done; nothing while it runs.
    std::optional<TUploadOutcome> TakeOutcome();

    // The score's identity in the queue of unsent scores (empty: it is not kept there).
    std::string Identity;
    // A score sent again on its own (at start, after a game): its outcome shows no box.
    bool Quiet = false;

private:
    std::mutex mutex_;
    std::optional<TUploadOutcome> outcome_;
};
