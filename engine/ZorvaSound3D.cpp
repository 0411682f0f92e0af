/*
 * Builds the audio component around a given output or the default one, tears its lists down in a
 * fixed order, creates the platform side of every path, routes failures to OnError and sends each
 * listener move to all paths.
 */
#include "engine/ZorvaSound3D.h"

TZorvaSound3D::TZorvaSound3D(platform::IClock& clock, std::shared_ptr<platform::AudioOutput> output)
    : clock_(clock), output_(output ? std::move(output) : platform::AudioOutput::OpenDefault()) {}

TZorvaSound3D::~TZorvaSound3D() {
    // Paths first (each stops what plays on it), then sounds, then music.
    AudioPathList.Clear();
    SoundList.Clear();
    ModList.Clear();
}

bool TZorvaSound3D::CreateAudioPaths() {
    for (int i = 0; i < AudioPathList.Count(); ++i)
        if (!AudioPathList.Items(i).Create()) return false;
    return true;
}

bool TZorvaSound3D::Fail(TZorvaErrorKind kind, const std::string& message, const std::string& source) const {
    ReportTo(OnError, TZorvaError{kind, message, source});
    return false;
}

void TZorvaSound3D::SetListenerAxis(int axis, float value) {
    // An unchanged coordinate returns at once. A change sends all three coordinates, not just the
    // one that moved, to every path.
    if (listener_[static_cast<size_t>(axis)] == value) return;
    listener_[static_cast<size_t>(axis)] = value;
    for (int i = 0; i < AudioPathList.Count(); ++i)
        AudioPathList.Items(i).SetListenerPosition(listener_[0], listener_[1], listener_[2]);
}
