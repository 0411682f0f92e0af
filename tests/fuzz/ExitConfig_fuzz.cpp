// libFuzzer target: the goodbye screen's "wdata\config.ini" reader, in the
// headless game with the shipped pictures: whatever the text, the screen is
// read, hovered, drawn through its countdown and its links are followed.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "HeadlessGame.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TForm1& form = fuzz::Game();
    form.ShareList.ImageList.Clear();
    TShareScreen screen(form);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    screen.LoadConfigFrom(in);
    if (screen.Valid) {
        screen.UpdateHover();
        for (int frame = 0; frame < 3; ++frame) {
            form.ZorvaScreen1.Clear(0, 0, 0, 0);
            form.ZorvaScreen1.BeginScene();
            screen.Draw();
            form.ZorvaScreen1.EndScene();
            screen.Countdown = frame == 0 ? 0 : -1;
        }
        for (const TButton& button : screen.Buttons)
            if (!button.IsExit()) screen.Activate(button);
    }
    platform::ClearRecordedShellOpens();
    platform::ClearRecordedMessageBoxes();
    return 0;
}
