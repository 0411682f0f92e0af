/*
 * Wraps a platform module player behind the music library's interface: each TModPlugPlayer
 * forwards loading, output format, rendering and flag calls to its own platform::ModulePlayer,
 * while the free functions hand players out and take them back and keep a process-wide count.
 */
#include "engine/ModPlugSDK.h"

#include <atomic>

#include "platform/ModulePlayer.h"

namespace {
// Raised by MPP_GetModAPI and lowered by ReleaseModPlugPlayer; atomic so calls from several
// threads keep it exact.
std::atomic<int> playerCount{0};
}  // namespace

TModPlugPlayer::TModPlugPlayer() : player_(std::make_unique<platform::ModulePlayer>()) {}
TModPlugPlayer::~TModPlugPlayer() = default;

void TModPlugPlayer::Load(const void* data, size_t size) { player_->Load(data, size); }
void TModPlugPlayer::Unload() { player_->Unload(); }

void TModPlugPlayer::SetWaveConfig(int sampleRate, int channels, int bitsPerSample) {
    player_->SetFormat(sampleRate, channels, bitsPerSample);
}

int TModPlugPlayer::Read(void* buffer, int bytes) {
    // A zero or negative request returns 0 without reaching the player, the same value that
    // signals the song's end.
    if (bytes <= 0) return 0;
    return static_cast<int>(player_->Render(buffer, static_cast<size_t>(bytes)));
}

void TModPlugPlayer::SetSettings(uint32_t flags) { player_->SetFlags(flags); }
uint32_t TModPlugPlayer::GetSettings() const { return player_->Flags(); }

std::unique_ptr<TModPlugPlayer> MPP_GetModAPI() {
    auto player = std::make_unique<TModPlugPlayer>();
    ++playerCount;
    return player;
}

void ReleaseModPlugPlayer(std::unique_ptr<TModPlugPlayer>& player) {
    // An already empty pointer is not counted, so releasing twice lowers the count only once.
    if (!player) return;
    player.reset();
    --playerCount;
}

int ModPlugPlayerCount() { return playerCount.load(); }
