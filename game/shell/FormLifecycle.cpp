// Start-up and shutdown of the main window.
#include <chrono>
#include <cstdlib>

#include "game/exit/GoToLink.h"
#include "game/exit/LinkNote.h"
#include "game/input/PadInput.h"
#include "game/menus/MenuSprites.h"
#include "game/runs/RunKeeper.h"
#include "game/menus/TextBoxes.h"
#include "game/menus/TextMeasurer.h"
#include "game/online/UnsentStore.h"
#include "game/online/UploadTask.h"
#include "game/Unit_pr.h"
#include "game/runs/RunWatcher.h"
#include "platform/Headless.h"

TForm1::TForm1(platform::Application& application, platform::IClock& clock)
    : App(application), World(WorldServices, ZorvaSprite1, KeysDown, KeysReleased), ZorvaScreen1(&application),
      ZorvaImageList1(&ZorvaScreen1), GameImageList(&ZorvaScreen1), ShareList(&ZorvaScreen1), ZorvaFont1(&ZorvaScreen1),
      ZorvaFont3(&ZorvaScreen1), ZorvaBitmapFont1(&ZorvaScreen1), ZorvaTimer1(application, clock),
      ZorvaGUI1(application, &ZorvaScreen1), ZorvaFader1(&ZorvaScreen1), Sound3D(clock),
      MenuTexts(std::make_unique<TTextMeasurer>(textboxes::kFace)) {
    ZorvaScreen1.Width = 800;
    ZorvaScreen1.Height = 600;
    ZorvaScreen1.SetBpp(32);
    ZorvaScreen1.Pool = plManaged;
    ZorvaScreen1.ScaleX = 1;
    ZorvaScreen1.ScaleY = 1;
    ZorvaScreen1.CenterX = 400;
    ZorvaScreen1.CenterY = 300;
    ZorvaScreen1.OffsetX = 0;
    ZorvaScreen1.OffsetY = 0;
    ZorvaScreen1.SetColor(MakeARGB(255, 255, 255, 255));
    ZorvaScreen1.ShowMouseCursor = false;
    ZorvaScreen1.BackBufferAccess = false;

    ZorvaBitmapFont1.SetZorvaImageList(&ZorvaImageList1);
    ZorvaBitmapFont1.SetZorvaImageIndex(0);
    ZorvaBitmapFont1.SetRed(255);
    ZorvaBitmapFont1.SetGreen(255);
    ZorvaBitmapFont1.SetBlue(255);
    ZorvaBitmapFont1.SetAlpha(255);
    ZorvaBitmapFont1.LineSpace = 10;
    ZorvaBitmapFont1.ScaleX = 1;
    ZorvaBitmapFont1.ScaleY = 1;
    ZorvaBitmapFont1.Spacing = 0;
    ZorvaBitmapFont1.PositionMode = pmTopLeft;
    ZorvaGUI1.ZorvaBitmapFont = &ZorvaBitmapFont1;
    ZorvaSprite1.DrawAreaX1 = ZorvaSprite1.DrawAreaY1 = ZorvaSprite1.DrawAreaX2 = ZorvaSprite1.DrawAreaY2 = 0;

    ZorvaTimer1.SetEnabled(false);
    ZorvaTimer1.SetTargetFPS(0);
    ZorvaTimer1.SetMinFPS(10);
    ZorvaTimer1.SetMaxFPS(120);
    ZorvaTimer1.SetFPSWarningFrames(10);
    ZorvaTimer1.SetLossyMode(false);
    ZorvaTimer1.SetOnTimer([this](TZorvaTimer&) { ZorvaTimer1Timer(); });

    SetUpSound3D();

    App.OnKeyDown = [this](int key) { FormKeyDown(key); };
    App.OnKeyUp = [this](int key) { FormKeyUp(key); };
    App.OnMouseDown = [this](platform::MouseButton b, int x, int y) { FormMouseDown(b, x, y); };
    App.OnCloseQuery = [this] { return FormCloseQuery(); };
    App.OnFullScreenKey = [this] { FormFullScreenKey(); };
    App.OnFocusChange = [this](bool focused) { FormFocusChange(focused); };
    App.OnAudioDevicesChanged = [this] { Sound3D.Output().FollowDefaultDevice(); };
    Runs = std::make_unique<TRunKeeper>(*this);
    HookEngineErrors();
    const char* tickRate = std::getenv("TIDEWICK_TICK_RATE");
    ReportTickRate = tickRate != nullptr && std::string(tickRate) == "1";
}

TForm1::~TForm1() {
    FormDestroy();
    App.OnKeyDown = nullptr;
    App.OnKeyUp = nullptr;
    App.OnMouseDown = nullptr;
    App.OnCloseQuery = nullptr;
    App.OnFullScreenKey = nullptr;
    App.OnFocusChange = nullptr;
    App.OnAudioDevicesChanged = nullptr;
    UnhookEngineErrors();
}

int TForm1::Random(int n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

void TForm1::FormCreate() {
    // 1. Seed the random generator from the clock (or with the seed a script gives).
    seed_ = FixedSeed.value_or(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    rng_.seed(seed_);
    // 2.-4. Settings defaults (windowed, sound level 6, music on, no note),
    // the default score table, no players.
    Config = TConfigValues{};
    AppliedFullScreen = Config.FullScreenOption;
    // 5.
    App.SetCaption("Tidewick");
    ClearKeysReleased();
    // 6. The pictures of the menus, in the player's language.
    ChooseStartLanguage();
    LoadMenuPictures();
    // 7. The GUI takes the window's mouse and keyboard messages.
    ZorvaGUI1.DeviceRestored();
    // 8. The drawing device on the window's client area (a failure ends the program: EngineFailed).
    ZorvaScreen1.AttachWindow(&App);
    ZorvaScreen1.Width = App.ClientWidth();
    ZorvaScreen1.Height = App.ClientHeight();
    ZorvaScreen1.Initialize();
    // 9. The menus' textures.
    ZorvaImageList1.DeviceRestored();
    // 10. (The world's score starts at 0.)
    EditClicked = false;
    // 11. The text font of the menus and the panel.
    ZorvaFont1.SetFont("verdana", 10, 0);
    ZorvaFont1.SetColor(MakeARGB(255, 255, 255, 255));
    // 12. Point sampling: pictures stay sharp.
    ZorvaScreen1.SetFiltering(false);
    // 13. The game's own mouse pointer.
    MouseCursor = MakeSprite<TCursor>(&ZorvaSprite1, *this);
    // 14. Settings, profiles and scores, and the scores still to be sent.
    LoadConfig();
    LoadUnsentScores();
    LoadComfort();
    LoadControls();
    // 15.
    StateTicks = 0;
    // 16. The sound paths.
    Sound3D.CreateAudioPaths();
    // 17.
    GameImagesPending = true;
    // 18. The current player.
    Config.PlayerName = Config.Players[Config.PlayerIndex].Name;
    MaxLevel = Config.Players[Config.PlayerIndex].LevelReached;
    // 19. Every effect at the volume of the sound level.
    ApplySoundVolume(Config.SoundLevel);
    // 20. The goodbye screen and its pictures.
    ExitScreen = std::make_unique<TShareScreen>(*this);
    ExitScreen->LoadConfig();
    LinkNote = std::make_unique<TLinkNote>(ZorvaScreen1, ZorvaImageList1);
    // 21. Game controllers; tests and scripted runs play only with pads of their own.
    PadInput = std::make_unique<TPadInput>(*this);
    PadInput->Start(platform::IsHeadless() || platform::IsScriptedRun());
}

void TForm1::FormShow() {
    ZorvaTimer1.SetEnabled(true);
    // The menu music is loaded (and its thread started) even when it stays off.
    if (TModListItem* music = Music("menumusic")) {
        music->Play();
        if (!Config.MusicOn) music->Stop();
    }
    EnterState(gsLogo);
    // Scores an earlier session could not send go now, once.
    SendUnsentScores();
}

bool TForm1::FormCloseQuery() {
    // A close request from the window system is always granted.
    return true;
}

void TForm1::FormDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    ZorvaTimer1.SetEnabled(false);
    // Uploads still waiting for the server get a moment; those that do not
    // finish in it stay kept and go at the next start.
    FinishUploadsBeforeQuit(std::chrono::seconds(2));
    // Unload ends a paused refill thread too. Playing first, which now fills
    // the buffer at once, would sound all three pieces for a moment.
    // Shutting down: nothing is left to report a sound failure to.
    Sound3D.OnError = nullptr;
    for (const char* name : {"losemusic", "gamemusic", "menumusic"}) {
        if (TModListItem* music = Music(name)) music->Unload();
    }
    // The audio component itself goes with the window's members.
    OpenPlayLink();
}
