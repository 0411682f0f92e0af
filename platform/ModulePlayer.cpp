/*
 * Wraps a libopenmpt module handle for loading, configuring and rendering a tracker song. Load
 * parses the bytes into a handle owned by the private Module struct, whose destructor frees it, so
 * Unload and any later Load release the old song by resetting one unique_ptr. The sample rate,
 * channel count and loop flag live on the player even while nothing is loaded: Load reapplies the
 * flag to each new handle, and Render reads frames at the stored rate and channel count. Every
 * query returns zero or an empty string when no module is loaded.
 */
#include "platform/ModulePlayer.h"

#include <libopenmpt/libopenmpt.h>

namespace platform {

// Owns one library handle and destroys it only when it is non-null.
struct ModulePlayer::Module {
    openmpt_module* handle = nullptr;
    ~Module() {
        if (handle) openmpt_module_destroy(handle);
    }
};

namespace {

// The library reports through a callback by default; we ask for nothing on stderr.
void QuietLog(const char*, void*) {}
// Asks the library neither to log nor to store the error, so failures surface only through return
// values.
int QuietError(int, void*) { return OPENMPT_ERROR_FUNC_RESULT_NONE; }

// Copies a string the library allocated, then hands it back to openmpt_free_string; a null pointer
// gives an empty string.
std::string TakeString(const char* text) {
    if (!text) return {};
    std::string result = text;
    openmpt_free_string(text);
    return result;
}

}  // namespace

ModulePlayer::ModulePlayer() = default;
ModulePlayer::~ModulePlayer() = default;

bool ModulePlayer::Load(const void* data, size_t size) {
    // Unloads first, so a failed load leaves the player with no module rather than the previous
    // one.
    Unload();
    if (!data || size == 0) return false;
    int error = 0;
    const char* errorMessage = nullptr;
    openmpt_module* handle = openmpt_module_create_from_memory2(data, size, QuietLog, nullptr, QuietError, nullptr,
                                                                &error, &errorMessage, nullptr);
    // The message is released unread; callers learn only success or failure.
    openmpt_free_string(errorMessage);
    if (!handle) return false;
    module_ = std::make_unique<Module>();
    module_->handle = handle;
    // The repeat count belongs to each module handle, so the stored loop flag is applied again to
    // every newly loaded one.
    SetFlags(flags_);
    return true;
}

void ModulePlayer::Unload() { module_.reset(); }

bool ModulePlayer::Loaded() const { return module_ != nullptr; }

bool ModulePlayer::SetFormat(int sampleRate, int channels, int bitsPerSample) {
    // bitsPerSample is only checked, never stored: Render always writes 16-bit samples.
    if (bitsPerSample != 16 || (channels != 1 && channels != 2)) return false;
    if (sampleRate < 8000 || sampleRate > 192000) return false;
    sampleRate_ = sampleRate;
    channels_ = channels;
    return true;
}

size_t ModulePlayer::Render(void* buffer, size_t bytes) {
    if (!module_ || !buffer) return 0;
    const size_t frameBytes = static_cast<size_t>(channels_) * sizeof(int16_t);
    // Whole frames only: with stereo a frame is 4 bytes, so 1002 bytes give 250 frames and the
    // last 2 bytes stay untouched.
    const size_t frames = bytes / frameBytes;
    if (frames == 0) return 0;
    int16_t* out = static_cast<int16_t*>(buffer);
    const size_t rendered = channels_ == 2
                                ? openmpt_module_read_interleaved_stereo(module_->handle, sampleRate_, frames, out)
                                : openmpt_module_read_mono(module_->handle, sampleRate_, frames, out);
    // The library returns a frame count, 0 once the song has ended, and it is turned back into
    // bytes here.
    return rendered * frameBytes;
}

void ModulePlayer::SetFlags(uint32_t flags) {
    flags_ = flags;
    // A repeat count of -1 loops forever; 0 plays the song once and then stops.
    if (module_) openmpt_module_set_repeat_count(module_->handle, (flags & LoopFlag) ? -1 : 0);
}

double ModulePlayer::DurationSeconds() const {
    return module_ ? openmpt_module_get_duration_seconds(module_->handle) : 0.0;
}

double ModulePlayer::PositionSeconds() const {
    return module_ ? openmpt_module_get_position_seconds(module_->handle) : 0.0;
}

std::string ModulePlayer::LoadWarnings() const {
    return module_ ? TakeString(openmpt_module_get_metadata(module_->handle, "warnings")) : std::string();
}

std::string ModulePlayer::Title() const {
    return module_ ? TakeString(openmpt_module_get_metadata(module_->handle, "title")) : std::string();
}

int ModulePlayer::ChannelCount() const { return module_ ? openmpt_module_get_num_channels(module_->handle) : 0; }

int ModulePlayer::PatternCount() const { return module_ ? openmpt_module_get_num_patterns(module_->handle) : 0; }

int ModulePlayer::OrderCount() const { return module_ ? openmpt_module_get_num_orders(module_->handle) : 0; }

int ModulePlayer::InstrumentCount() const { return module_ ? openmpt_module_get_num_instruments(module_->handle) : 0; }

}  // namespace platform
