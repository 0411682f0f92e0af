// Failures the engine hands up and exceptions that reach the message loop, as
// the player sees them.
#include "game/shell/ErrorBoxes.h"
#include "game/Unit_pr.h"

namespace {

// Gives every engine component of the form the same OnError (none: nullptr).
void SetEngineErrorHandler(TForm1& form, const TZorvaErrorEvent& handler) {
    for (TZorvaErrorEvent* slot :
         {&form.ZorvaScreen1.OnError, &form.ZorvaImageList1.OnError, &form.GameImageList.OnError,
          &form.ShareList.OnError, &form.ZorvaSprite1.OnError, &form.Sound3D.OnError})
        *slot = handler;
}

}  // namespace

void TForm1::HookEngineErrors() {
    SetEngineErrorHandler(*this, [this](const TZorvaError& error) { EngineFailed(error); });
    App.OnException = [this](const std::exception& error) { ShowUncaught(error); };
}

void TForm1::UnhookEngineErrors() {
    SetEngineErrorHandler(*this, nullptr);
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
