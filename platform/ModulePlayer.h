#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A tracker-module renderer: load a module from memory, choose the output
// format, render PCM bytes on demand, loop on request. One object per module;
// not thread-safe (callers serialise their calls).
class ModulePlayer {
public:
    // The loop bit of Flags(): the song starts over at its end instead of ending.
    static constexpr uint32_t LoopFlag = 0x10;

    ModulePlayer();
    ~ModulePlayer();
    ModulePlayer(const ModulePlayer&) = delete;
    ModulePlayer& operator=(const ModulePlayer&) = delete;

    // Replaces any loaded module; false when the data is not a module.
    bool Load(const void* data, size_t size);
    void Unload();
    bool Loaded() const;

    // Output format for Render. Only 16-bit samples, 1 or 2 channels;
    // other values leave the format unchanged and return false.
    bool SetFormat(int sampleRate, int channels, int bitsPerSample);
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }

    // Renders up to `bytes` bytes of interleaved PCM and returns how many were
    // written: fewer at the song's end, 0 once it has ended (or nothing is loaded).
    size_t Render(void* buffer, size_t bytes);

    uint32_t Flags() const { return flags_; }
    void SetFlags(uint32_t flags);

    // Facts about the loaded module, for checks and tools.
    double DurationSeconds() const;  // one pass through the song
    double PositionSeconds() const;
    std::string LoadWarnings() const;  // the loader's complaints, one per line
    std::string Title() const;
    int ChannelCount() const;
    int PatternCount() const;
    int OrderCount() const;
    int InstrumentCount() const;

private:
    struct Module;
    std::unique_ptr<Module> module_;
    int sampleRate_ = 22050;
    int channels_ = 2;
    uint32_t flags_ = 0;
};

}  // namespace platform
