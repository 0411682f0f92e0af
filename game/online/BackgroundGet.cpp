/*
 * Runs one HTTP GET on a detached thread and holds its reply until a caller polls TakeReply. The
 * thread and the caller share the task through shared_ptr, so it lives until both let go; a mutex
 * guards the reply.
 */
#include "game/online/BackgroundGet.h"

#include <system_error>
#include <thread>

std::shared_ptr<TBackgroundGet> TBackgroundGet::Start(const std::string& url, HttpGetter get) {
    auto task = std::make_shared<TBackgroundGet>();
    try {
        std::thread([task, url, get = std::move(get)] {
            platform::HttpReply reply = get(url);
            std::lock_guard lock(task->mutex_);
            task->reply_ = std::move(reply);
        }).detach();
    } catch (const std::system_error&) {
        // When no thread can start, a failed reply is ready at once, so polling ends with that
        // failure instead of never getting a reply.
        task->reply_ = platform::HttpReply{false, 0, {}, "no thread to wait on the server"};
    }
    return task;
}

std::optional<platform::HttpReply> TBackgroundGet::TakeReply() {
    std::lock_guard lock(mutex_);
    std::optional<platform::HttpReply> out = std::move(reply_);
    // Moving out of an optional leaves it engaged, so it is reset here; each reply is taken only
    // once, and later calls return empty.
    reply_.reset();
    return out;
}
