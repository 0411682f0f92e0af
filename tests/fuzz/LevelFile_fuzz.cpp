// libFuzzer target: the level loader, and for every file it accepts the whole
// level as play builds and runs it (tiles, treasure, the diver, fish on their
// paths, push-out and bites) for a second of ticks, then draws it, in the
// headless game.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "HeadlessGame.h"
#include "platform/MessageBox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TForm1& form = fuzz::Game();
    form.World.LevelData = TLevelData{};  // every input starts from an empty level, so crashes reproduce
    const std::string error =
        LoadLevelBytes(std::string_view(reinterpret_cast<const char*>(data), size), form.World.LevelData, "fuzz");
    if (!error.empty()) return 0;

    form.World.BuildLevel();
    form.World.KeysDown[39] = true;  // the diver swims right and sinks into whatever is there
    for (int tick = 0; tick < 120; ++tick) {
        form.ZorvaSprite1.DeadFree();
        form.ZorvaSprite1.Move(0);
    }
    form.World.KeysDown[39] = false;
    // One frame of what the ticks left, wherever they flung the sprites.
    form.ZorvaScreen1.Clear(0, 0, 0, 0);
    form.ZorvaScreen1.BeginScene();
    form.ZorvaSprite1.Draw();
    form.ZorvaScreen1.EndScene();
    form.World.TearDown();
    platform::ClearRecordedMessageBoxes();
    return 0;
}
