#pragma once
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/art/world/WorldPictureTable.h"
#include "engine/ZorvaSprite.h"
#include "game/world/World.h"
#include "support/FakePicture.h"

// The world's services without the game: a fake picture of the right frame
// size for every picture the world uses, a record of the sounds played, and
// random numbers from a fixed seed (or the values a test queues).
class FakeWorldServices final : public IWorldServices {
public:
    FakeWorldServices() {
        for (const TWorldPictureUse& use : kWorldPictures)
            pictures_[use.Name] = std::make_unique<FakePicture>(use.TileWidth * use.Patterns, use.TileHeight,
                                                                use.TileWidth, use.TileHeight);
    }

    TSpritePicture* GamePicture(const std::string& name) override {
        const auto found = pictures_.find(name);
        return found == pictures_.end() ? nullptr : found->second.get();
    }
    FakePicture* Fake(const std::string& name) { return static_cast<FakePicture*>(GamePicture(name)); }

    void PlaySoundEffect(const std::string& name) override { Sounds.push_back(name); }

    // The next queued value (kept inside 0 .. n - 1), else one from the generator.
    int Random(int n) override {
        if (n <= 0) return 0;
        if (!Next.empty()) {
            const int value = Next.front();
            Next.pop_front();
            return ((value % n) + n) % n;
        }
        return std::uniform_int_distribution<int>(0, n - 1)(Generator);
    }

    std::vector<std::string> Sounds;
    std::deque<int> Next;
    std::mt19937 Generator{1};

private:
    std::map<std::string, std::unique_ptr<FakePicture>> pictures_;
};

// A world on its own: fake services, key tables and a sprite engine of its own.
struct TestWorld {
    FakeWorldServices Services;
    TKeyTable KeysDown{};
    TKeyTable KeysReleased{};
    TWorld World{Services, Sprites, KeysDown, KeysReleased};
    // Declared last, so it frees its sprites while the world they refer to still stands.
    TZorvaSprite Sprites;

    // One main tick of play as the playing state runs it: free, move.
    void Tick() {
        Sprites.DeadFree();
        Sprites.Move(0);
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) Tick();
    }

    // Live sprites of type T, in list order.
    template <class T>
    std::vector<T*> SpritesOf() {
        std::vector<T*> found;
        for (int i = 0; i < Sprites.Count(); ++i)
            if (auto* s = dynamic_cast<T*>(Sprites.Items(i)); s != nullptr && !s->Killed) found.push_back(s);
        return found;
    }
};
