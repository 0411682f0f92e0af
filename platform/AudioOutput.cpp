/*
 * A software mixer for sound output: loaded sounds (segments) play as voices routed through paths,
 * and looping stereo ring buffers (streams) play beside them with position notifications. Render
 * sums every voice and stream into a float accumulator and writes clamped 16-bit stereo at Rate.
 * All of this lives in State behind one mutex, shared by the public methods and the SDL device
 * callback, which calls Render. Segments, paths and streams draw ids from one counter, so no two
 * share an id. OpenDefault opens the default device, and FollowDefaultDevice can close a lost
 * device and open a new one.
 */
#include "platform/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/Headless.h"

namespace platform {

namespace {

// LoadSegment converts the 16-bit source to floats and clamps channels to 1 or 2; repeats is
// copied into each voice when it starts playing.
struct Segment {
    int sampleRate = 0;
    int channels = 1;
    std::vector<float> samples;  // interleaved, -1..1
    uint32_t repeats = 0;
    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
};

// A rate of 0 plays the segment at its own sample rate; x, y and z matter only to a Positional
// path.
struct Path {
    AudioPathKind kind = AudioPathKind::Stereo;
    float gain = 1.0f;
    int32_t rate = 0;
    float x = 0, y = 0, z = 0;
};

// segmentId and path let StopSegment, StopPath and IsSegmentPlaying find the voice; position is
// fractional so a voice can be resampled.
struct Voice {
    std::shared_ptr<const Segment> segment;
    AudioOutput::Id segmentId = 0;
    AudioOutput::Id path = 0;
    double position = 0;  // in source frames
    uint32_t repeatsLeft = 0;
};

// buffer loops as a ring while playing; notifyFrames are frame indices whose index in the list is
// what notify receives.
struct Stream {
    int sampleRate = 22050;
    std::vector<int16_t> buffer;  // interleaved stereo
    std::vector<size_t> notifyFrames;
    std::function<void(int)> notify;
    double position = 0;
    bool playing = false;
    size_t Frames() const { return buffer.size() / 2; }
};

// Treats the value as hundredths of a decibel: 10^(h/2000). For example, -600 gives about 0.501.
// Values above 0 count as 0 (gain 1), and Silence or below gives 0.
float GainOf(int32_t hundredths) {
    if (hundredths <= AudioOutput::Silence) return 0.0f;
    return static_cast<float>(std::pow(10.0, std::min(hundredths, 0) / 2000.0));
}

}  // namespace

// Every field is guarded by mutex; mix is reused between renders and resized by Render.
struct AudioOutput::State {
    mutable std::mutex mutex;
    Id nextId = 1;
    std::unordered_map<Id, std::shared_ptr<Segment>> segments;
    std::unordered_map<Id, Path> paths;
    std::unordered_map<Id, Stream> streams;
    std::vector<Voice> voices;
    float listenerX = 0, listenerY = 0, listenerZ = 0;
    std::vector<float> mix;  // stereo accumulator

    // Left and right gain of a voice on its path.
    void VoiceGains(const Path& path, float& left, float& right) const {
        left = right = path.gain;
        if (path.kind != AudioPathKind::Positional) return;
        // A simple model: full level within one unit, then falling with
        // distance; panned by the sideways offset from the listener.
        const float dx = path.x - listenerX, dy = path.y - listenerY, dz = path.z - listenerZ;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        const float attenuation = distance > 1.0f ? 1.0f / distance : 1.0f;
        // Example: a source 2 units to the listener's right (dx 2) has distance 2 and attenuation
        // 0.5, and pan 1, so left becomes 0 and right 0.5 times the path gain.
        const float pan = distance > 0.0f ? std::clamp(dx / std::max(distance, 1.0f), -1.0f, 1.0f) : 0.0f;
        left *= attenuation * std::min(1.0f, 1.0f - pan);
        right *= attenuation * std::min(1.0f, 1.0f + pan);
    }

    // Takes a voice that ran past its sound's end back into it, one repetition
    // for each whole length passed: a step can be longer than a short sound.
    // False when the repetitions run out.
    static bool WrapVoice(Voice& v, size_t length) {
        // Example: length 100, position 250, repeatsLeft 3 gives whole 2, leaving one repeat and
        // position 50. With repeatsLeft 1 the voice ends. Passing exactly repeatsLeft lengths is
        // allowed and leaves 0.
        const double whole = std::floor(v.position / static_cast<double>(length));
        if (v.repeatsLeft != InfiniteRepeats) {
            if (whole > static_cast<double>(v.repeatsLeft)) return false;
            v.repeatsLeft -= static_cast<uint32_t>(whole);
        }
        v.position = std::fmod(v.position, static_cast<double>(length));
        return true;
    }

    // Adds one voice into the mix; false once it has finished.
    bool MixVoice(Voice& v, size_t frames) {
        const auto found = paths.find(v.path);
        // A voice whose path was released ends here and is removed by Render.
        if (found == paths.end()) return false;
        const Path& path = found->second;
        const Segment& s = *v.segment;
        const size_t length = s.Frames();
        if (length == 0) return false;
        // step is source frames per output frame. A source at half of Rate gives 0.5, so each
        // source frame spans two output frames.
        const double rate = path.rate > 0 ? path.rate : s.sampleRate;
        const double step = rate / Rate;
        float left, right;
        VoiceGains(path, left, right);
        // Any kind other than Stereo downmixes a stereo segment so its path gains alone place it.
        const bool mono = s.channels == 1 || path.kind != AudioPathKind::Stereo;
        for (size_t i = 0; i < frames; ++i) {
            // The wrap is checked before reading, so index never reaches length.
            if (v.position >= static_cast<double>(length) && !WrapVoice(v, length)) return false;
            const size_t index = static_cast<size_t>(v.position);
            const float t = static_cast<float>(v.position - static_cast<double>(index));
            // The frame to interpolate towards wraps to 0 while repeats remain; otherwise the last
            // frame holds.
            const size_t next = index + 1 < length ? index + 1 : (v.repeatsLeft ? 0 : index);
            float l, r;
            if (s.channels == 1) {
                // Linear interpolation between neighbouring frames, weighted by the fractional
                // part t.
                l = r = s.samples[index] + (s.samples[next] - s.samples[index]) * t;
            } else {
                l = s.samples[index * 2] + (s.samples[next * 2] - s.samples[index * 2]) * t;
                r = s.samples[index * 2 + 1] + (s.samples[next * 2 + 1] - s.samples[index * 2 + 1]) * t;
                if (mono) l = r = 0.5f * (l + r);
            }
            mix[i * 2] += l * left;
            mix[i * 2 + 1] += r * right;
            v.position += step;
        }
        return true;
    }

    // A playing stream loops with no end; its 16-bit samples are scaled to -1..1 before being
    // added to the mix.
    void MixStream(Stream& s, size_t frames) {
        const size_t length = s.Frames();
        if (!s.playing || length == 0) return;
        const double step = static_cast<double>(s.sampleRate) / Rate;
        for (size_t i = 0; i < frames; ++i) {
            const size_t index = static_cast<size_t>(s.position);
            const float t = static_cast<float>(s.position - static_cast<double>(index));
            // The modulo lets the last frame blend into the first, because the buffer is a ring.
            const size_t next = (index + 1) % length;
            for (size_t c = 0; c < 2; ++c) {
                const float a = s.buffer[index * 2 + c], b = s.buffer[next * 2 + c];
                mix[i * 2 + c] += (a + (b - a) * t) / 32768.0f;
            }
            // The cursor advances one output frame at a time, so notifications fire in the order
            // the offsets are passed.
            AdvanceStream(s, step);
        }
    }

    // Moves the cursor and reports the notification offsets it reaches.
    void AdvanceStream(Stream& s, double step) {
        const double length = static_cast<double>(s.Frames());
        const double old = s.position;
        double now = old + step;
        const bool wrapped = now >= length;
        if (wrapped) now = std::fmod(now, length);
        s.position = now;
        for (size_t k = 0; k < s.notifyFrames.size(); ++k) {
            const double at = static_cast<double>(s.notifyFrames[k]);
            // Example: length 100, old 99.5, step 1 gives now 0.5 and a wrap. An offset at 99.8 is
            // reached, through old < at, but one at 10 is not. notify runs on the rendering thread
            // with the mutex held, so it must not call the locking methods of AudioOutput.
            const bool reached = wrapped ? (old < at || at <= now) : (old < at && at <= now);
            if (reached && s.notify) s.notify(static_cast<int>(k));
        }
    }

    void Render(int16_t* out, size_t frames) {
        // Voices are mixed and those that finished are removed in one pass; streams follow, and
        // the sum is clamped before scaling to 16 bits.
        mix.assign(frames * 2, 0.0f);
        voices.erase(std::remove_if(voices.begin(), voices.end(), [&](Voice& v) { return !MixVoice(v, frames); }),
                     voices.end());
        for (auto& [id, stream] : streams) MixStream(stream, frames);
        for (size_t i = 0; i < frames * 2; ++i)
            out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f));
    }
};

namespace {

void DeviceCallback(void* userdata, Uint8* stream, int bytes) {
    // SDL gives bytes; each frame is two int16 channels, so frames = bytes / 4.
    static_cast<AudioOutput*>(userdata)->Render(reinterpret_cast<int16_t*>(stream),
                                                static_cast<size_t>(bytes) / (2 * sizeof(int16_t)));
}

}  // namespace

AudioOutput::AudioOutput(Mode mode) : mode_(mode), state_(std::make_unique<State>()) {}

std::shared_ptr<AudioOutput> AudioOutput::CreateSilent() {
    return std::shared_ptr<AudioOutput>(new AudioOutput(Mode::Silent));
}

std::shared_ptr<AudioOutput> AudioOutput::CreateCaptured() {
    return std::shared_ptr<AudioOutput>(new AudioOutput(Mode::Captured));
}

namespace {

// The number of OpenDevice calls still to fail once the subsystem is up; set by FailNextOpens.
std::atomic<int> failingOpens{0};

}  // namespace

// Headless runs get a silent output. A failed open still leaves followsDevices_ set, so
// FollowDefaultDevice can open a device that appears later.
std::shared_ptr<AudioOutput> AudioOutput::OpenDefault() {
    if (IsHeadless()) return CreateSilent();
    std::shared_ptr<AudioOutput> output(new AudioOutput(Mode::Device));
    output->followsDevices_ = true;
    if (!output->OpenDevice()) output->mode_ = Mode::Silent;
    return output;
}

void AudioOutput::FailNextOpens(int count) { failingOpens = count; }

bool AudioOutput::OpenDevice() {
    // The subsystem stays up without a device, so that a device plugged in later is announced.
    if (!audioStarted_) audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audioStarted_) return false;
    // The forced failures are spent only after the subsystem started, so each one stands for a
    // real device open.
    if (failingOpens > 0) {
        --failingOpens;
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = Rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = DeviceFrames;
    want.callback = DeviceCallback;
    want.userdata = this;
    // A null name requests the default device. No allowed changes means SDL converts to exactly
    // this format, rate and channel count, which Render assumes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) return false;
    // Devices open paused; unpausing starts the callbacks.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::CloseDevice() {
    // Waits for a running callback, so the state outlives every use of it.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    // Cleared so that a device opened later is not reported gone.
    lostForTest_ = false;
}

bool AudioOutput::DeviceGone() const {
    // SDL reports a disconnected device as stopped; lostForTest_ stands in for that after
    // SimulateDeviceLoss.
    return device_ != 0 && (lostForTest_ || SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED);
}

// Meant to be called repeatedly: a device found gone is closed and silenced first, so a new
// default device can be opened in the same call.
bool AudioOutput::FollowDefaultDevice() {
    if (!followsDevices_) return HasDevice();
    if (DeviceGone()) {
        CloseDevice();
        mode_ = Mode::Silent;
    }
    if (device_ == 0 && OpenDevice()) mode_ = Mode::Device;
    return HasDevice();
}

void AudioOutput::SimulateDeviceLoss() {
    if (device_ == 0) return;
    // As a device that went away: it stops calling back.
    SDL_PauseAudioDevice(device_, 1);
    lostForTest_ = true;
}

AudioOutput::~AudioOutput() {
    // The device is closed before the subsystem quits, and before state_ is destroyed, so no
    // callback can reach freed state.
    CloseDevice();
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::HasDevice() const { return mode_ == Mode::Device; }

void AudioOutput::Render(int16_t* out, size_t frames) {
    std::lock_guard lock(state_->mutex);
    state_->Render(out, frames);
}

// The sample conversion happens outside the lock; only the id and the map insert are guarded.
AudioOutput::Id AudioOutput::LoadSegment(const WavSound& sound) {
    auto segment = std::make_shared<Segment>();
    segment->sampleRate = sound.sampleRate;
    segment->channels = std::clamp(sound.channels, 1, 2);
    segment->samples.resize(sound.samples.size());
    std::transform(sound.samples.begin(), sound.samples.end(), segment->samples.begin(),
                   [](int16_t v) { return v / 32768.0f; });
    std::lock_guard lock(state_->mutex);
    const Id id = state_->nextId++;
    state_->segments[id] = std::move(segment);
    return id;
}

void AudioOutput::UnloadSegment(Id segment) {
    StopSegment(segment);
    std::lock_guard lock(state_->mutex);
    state_->segments.erase(segment);
}

bool AudioOutput::SetSegmentRepeats(Id segment, uint32_t repeats) {
    std::lock_guard lock(state_->mutex);
    const auto found = state_->segments.find(segment);
    if (found == state_->segments.end()) return false;
    found->second->repeats = repeats;
    return true;
}

bool AudioOutput::PlaySegment(Id segment, Id path) {
    std::lock_guard lock(state_->mutex);
    const auto found = state_->segments.find(segment);
    if (found == state_->segments.end() || !state_->paths.count(path)) return false;
    if (mode_ == Mode::Silent) return true;  // nothing would ever advance it
    // A voice takes the segment's repeats at start; a later SetSegmentRepeats does not change
    // voices already playing.
    state_->voices.push_back(Voice{found->second, segment, path, 0.0, found->second->repeats});
    return true;
}

bool AudioOutput::StopSegment(Id segment) {
    std::lock_guard lock(state_->mutex);
    auto& voices = state_->voices;
    voices.erase(std::remove_if(voices.begin(), voices.end(), [&](const Voice& v) { return v.segmentId == segment; }),
                 voices.end());
    // The result says whether the id is loaded, not whether any voice was stopped.
    return state_->segments.count(segment) > 0;
}

bool AudioOutput::IsSegmentPlaying(Id segment) const {
    std::lock_guard lock(state_->mutex);
    return std::any_of(state_->voices.begin(), state_->voices.end(),
                       [&](const Voice& v) { return v.segmentId == segment; });
}

size_t AudioOutput::VoiceCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->voices.size();
}

// channels is only validated, not stored. On failure the id is 0, which the counter, starting at
// 1, never hands out.
AudioOutput::Id AudioOutput::CreatePath(AudioPathKind kind, int channels, std::string& error) {
    if (channels < 1) {
        error = "an audio path needs at least one channel, not " + std::to_string(channels);
        return 0;
    }
    std::lock_guard lock(state_->mutex);
    const Id id = state_->nextId++;
    state_->paths[id] = Path{kind};
    return id;
}

void AudioOutput::ReleasePath(Id path) {
    StopPath(path);
    std::lock_guard lock(state_->mutex);
    state_->paths.erase(path);
}

bool AudioOutput::StopPath(Id path) {
    std::lock_guard lock(state_->mutex);
    auto& voices = state_->voices;
    voices.erase(std::remove_if(voices.begin(), voices.end(), [&](const Voice& v) { return v.path == path; }),
                 voices.end());
    return state_->paths.count(path) > 0;
}

bool AudioOutput::SetPathVolume(Id path, int32_t hundredths) {
    std::lock_guard lock(state_->mutex);
    const auto found = state_->paths.find(path);
    // Only Silence..0 is accepted; anything else leaves the gain unchanged.
    if (found == state_->paths.end() || hundredths > 0 || hundredths < Silence) return false;
    found->second.gain = GainOf(hundredths);
    return true;
}

bool AudioOutput::SetPathRate(Id path, int32_t hertz) {
    std::lock_guard lock(state_->mutex);
    const auto found = state_->paths.find(path);
    // 0 is accepted and makes the path use each segment's own rate.
    if (found == state_->paths.end() || hertz < 0 || hertz > 200000) return false;
    found->second.rate = hertz;
    return true;
}

bool AudioOutput::SetPathPosition(Id path, float x, float y, float z) {
    std::lock_guard lock(state_->mutex);
    const auto found = state_->paths.find(path);
    if (found == state_->paths.end()) return false;
    found->second.x = x;
    found->second.y = y;
    found->second.z = z;
    return true;
}

bool AudioOutput::SetListenerPosition(float x, float y, float z) {
    std::lock_guard lock(state_->mutex);
    state_->listenerX = x;
    state_->listenerY = y;
    state_->listenerZ = z;
    return true;
}

// Bytes become stereo 16-bit frames (4 bytes each), with at least one frame: 8820 bytes gives 2205
// frames. Notify offsets are bytes too, converted the same way and clamped to the last frame.
AudioOutput::Id AudioOutput::CreateStream(int sampleRate, size_t bufferBytes, std::vector<size_t> notifyOffsets,
                                          std::function<void(int)> notify) {
    Stream s;
    s.sampleRate = std::clamp(sampleRate, 1000, 192000);
    s.buffer.assign(std::max<size_t>(bufferBytes / 4, 1) * 2, 0);
    for (size_t offset : notifyOffsets) s.notifyFrames.push_back(std::min(offset / 4, s.Frames() - 1));
    s.notify = std::move(notify);
    std::lock_guard lock(state_->mutex);
    const Id id = state_->nextId++;
    state_->streams[id] = std::move(s);
    return id;
}

void AudioOutput::DestroyStream(Id stream) {
    std::lock_guard lock(state_->mutex);
    state_->streams.erase(stream);
}

bool AudioOutput::WriteStream(Id stream, size_t offset, const void* data, size_t bytes) {
    std::lock_guard lock(state_->mutex);
    const auto found = state_->streams.find(stream);
    if (found == state_->streams.end()) return false;
    std::vector<int16_t>& buffer = found->second.buffer;
    const size_t total = buffer.size() * sizeof(int16_t);
    // Written as a subtraction so that offset + bytes cannot overflow.
    if (offset > total || bytes > total - offset) return false;
    std::memcpy(reinterpret_cast<char*>(buffer.data()) + offset, data, bytes);
    return true;
}

bool AudioOutput::ClearStream(Id stream) {
    std::lock_guard lock(state_->mutex);
    const auto found = state_->streams.find(stream);
    if (found == state_->streams.end()) return false;
    std::fill(found->second.buffer.begin(), found->second.buffer.end(), 0);
    return true;
}

bool AudioOutput::RewindStream(Id stream) {
    std::lock_guard lock(state_->mutex);
    const auto found = state_->streams.find(stream);
    if (found == state_->streams.end()) return false;
    // Playing state is unchanged; a playing stream continues from frame 0.
    found->second.position = 0;
    return true;
}

bool AudioOutput::PlayStream(Id stream) {
    std::lock_guard lock(state_->mutex);
    const auto found = state_->streams.find(stream);
    if (found == state_->streams.end()) return false;
    found->second.playing = true;
    return true;
}

bool AudioOutput::StopStream(Id stream) {
    std::lock_guard lock(state_->mutex);
    const auto found = state_->streams.find(stream);
    if (found == state_->streams.end()) return false;
    // The position is kept, so PlayStream resumes where the stream stopped.
    found->second.playing = false;
    return true;
}

bool AudioOutput::IsStreamPlaying(Id stream) const {
    std::lock_guard lock(state_->mutex);
    const auto found = state_->streams.find(stream);
    return found != state_->streams.end() && found->second.playing;
}

}  // namespace platform
