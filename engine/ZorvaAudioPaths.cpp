// Audio paths of the audio component and the pooled choice between them.
#include <algorithm>
#include <stdexcept>

#include "engine/ZorvaSound3D.h"

namespace {

platform::AudioPathKind KindOf(TAudioPathType type) {
    switch (type) {
    case apt3D: return platform::AudioPathKind::Positional;
    case aptMono: return platform::AudioPathKind::Mono;
    default: return platform::AudioPathKind::Stereo;
    }
}

} // namespace

TAudioPathListItem::~TAudioPathListItem() { Release(); }

void TAudioPathListItem::Create() {
    if (path_) return;
    path_ = owner_.Output().CreatePath(KindOf(AudioPathType), Channels);
    if (!path_) throw std::runtime_error("Failed to create standard audio path. DirectX 8 may not be installed");
    // A new path's buffer runs at its native 22050 Hz until a Play sets a rate;
    // the item's Frequency is not applied here.
    owner_.Output().SetPathRate(path_, NativeRate);
}

void TAudioPathListItem::Release() {
    if (!path_) return;
    owner_.Output().ReleasePath(path_);
    path_ = 0;
}

void TAudioPathListItem::SetVolume(int volume) {
    attenuation_ = std::clamp(volume, 0, 100) * 100 - 10000;
    if (path_ && !owner_.Output().SetPathVolume(path_, attenuation_)) throw std::runtime_error("Error setting volume");
}

void TAudioPathListItem::SetFrequency(int32_t hertz) {
    hertz = std::max(hertz, 0);
    if (hertz == frequency_) return;
    frequency_ = hertz;
    if (path_ && !owner_.Output().SetPathRate(path_, hertz)) throw std::runtime_error("Error setting frequency");
}

void TAudioPathListItem::SetPosition(float x, float y, float z) {
    x_ = x;
    y_ = y;
    z_ = z;
    if (path_ && AudioPathType == apt3D && !owner_.Output().SetPathPosition(path_, x, y, z))
        throw std::runtime_error("Error setting sound position");
}

void TAudioPathListItem::SetListenerPosition(float x, float y, float z) {
    if (path_ && !owner_.Output().SetListenerPosition(x, y, z))
        throw std::runtime_error("Error setting listener position");
}

bool TAudioPathListItem::IsBusy() {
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
    return last;
}

void TAudioPathListCollection::Clear() { items_.clear(); }
