#include "engine/ZorvaModList.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/ZorvaSound3D.h"
#include "platform/WavFile.h"

namespace {

// 16-bit samples scaled to `percent` of their loudness.
void ScaleSamples(std::vector<char>& bytes, int percent) {
    if (percent >= 100) return;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t sample = 0;
        std::memcpy(&sample, bytes.data() + i, 2);
        sample = static_cast<int16_t>(sample * percent / 100);
        std::memcpy(bytes.data() + i, &sample, 2);
    }
}

}  // namespace

TModPlugEventThread::TModPlugEventThread(Handler handler)
    : handler_(std::move(handler)), thread_([this] { Execute(); }) {}

TModPlugEventThread::~TModPlugEventThread() { TerminateAndWait(); }

void TModPlugEventThread::TerminateAndWait() {
    Terminate();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void TModPlugEventThread::Execute() {
    if (!handler_) {
        Terminate();
        return;
    }
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return !suspended_ || terminated_; });
            if (terminated_) return;
        }
        handler_(*this);
    }
}

void TModPlugEventThread::Resume() {
    {
        std::lock_guard lock(mutex_);
        suspended_ = false;
    }
    wake_.notify_all();
}

void TModPlugEventThread::Suspend() {
    {
        std::lock_guard lock(mutex_);
        suspended_ = true;
    }
    wake_.notify_all();
}

void TModPlugEventThread::Terminate() {
    {
        std::lock_guard lock(mutex_);
        terminated_ = true;
    }
    wake_.notify_all();
}

bool TModPlugEventThread::Suspended() const {
    std::lock_guard lock(mutex_);
    return suspended_;
}

bool TModPlugEventThread::Terminated() const {
    std::lock_guard lock(mutex_);
    return terminated_;
}

void TModPlugEventThread::Signal(int index) {
    {
        std::lock_guard lock(mutex_);
        events_[index & 1] = true;
    }
    wake_.notify_all();
}

void TModPlugEventThread::ClearEvents() {
    std::lock_guard lock(mutex_);
    events_[0] = events_[1] = false;
}

int TModPlugEventThread::WaitForEvent(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, timeout, [this] { return events_[0] || events_[1] || terminated_ || suspended_; });
    for (int k = 0; k < 2; ++k) {
        if (events_[k]) {
            events_[k] = false;
            return k;
        }
    }
    return -1;
}

TModListItem::TModListItem(TZorvaSound3D& owner) : owner_(owner) {}

TModListItem::~TModListItem() { Unload(); }

bool TModListItem::Load() {
    player_ = MPP_GetModAPI();
    if (!player_)
        return owner_.Fail(
            TZorvaErrorKind::Music,
            "Error initializing ModPlug library, please make sure that mppsdk.dll is somewhere in your path!", Name);
    platform::AudioOutput& output = owner_.Output();
    if (buffer_) output.DestroyStream(buffer_);
    // The cursor reaching the middle means the first half has just played,
    // and reaching the start again means the second half has.
    buffer_ = output.CreateStream(SampleRate, BufferSize, {0, HalfSize}, [this](int index) {
        if (eventThread_) eventThread_->Signal(index);
    });
    player_->SetWaveConfig(SampleRate, 2, 16);
    scratch_.assign(HalfSize, 0);
    if (!eventThread_)
        eventThread_ = std::make_unique<TModPlugEventThread>([this](TModPlugEventThread& t) { EventStep(t); });
    // An unreadable file, like data the player refuses, leaves the music silent.
    std::string bytes;
    if (platform::ReadWholeFile(fileName_, bytes)) player_->Load(bytes.data(), bytes.size());
    {
        std::lock_guard lock(lock_);
        primed_ = false;
    }
    loaded_ = true;
    return true;
}

bool TModListItem::Play() {
    if (!loaded_ && !Load()) return false;
    {
        std::lock_guard lock(lock_);
        const uint32_t flags = player_->GetSettings();
        player_->SetSettings(loop_ ? flags | MPPMOD_LOOP : flags & ~MPPMOD_LOOP);
        // Heard at once: an empty buffer gets both halves now rather than a
        // buffer's worth of silence before the first refill. A stopped module
        // kept what it had queued and plays on from there without a gap.
        // A song with nothing left is silence, not a failure.
        if (!primed_ && !FillBothHalves()) return true;
    }
    eventThread_->Resume();
    owner_.Output().PlayStream(buffer_);
    return true;
}

int TModListItem::RenderHalf(size_t start) {
    const int rendered =
        std::clamp(player_->Read(scratch_.data(), static_cast<int>(HalfSize)), 0, static_cast<int>(HalfSize));
    // Past the song's end the half holds silence rather than old sound.
    std::memset(scratch_.data() + rendered, 0, HalfSize - static_cast<size_t>(rendered));
    ScaleSamples(scratch_, gainPercent_);
    owner_.Output().WriteStream(buffer_, start, scratch_.data(), HalfSize);
    return rendered;
}

bool TModListItem::FillBothHalves() {
    platform::AudioOutput& output = owner_.Output();
    eventThread_->ClearEvents();
    output.RewindStream(buffer_);
    if (RenderHalf(0) == 0) {
        output.ClearStream(buffer_);
        return false;
    }
    RenderHalf(HalfSize);
    primed_ = true;
    return true;
}

bool TModListItem::StopBuffer() {
    const bool stopped = !loaded_ || owner_.Output().StopStream(buffer_);
    if (eventThread_) eventThread_->Suspend();
    return stopped;
}

bool TModListItem::Stop() {
    return StopBuffer() || owner_.Fail(TZorvaErrorKind::Music, "Error stopping .mod sound buffer", Name);
}

bool TModListItem::Unload() {
    if (!loaded_ || !player_) return true;
    const bool stopped = Stop();
    // The thread is gone before the pointer to it changes: it reads it in Stop.
    eventThread_->TerminateAndWait();
    eventThread_.reset();
    owner_.Output().DestroyStream(buffer_);
    buffer_ = 0;
    player_->Unload();
    ReleaseModPlugPlayer(player_);
    loaded_ = false;
    return stopped;
}

void TModListItem::EventStep(TModPlugEventThread& thread) {
    const int index = thread.WaitForEvent(EventWait);
    if (index >= 0) Refill(index);
}

void TModListItem::Refill(int index) {
    // Index 1: the cursor reached the middle, so the first half is free.
    const size_t start = index == 1 ? 0 : HalfSize;
    int rendered;
    {
        std::lock_guard lock(lock_);
        rendered = RenderHalf(start);
        if (rendered == 0) primed_ = false;  // the next Play starts from an empty buffer
    }
    // On this thread nobody could be told of a refusal; the thread pauses either way.
    if (rendered == 0) StopBuffer();
    std::lock_guard lock(countMutex_);
    ++refills_;
}

uint64_t TModListItem::RefillCount() const {
    std::lock_guard lock(countMutex_);
    return refills_;
}

bool TModListItem::Paused() const { return !eventThread_ || eventThread_->Suspended(); }

TModListItem& TModListCollection::Add() {
    items_.push_back(std::make_unique<TModListItem>(owner_));
    return *items_.back();
}

TModListItem* TModListCollection::Find(const std::string& name) const {
    for (const auto& item : items_)
        if (item->Name == name) return item.get();
    return nullptr;
}

TModListItem& TModListCollection::Items(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return *items_[static_cast<size_t>(index)];
}

void TModListCollection::Clear() { items_.clear(); }
