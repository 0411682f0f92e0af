/*
 * Runs one upload's work on a detached thread and hands its outcome to the polling thread through
 * a mutex-guarded optional. TakeOutcome empties that optional.
 */
#include "game/online/UploadTask.h"

#include <system_error>
#include <thread>

std::shared_ptr<TUploadTask> TUploadTask::Start(std::function<TUploadOutcome()> work) {
    auto task = std::make_shared<TUploadTask>();
    try {
        // The lambda holds its own shared_ptr to the task, so the outcome has somewhere to go even
        // after every caller has dropped theirs.
        std::thread([task, work = std::move(work)] {
            TUploadOutcome outcome = work();
            std::lock_guard lock(task->mutex_);
            task->outcome_ = std::move(outcome);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to wait on the server: as good as no connection.
        task->outcome_ = TUploadOutcome{};
    }
    return task;
}

std::optional<TUploadOutcome> TUploadTask::TakeOutcome() {
    std::lock_guard lock(mutex_);
    // Moving and then resetting means only the first call after the work finishes gets the
    // outcome; later calls get none.
    std::optional<TUploadOutcome> out = std::move(outcome_);
    outcome_.reset();
    return out;
}
