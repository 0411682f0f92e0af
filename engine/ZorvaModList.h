#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ModPlugSDK.h"
#include "platform/AudioOutput.h"

class TZorvaSound3D;

// The thread that keeps one music module's buffer filled. It calls its
// handler over and over while it runs; paused, it sleeps on a condition
// variable until resumed or terminated. It starts paused.
class TModPlugEventThread {
public:
    using Handler = std::function<void(TModPlugEventThread&)>;
    explicit TModPlugEventThread(Handler handler);
    // Terminates and waits until the thread has left its loop.
    ~TModPlugEventThread();
    TModPlugEventThread(const TModPlugEventThread&) = delete;
    TModPlugEventThread& operator=(const TModPlugEventThread&) = delete;

    void Resume();
    void Suspend();  // safe from the thread itself; pauses do not count up
    void Terminate();
    // Terminates and waits until the thread has left its loop (at most one event wait).
    void TerminateAndWait();
    bool Suspended() const;
    bool Terminated() const;

    // Marks buffer event `index` (0 or 1) as signalled.
    void Signal(int index);
    // Forgets events not yet waited for.
    void ClearEvents();
    // Waits up to `timeout` for a signalled event and resets it; -1 on time-out,
    // termination or a pause request.
    int WaitForEvent(std::chrono::milliseconds timeout);

private:
    void Execute();

    Handler handler_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool suspended_ = true;
    bool terminated_ = false;
    bool events_[2] = {false, false};
    std::thread thread_;  // last: starts after the fields above exist
};

// One music module: a player, a two-second streaming buffer with refill
// points at its start and middle, and the thread that refills it.
class TModListItem {
public:
    static constexpr int SampleRate = 22050;
    static constexpr size_t BufferSize = 176400;  // two seconds of 16-bit stereo
    static constexpr size_t HalfSize = BufferSize / 2;

    explicit TModListItem(TZorvaSound3D& owner);
    ~TModListItem();
    TModListItem(const TModListItem&) = delete;
    TModListItem& operator=(const TModListItem&) = delete;

    std::string Name;
    // How long the refill thread waits for a buffer event before it looks again.
    // Stop and Unload wake it at once; set before the first Play.
    std::chrono::milliseconds EventWait{500};
    uint32_t RepeatCount = 0;  // stored only
    int32_t Volume = 100;  // stored only: playback does not apply it

    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& fileName) { fileName_ = fileName; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }  // applied at the next Play
    bool Loaded() const { return loaded_; }
    // The loudness the music is rendered at, 0..100 percent of the module's own
    // (clamped); heard from the next rendered half-buffer on.
    void SetGainPercent(int percent) { gainPercent_ = percent < 0 ? 0 : (percent > 100 ? 100 : percent); }
    int GainPercent() const { return gainPercent_; }

    // Each returns false when it fails; the failure, named after the module,
    // goes to the audio component's OnError (never from the refill thread).
    bool Load();
    bool Play();
    bool Stop();
    bool Unload();

    // For checks: refills done so far, and whether the refill thread is paused.
    uint64_t RefillCount() const;
    bool Paused() const;

private:
    // Stops the buffer and pauses the thread; false when the output refused.
    bool StopBuffer();
    void EventStep(TModPlugEventThread& thread);
    void Refill(int index);
    // Renders the next `HalfSize` bytes into the buffer at `start`; the bytes rendered (0 at the song's end).
    int RenderHalf(size_t start);
    // Fills both halves from the buffer's start; false when the song has nothing left.
    bool FillBothHalves();

    TZorvaSound3D& owner_;
    std::string fileName_;
    bool loop_ = false;
    bool loaded_ = false;
    std::unique_ptr<TModPlugPlayer> player_;
    platform::AudioOutput::Id buffer_ = 0;
    std::mutex lock_;  // held around every player call and buffer fill made while the thread may run
    bool primed_ = false;  // the buffer holds music to play on from (guarded by lock_)
    mutable std::mutex countMutex_;
    uint64_t refills_ = 0;
    std::vector<char> scratch_;
    std::atomic<int> gainPercent_{100};
    std::unique_ptr<TModPlugEventThread> eventThread_;  // last: it uses the fields above
};

class TModListCollection {
public:
    explicit TModListCollection(TZorvaSound3D& owner) : owner_(owner) {}
    TModListItem& Add();
    // First item named exactly `name`, or null.
    TModListItem* Find(const std::string& name) const;
    int Count() const { return static_cast<int>(items_.size()); }
    TModListItem& Items(int index) const;
    void Clear();

private:
    TZorvaSound3D& owner_;
    std::vector<std::unique_ptr<TModListItem>> items_;
};
