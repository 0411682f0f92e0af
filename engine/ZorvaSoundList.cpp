// Sound effects of the audio component.
#include <stdexcept>

#include "engine/ZorvaSound3D.h"
#include "platform/WavFile.h"

namespace {
// For this many milliseconds after Play, IsPlaying answers true without asking the output whether
// the segment plays.
constexpr uint32_t StartGraceMs = 250;
}  // namespace

TSoundListItem::~TSoundListItem() {
    // The paths may still point here; they go first when the component goes.
    if (loaded_) {
        owner_.Output().UnloadSegment(segment_);
        loaded_ = false;
    }
}

bool TSoundListItem::Fail(const std::string& message) const {
    return owner_.Fail(TZorvaErrorKind::Sound, message, Name);
}

// A failed wave read leaves any earlier segment loaded and untouched. A successful one replaces
// it, then gives the new segment either endless repeats (when looping) or the stored repeat count.
bool TSoundListItem::Load() {
    platform::WavSound sound;
    std::string error;
    if (!platform::LoadWavFile(fileName_, sound, error)) return Fail("Error loading sound: " + fileName_);
    platform::AudioOutput& output = owner_.Output();
    if (segment_) output.UnloadSegment(segment_);
    segment_ = output.LoadSegment(sound);
    loaded_ = true;
    if (loop_) {
        if (!output.SetSegmentRepeats(segment_, platform::AudioOutput::InfiniteRepeats))
            return Fail("Error looping sound");
    } else {
        output.SetSegmentRepeats(segment_, repeatCount_);
    }
    return true;
}

bool TSoundListItem::Unload() {
    if (!loaded_) return true;
    // Stopping first means no path still names this sound. The segment is unloaded even when
    // stopping failed, and that failure is what Unload returns.
    const bool stopped = Stop();
    owner_.Output().UnloadSegment(segment_);
    segment_ = 0;
    loaded_ = false;
    return stopped;
}

TAudioPathListItem* TSoundListItem::ChooseOwnPath() {
    switch (AudioPathPool) {
    // A fixed path by index. The pool kinds instead ask the path list for one of that type, which
    // can be null.
    case appUseIndex: return &owner_.AudioPathList.Items(AudioPathIndex);
    case app3D: return owner_.AudioPathList.ChoosePath(apt3D);
    case appMono: return owner_.AudioPathList.ChoosePath(aptMono);
    case appStereo: return owner_.AudioPathList.ChoosePath(aptStereo);
    }
    return nullptr;
}

TAudioPathListItem* TSoundListItem::Play() {
    // Loads on first use; a failed load has already been reported by Load.
    if (!loaded_ && !Load()) return nullptr;
    TAudioPathListItem* path = ChooseOwnPath();
    // A path whose platform side is not created yet plays nothing.
    if (path && path->Created()) {
        // The first refusal ends the Play; the steps before it stay done.
        const char* refused = path->ApplyVolume(Volume);
        if (refused == nullptr) refused = path->ApplyFrequency(Frequency);
        if (refused == nullptr) refused = path->ApplyPosition(SoundPositionX, SoundPositionY, SoundPositionZ);
        if (refused == nullptr && !owner_.Output().PlaySegment(segment_, path->PlatformPath()))
            refused = "Error playing sound";
        if (refused != nullptr) {
            Fail(refused);
            return nullptr;
        }
        path->CurrentSound = this;
        path->StartTime = owner_.Clock().Milliseconds();
    }
    // LastPath is recorded even when no path was started, so IsPlaying checks the path chosen by
    // the latest Play.
    LastPath = path;
    return path;
}

bool TSoundListItem::Stop() {
    const bool stopped = !loaded_ || owner_.Output().StopSegment(segment_);
    // Every path still naming this sound is released even when the output refused to stop, so
    // IsPlaying stops seeing it.
    for (int i = 0; i < owner_.AudioPathList.Count(); ++i) {
        TAudioPathListItem& path = owner_.AudioPathList.Items(i);
        if (path.CurrentSound == this) path.CurrentSound = nullptr;
    }
    return stopped || Fail("Error stopping sound");
}

bool TSoundListItem::IsPlaying() const {
    if (!loaded_ || !segment_ || !LastPath || LastPath->CurrentSound != this) return false;
    // Unsigned subtraction survives a clock wrap: StartTime 4294967000 and now 200 give 496 ms
    // elapsed.
    const uint32_t elapsed = owner_.Clock().Milliseconds() - LastPath->StartTime;
    return elapsed < StartGraceMs || owner_.Output().IsSegmentPlaying(segment_);
}

bool TSoundListItem::SetLoop(bool loop) {
    if (loop == loop_) return true;
    loop_ = loop;
    if (!loaded_) return true;
    platform::AudioOutput& output = owner_.Output();
    if (loop_) {
        if (!output.SetSegmentRepeats(segment_, platform::AudioOutput::InfiniteRepeats))
            return Fail("Error looping sound");
    } else if (!output.SetSegmentRepeats(segment_, repeatCount_)) {
        return Fail("Error setting number of repeat counts");
    }
    return true;
}

bool TSoundListItem::SetRepeatCount(uint32_t count) {
    if (count == repeatCount_) return true;
    repeatCount_ = count;
    // While looping, the new count is only stored; SetLoop(false) or the next Load applies it.
    if (loaded_ && !loop_ && !owner_.Output().SetSegmentRepeats(segment_, repeatCount_))
        return Fail("Error setting number of repeat counts");
    return true;
}

TSoundListItem& TSoundListCollection::Add() {
    items_.push_back(std::make_unique<TSoundListItem>(owner_));
    return *items_.back();
}

TSoundListItem* TSoundListCollection::Find(const std::string& name) const {
    for (const auto& item : items_)
        if (item->Name == name) return item.get();
    return nullptr;
}

TSoundListItem& TSoundListCollection::Items(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return *items_[static_cast<size_t>(index)];
}

// Destroying each item unloads its segment when loaded. Paths still pointing at a sound are not
// cleared here, so the component clears its paths first.
void TSoundListCollection::Clear() { items_.clear(); }
