// Failures the engine hands up and exceptions that reach the message loop, as
// the player sees them.
#include "game/shell/ErrorBoxes.h"
#include "game/Unit_pr.h"

void TForm1::HookEngineErrors() {
    const TZorvaErrorEvent failed = [this](const TZorvaError& error) { EngineFailed(error); };
    ZorvaScreen1.OnError = failed;
    ZorvaImageList1.OnError = failed;
    GameImageList.OnError = failed;
    ShareList.OnError = failed;
    ZorvaSprite1.OnError = failed;
    Sound3D.OnError = failed;
    App.OnException = [this](const std::exception& error) { ShowUncaught(error); };
}

void TForm1::UnhookEngineErrors() {
    ZorvaScreen1.OnError = nullptr;
    ZorvaImageList1.OnError = nullptr;
    GameImageList.OnError = nullptr;
    ShareList.OnError = nullptr;
    ZorvaSprite1.OnError = nullptr;
    Sound3D.OnError = nullptr;
    App.OnException = nullptr;
}

void TForm1::EngineFailed(const TZorvaError& error) {
    // A sound is reported once and is silent from then on: the step that
    // played it (a coin, a bite) goes on without it.
    if (error.Kind == TZorvaErrorKind::Sound && !SilencedSounds.insert(error.Source).second) return;
    ShowErrorBox(EngineErrorBox(error, App.Title()));
    // A picture the device cannot take leaves the game unable to draw: it ends after the loop's pass.
    if (error.Kind == TZorvaErrorKind::Texture) App.Terminate();
    if (error.Fatal) {
        ShowErrorBox(ProgramEndsBox());
        ExitProgram(1);
    }
}

void TForm1::ShowUncaught(const std::exception& error) { ShowErrorBox(UncaughtErrorBox(error.what(), App.Title())); }
