#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ZorvaErrors.h"
#include "engine/ZorvaModList.h"
#include "platform/AudioOutput.h"
#include "platform/Clock.h"

class TZorvaSound3D;
class TSoundListItem;

enum TAudioPathType : uint8_t { apt3D, aptMono, aptStereo };

// The first sentence of the message for a path the output cannot make; the
// output's reason follows it.
inline constexpr const char* kPathFailure = "Failed to create standard audio path.";
enum TAudioPathPool : uint8_t { appUseIndex, app3D, appMono, appStereo };

// An output channel: sounds played on it share its volume, rate and position.
class TAudioPathListItem {
public:
    static constexpr int32_t NativeRate = 22050;

    explicit TAudioPathListItem(TZorvaSound3D& owner) : owner_(owner) {}
    ~TAudioPathListItem();
    TAudioPathListItem(const TAudioPathListItem&) = delete;
    TAudioPathListItem& operator=(const TAudioPathListItem&) = delete;

    std::string Name;
    TAudioPathType AudioPathType = apt3D;
    bool Pool = false;
    int32_t Channels = 16;

    // Creates the platform path; CreateAudioPaths calls it. The setters below
    // store their value and pass it on to the platform path when there is one.
    // Each returns false when the output refuses (reported to the component's OnError).
    bool Create();
    bool Created() const { return path_ != 0; }
    void Release();

    // 0..100 (clamped): Attenuation = V x 100 - 10000 hundredths of a decibel.
    bool SetVolume(int volume);
    int32_t Attenuation() const { return attenuation_; }
    int32_t Frequency() const { return frequency_; }
    bool SetFrequency(int32_t hertz);  // 0 = the sound's own rate
    bool SetPosition(float x, float y, float z);
    float PositionX() const { return x_; }
    float PositionY() const { return y_; }
    float PositionZ() const { return z_; }
    bool SetListenerPosition(float x, float y, float z);

    // Busy while its current sound plays (or within 250 ms of being started).
    bool IsBusy();

    TSoundListItem* CurrentSound = nullptr;
    uint32_t StartTime = 0;

    platform::AudioOutput::Id PlatformPath() const { return path_; }

private:
    friend class TSoundListItem;
    // The setters without the report: null, or the message of the refusal.
    // A sound's Play reports a refusal as its own failure.
    const char* ApplyVolume(int volume);
    const char* ApplyFrequency(int32_t hertz);
    const char* ApplyPosition(float x, float y, float z);
    bool Reported(const char* failure) const;

    TZorvaSound3D& owner_;
    int32_t frequency_ = NativeRate;
    int32_t attenuation_ = 0;
    float x_ = 0, y_ = 0, z_ = 0;
    platform::AudioOutput::Id path_ = 0;
};

class TAudioPathListCollection {
public:
    explicit TAudioPathListCollection(TZorvaSound3D& owner) : owner_(owner) {}
    TAudioPathListItem& Add();
    int Count() const { return static_cast<int>(items_.size()); }
    TAudioPathListItem& Items(int index) const;
    int IndexOf(const TAudioPathListItem* item) const;
    // A free pooled path of the type, taken in rotation; when all are busy the
    // last one examined; null when no pooled path has the type.
    TAudioPathListItem* ChoosePath(TAudioPathType type);
    void Clear();

    std::array<uint32_t, 3> PoolCursor{};

private:
    TZorvaSound3D& owner_;
    std::vector<std::unique_ptr<TAudioPathListItem>> items_;
};

// A short sound effect loaded from a wave file.
class TSoundListItem {
public:
    explicit TSoundListItem(TZorvaSound3D& owner) : owner_(owner) {}
    ~TSoundListItem();
    TSoundListItem(const TSoundListItem&) = delete;
    TSoundListItem& operator=(const TSoundListItem&) = delete;

    std::string Name;
    int32_t Volume = 100;
    int32_t Frequency = 0;
    int32_t Pan = 0;  // stored only
    float SoundPositionX = 0, SoundPositionY = 0, SoundPositionZ = 0;
    int32_t AudioPathIndex = 0;
    TAudioPathPool AudioPathPool = appUseIndex;
    TAudioPathListItem* LastPath = nullptr;

    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& fileName) { fileName_ = fileName; }  // does not reload
    bool Loaded() const { return loaded_; }
    bool Loop() const { return loop_; }
    // The operations below return false (Play: null) when they fail; the
    // failure, named after the sound, goes to the component's OnError.
    bool SetLoop(bool loop);
    uint32_t RepeatCount() const { return repeatCount_; }
    bool SetRepeatCount(uint32_t count);

    bool Load();
    bool Unload();
    // Mixes a new instance over whatever sounds; returns the path, or null
    // (also when no path of its kind exists, which is no failure).
    TAudioPathListItem* Play();
    bool Stop();
    bool IsPlaying() const;

private:
    TAudioPathListItem* ChooseOwnPath();
    bool Fail(const std::string& message) const;

    TZorvaSound3D& owner_;
    std::string fileName_;
    bool loaded_ = false;
    bool loop_ = false;
    uint32_t repeatCount_ = 0;
    platform::AudioOutput::Id segment_ = 0;
};

class TSoundListCollection {
public:
    explicit TSoundListCollection(TZorvaSound3D& owner) : owner_(owner) {}
    TSoundListItem& Add();
    // First item named exactly `name` (case-sensitive), or null.
    TSoundListItem* Find(const std::string& name) const;
    int Count() const { return static_cast<int>(items_.size()); }
    TSoundListItem& Items(int index) const;
    void Clear();

private:
    TZorvaSound3D& owner_;
    std::vector<std::unique_ptr<TSoundListItem>> items_;
};

// The audio component: output channels, sound effects and music modules.
class TZorvaSound3D {
public:
    // Opens the default output unless one is given (tests pass a captured one).
    explicit TZorvaSound3D(platform::IClock& clock = platform::SystemClock(),
                           std::shared_ptr<platform::AudioOutput> output = nullptr);
    ~TZorvaSound3D();
    TZorvaSound3D(const TZorvaSound3D&) = delete;
    TZorvaSound3D& operator=(const TZorvaSound3D&) = delete;

    // Creates the platform path of every AudioPathList item, in order; stops
    // with false at one that cannot be made (reported).
    bool CreateAudioPaths();

    float ListenerPositionX() const { return listener_[0]; }
    float ListenerPositionY() const { return listener_[1]; }
    float ListenerPositionZ() const { return listener_[2]; }
    void SetListenerPositionX(float value) { SetListenerAxis(0, value); }
    void SetListenerPositionY(float value) { SetListenerAxis(1, value); }
    void SetListenerPositionZ(float value) { SetListenerAxis(2, value); }

    platform::AudioOutput& Output() const { return *output_; }
    platform::IClock& Clock() const { return clock_; }

    // Failures of paths, sounds and music, on the thread that called the
    // failing operation (never the music's own thread).
    TZorvaErrorEvent OnError;
    // Hands a failure to OnError; false, for the failing operation to return.
    bool Fail(TZorvaErrorKind kind, const std::string& message, const std::string& source) const;

private:
    void SetListenerAxis(int axis, float value);

    platform::IClock& clock_;
    std::shared_ptr<platform::AudioOutput> output_;
    std::array<float, 3> listener_{};

public:
    // Declared after the output, so they go before it.
    TSoundListCollection SoundList{*this};
    TAudioPathListCollection AudioPathList{*this};
    TModListCollection ModList{*this};
};
