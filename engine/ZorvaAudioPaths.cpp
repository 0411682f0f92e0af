// Audio paths of the audio component and the pooled choice between them.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/ZorvaSound3D.h"

namespace {

// Any type other than 3D or mono, stereo included, gets a stereo platform path.
platform::AudioPathKind KindOf(TAudioPathType type) {
    switch (type) {
    case apt3D: return platform::AudioPathKind::Positional;
    case aptMono: return platform::AudioPathKind::Mono;
    default: return platform::AudioPathKind::Stereo;
    }
}

}  // namespace

TAudioPathListItem::~TAudioPathListItem() { Release(); }

bool TAudioPathListItem::Create() {
    // Creating again while a path exists keeps that path and reports success.
    if (path_) return true;
    std::string reason;
    path_ = owner_.Output().CreatePath(KindOf(AudioPathType), Channels, reason);
    // The platform's reason is appended to the failure text, and the result is whatever the
    // owner's Fail returns.
    if (!path_) return owner_.Fail(TZorvaErrorKind::AudioPath, WithReason(kPathFailure, reason), Name);
    // A new path's buffer runs at its native 22050 Hz until a Play sets a rate;
    // the item's Frequency is not applied here.
    owner_.Output().SetPathRate(path_, NativeRate);
    return true;
}

void TAudioPathListItem::Release() {
    if (!path_) return;
    owner_.Output().ReleasePath(path_);
    path_ = 0;
}

const char* TAudioPathListItem::ApplyVolume(int volume) {
    // Maps volume 0..100 onto attenuation -10000..0 in steps of 100, e.g. 50 gives -5000;
    // out-of-range values clamp first, and the value is stored even when no path exists yet.
    attenuation_ = std::clamp(volume, 0, 100) * 100 - 10000;
    if (path_ && !owner_.Output().SetPathVolume(path_, attenuation_)) return "Error setting volume";
    return nullptr;
}

const char* TAudioPathListItem::ApplyFrequency(int32_t hertz) {
    hertz = std::max(hertz, 0);
    // Negative rates become 0, and a rate equal to the stored one makes no device call.
    if (hertz == frequency_) return nullptr;
    frequency_ = hertz;
    if (path_ && !owner_.Output().SetPathRate(path_, hertz)) return "Error setting frequency";
    return nullptr;
}

const char* TAudioPathListItem::ApplyPosition(float x, float y, float z) {
    x_ = x;
    y_ = y;
    z_ = z;
    // The position is always remembered but only sent to the device for an existing 3D path.
    if (path_ && AudioPathType == apt3D && !owner_.Output().SetPathPosition(path_, x, y, z))
        return "Error setting sound position";
    return nullptr;
}

bool TAudioPathListItem::Reported(const char* failure) const {
    // A null failure means success; otherwise the owner's Fail decides the result.
    return failure == nullptr || owner_.Fail(TZorvaErrorKind::Sound, failure, Name);
}

bool TAudioPathListItem::SetVolume(int volume) { return Reported(ApplyVolume(volume)); }

bool TAudioPathListItem::SetFrequency(int32_t hertz) { return Reported(ApplyFrequency(hertz)); }

bool TAudioPathListItem::SetPosition(float x, float y, float z) { return Reported(ApplyPosition(x, y, z)); }

bool TAudioPathListItem::SetListenerPosition(float x, float y, float z) {
    // The listener is device-wide; an item without a path of its own reports success without
    // forwarding it.
    if (path_ && !owner_.Output().SetListenerPosition(x, y, z)) return Reported("Error setting listener position");
    return true;
}

bool TAudioPathListItem::IsBusy() {
    // Dropping a sound that has stopped frees this path for the pool to hand out again.
    const bool busy = CurrentSound && CurrentSound->IsPlaying();
    if (!busy) CurrentSound = nullptr;
    return busy;
}

TAudioPathListItem& TAudioPathListCollection::Add() {
    items_.push_back(std::make_unique<TAudioPathListItem>(owner_));
    return *items_.back();
}

TAudioPathListItem& TAudioPathListCollection::Items(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return *items_[static_cast<size_t>(index)];
}

int TAudioPathListCollection::IndexOf(const TAudioPathListItem* item) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)].get() == item) return i;
    return -1;
}

TAudioPathListItem* TAudioPathListCollection::ChoosePath(TAudioPathType type) {
    // Round-robin per type: the search starts just after the path last chosen for this type, so
    // with 4 items and cursor 1 it tries indices 2, 3, 0, 1; with no items the loop never runs and
    // no modulo by zero occurs.
    const uint32_t start = PoolCursor[type];
    const uint32_t count = static_cast<uint32_t>(items_.size());
    TAudioPathListItem* last = nullptr;
    for (uint32_t i = 1; i <= count; ++i) {
        const uint32_t index = (start + i) % count;
        TAudioPathListItem& path = *items_[index];
        if (!path.Pool || path.AudioPathType != type) continue;
        last = &path;
        if (!path.IsBusy()) {
            PoolCursor[type] = index;
            return &path;
        }
    }
    // When every pooled path of the type is busy, the last one visited is returned without moving
    // the cursor; with none of that type the result is null.
    return last;
}

void TAudioPathListCollection::Clear() { items_.clear(); }
