#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {
class ModulePlayer;
}  // namespace platform

// The music library's interface: player objects that render tracker modules
// to PCM, obtained from the library and counted while they live.

// Player setting: start the song over at its end instead of ending.
constexpr uint32_t MPPMOD_LOOP = 0x10;

class TModPlugPlayer {
public:
    TModPlugPlayer();
    ~TModPlugPlayer();
    TModPlugPlayer(const TModPlugPlayer&) = delete;
    TModPlugPlayer& operator=(const TModPlugPlayer&) = delete;

    // The whole module file in memory; a refusal leaves the player silent.
    void Load(const void* data, size_t size);
    void Unload();
    void SetWaveConfig(int sampleRate, int channels, int bitsPerSample);
    // Renders the next PCM bytes and returns how many; 0 once the song has ended.
    int Read(void* buffer, int bytes);
    void SetSettings(uint32_t flags);
    uint32_t GetSettings() const;

private:
    std::unique_ptr<platform::ModulePlayer> player_;
};

// Obtains a player from the library and counts it; null when the library
// cannot provide one.
std::unique_ptr<TModPlugPlayer> MPP_GetModAPI();
// Gives a player back: the count drops by one.
void ReleaseModPlugPlayer(std::unique_ptr<TModPlugPlayer>& player);
// Players obtained and not yet given back.
int ModPlugPlayerCount();
