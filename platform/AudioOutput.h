#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/WavFile.h"

namespace platform {

enum class AudioPathKind { Positional, Mono, Stereo };

// The sound output: one device at 44100 Hz stereo with a mixer of our own.
// Short sounds ("segments") play as voices on paths; each path has a volume
// in hundredths of a decibel, a playback rate and a 3D position. Music is fed
// through streaming voices: a ring buffer that reports when its play cursor
// passes given offsets, so the writer can refill the part just played.
//
// Without a device (headless, no sound card) the output is silent: every call
// still succeeds, voices are not kept and streams never advance. A captured
// output has no device either; its owner pulls the mix with Render.
// All calls are thread-safe.
class AudioOutput {
public:
    static constexpr int Rate = 44100;
    static constexpr int DeviceFrames = 1024;
    static constexpr int32_t Silence = -10000;  // hundredths of a decibel
    static constexpr uint32_t InfiniteRepeats = 0xFFFFFFFFu;
    using Id = int;  // 0 is never a valid id

    // The default device, or a silent output when none opens (or in headless mode).
    static std::shared_ptr<AudioOutput> OpenDefault();
    static std::shared_ptr<AudioOutput> CreateSilent();
    static std::shared_ptr<AudioOutput> CreateCaptured();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool HasDevice() const;
    // Follows the system's default output device: one that went away (headphones
    // unplugged) is closed and the default opened in its place; an output that
    // has none opens one as soon as there is one. What plays goes on playing,
    // nothing is reported. Call it on the window's thread when devices come or
    // go; true when there is a device after it.
    bool FollowDefaultDevice();
    // Test hooks: the next device opens fail; the open device counts as gone.
    static void FailNextOpens(int count);
    void SimulateDeviceLoss();
    // Which device is open (0: none), for tests.
    uint32_t DeviceId() const { return device_; }
    // Mixes the next `frames` stereo frames into `out` and advances every voice.
    void Render(int16_t* out, size_t frames);

    // Segments: loaded sounds that can be played any number of times at once.
    Id LoadSegment(const WavSound& sound);
    void UnloadSegment(Id segment);
    // Extra repetitions of the segment for plays started from now on.
    bool SetSegmentRepeats(Id segment, uint32_t repeats);
    // Starts a new voice of the segment on the path, mixed with what already plays.
    bool PlaySegment(Id segment, Id path);
    bool StopSegment(Id segment);
    bool IsSegmentPlaying(Id segment) const;
    size_t VoiceCount() const;

    // Paths. A new path, or 0 with the reason in `error` (a path of no
    // channels could carry no sound).
    Id CreatePath(AudioPathKind kind, int channels, std::string& error);
    Id CreatePath(AudioPathKind kind, int channels) {
        std::string error;
        return CreatePath(kind, channels, error);
    }
    void ReleasePath(Id path);
    bool StopPath(Id path);
    bool SetPathVolume(Id path, int32_t hundredthsOfDecibel);
    bool SetPathRate(Id path, int32_t hertz);  // 0 = each sound's own rate
    bool SetPathPosition(Id path, float x, float y, float z);
    bool SetListenerPosition(float x, float y, float z);

    // Streams of 16-bit stereo PCM. `notify(k)` runs on the mixing thread, with
    // the output locked, whenever the cursor reaches notifyOffsets[k]; it must
    // be quick and must not call back into the output.
    Id CreateStream(int sampleRate, size_t bufferBytes, std::vector<size_t> notifyOffsets,
                    std::function<void(int)> notify);
    void DestroyStream(Id stream);
    bool WriteStream(Id stream, size_t offset, const void* data, size_t bytes);
    bool ClearStream(Id stream);
    bool RewindStream(Id stream);  // the cursor back to the buffer's start
    bool PlayStream(Id stream);  // loops over the buffer from its current position
    bool StopStream(Id stream);  // keeps the position
    bool IsStreamPlaying(Id stream) const;

private:
    enum class Mode { Device, Captured, Silent };
    struct State;
    explicit AudioOutput(Mode mode);
    bool OpenDevice();
    void CloseDevice();
    bool DeviceGone() const;

    std::atomic<Mode> mode_;
    uint32_t device_ = 0;
    bool audioStarted_ = false;  // the audio subsystem is running (device or not)
    bool followsDevices_ = false;  // a silent or captured output never opens one
    bool lostForTest_ = false;
    std::unique_ptr<State> state_;
};

}  // namespace platform
