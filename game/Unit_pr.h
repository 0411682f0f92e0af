#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ZorvaBitmapFont.h"
#include "engine/ZorvaFader.h"
#include "engine/ZorvaFont.h"
#include "engine/ZorvaGUI.h"
#include "engine/ZorvaImageList.h"
#include "engine/ZorvaScreen.h"
#include "engine/ZorvaSound3D.h"
#include "engine/ZorvaSprite.h"
#include "engine/ZorvaTimer.h"
#include "game/store/ConfigFile.h"
#include "game/GameStates.h"
#include "game/shell/FormWorldServices.h"
#include "game/world/World.h"
#include "game/store/Profiles.h"
#include "game/store/ComfortFile.h"
#include "game/exit/Share.h"
#include "game/lang/GameLanguages.h"
#include "game/online/WorldTableView.h"
#include "game/input/ControlWords.h"
#include "game/input/Controls.h"
#include "game/input/KeyRouter.h"
#include "platform/Application.h"

class TMenuScreen;
class TRunWatcher;
class TBackgroundGet;
class TCursor;
class TMenuLight;
class THelpButton;
class TChooseLine;
class TZorvaEdit;
class TZorvaScrollBar;
class TZorvaBar;
class TZorvaButton;
class TGameMenuScreen;
class TUploadTask;
class TUnsentStore;
class TLinkNote;
class TPadInput;
class TRunKeeper;
class TTextMeasurer;
struct TTextBox;
struct TCuttableText;

// The main window: owns every component for the whole run, holds the
// game-wide values, and runs one tick handler per frame chosen by GameState.
// Member functions are defined in files by concern (start-up and shutdown,
// window events, state tables, shell states, play states).
class TForm1 {
public:
    // `clock` drives the frame timer; tests pass a clock of their own.
    TForm1(platform::Application& application, platform::IClock& clock);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Window events.
    void FormCreate();
    void FormShow();
    void ZorvaTimer1Timer();
    // A key's virtual key, with platform::kKeyFromPad set when a pad's button sent it.
    void FormKeyDown(int key);
    void FormKeyUp(int key);
    void FormMouseDown(platform::MouseButton button, int x, int y);
    bool FormCloseQuery();
    void FormDestroy();
    // Desktop events: Alt+Enter or F11 switches full screen as the options
    // page does; losing the keyboard during play pauses the game.
    void FormFullScreenKey();
    void FormFocusChange(bool focused);

    // The state tables: a number without an entry does nothing.
    void EnterState(int state);
    void LeaveState(int state);
    void TickState(int state);
    // Leave the current state, then enter `next`.
    void ChangeState(int next);
    // True for states whose screens exist.
    static bool HasScreen(int state);

    void ClearKeysReleased() { KeysReleased.fill(false); }

    // Level play.
    void StartNewGame();
    void DrawStatus();
    void ScorePanelYes();
    void ScorePanelNo();
    void ExitMenuYes();
    void ExitMenuNo();

    // Settings, profiles and the score table.
    void LoadConfig();  // reads Config.cfg when it exists
    void SaveConfig();  // writes Config; a failure is reported and the values stay
    void AcceptFirstPlayer(const std::string& editText);
    void AddPlayer(const std::string& editText);
    void SelectPlayer(int index);
    void DeletePlayer(int& chooseIndex);
    // After completing `level`: a multiple of 3 unlocks the next level group and saves.
    void UnlockLevelGroupAfter(int level);
    // Enters Score into the table; false when it is below every entry.
    bool EnterHiScore(int score);
    // Every effect's volume from SoundLevel: 75, 79, 83, 88, 92, 96, 100.
    static int SoundVolumeForLevel(int soundLevel);
    // Sets every sound effect's volume for `soundLevel`.
    void ApplySoundVolume(int soundLevel);
    // Plays the named sound effect ("check1", "coin", ...); an unknown name plays nothing.
    // A sound that fails (a missing or broken file) is reported once and is silent from then on.
    void PlaySoundEffect(const std::string& name);
    std::set<std::string> SilencedSounds;
    // The named music module ("menumusic", "gamemusic", "losemusic"), or null.
    TModListItem* Music(const std::string& name);
    // A failure an engine component handed up: the box the player sees and,
    // when the program cannot go on, its end (game/shell/FormErrors.cpp).
    void EngineFailed(const TZorvaError& error);
    // An exception that reached the message loop: its message in a box; the game runs on.
    void ShowUncaught(const std::exception& error);
    // Ends the program after a fatal failure; tests replace it.
    std::function<void(int exitCode)> ExitProgram = [](int exitCode) { std::exit(exitCode); };
    void SwitchToFullScreen();
    // Online scores: the version check and the upload run on a worker thread;
    // the main tick collects what they gave and shows the message, if any.
    // Sends `score` under the current player's name and note.
    void UploadScore(int score);
    void ShowWorldScores();
    void CollectUploads();
    std::vector<std::shared_ptr<TUploadTask>> PendingUploads;
    // Scores that could not be sent yet, beside the settings file: kept before
    // an upload starts, forgotten once it is stored or refused for good, sent
    // again once at the next start and after each game (game/online).
    std::unique_ptr<TUnsentStore> UnsentScores;
    void LoadUnsentScores();
    void SendUnsentScores();
    // At quit: uploads still under way get up to `limit` to finish; the rest stay kept.
    void FinishUploadsBeforeQuit(std::chrono::milliseconds limit);
    // The high-score screen's world view: the table from the score server
    // (game/online/FormWorldTable.cpp), drawn by game/menus/WorldView.cpp.
    TWorldTableView WorldTable;
    void OpenWorldTable();
    void CollectWorldTable();
    void ShowWorldView(bool shown);
    // Watching a table entry's run (game/runs/FormWatch.cpp), by the buttons
    // of game/menus/WatchButtons.cpp. `WatchProgram` plays it: the game's own
    // program when empty.
    std::string WatchProgram;
    std::unique_ptr<TRunWatcher> RunWatcher;
    std::shared_ptr<TBackgroundGet> RunDownload;
    std::array<TZorvaButton*, kHiScoreCount> WatchButtons{};
    std::array<bool, kHiScoreCount> LocalRunsKept{};
    void AddWatchButtons();
    void FindLocalRuns();
    void ShowWatchButtons();
    void WatchLocalEntry(size_t index);
    void WatchWorldEntry(size_t index);
    void WatchRunText(const std::string& text, const std::filesystem::path& file, bool downloaded);
    void CollectRunDownload();
    // Once a tick: a download come in, and the game's music hushed while a run plays.
    void TickWatching();
    bool MusicHushedForWatching = false;
    void NoteWatchFailure(const std::string& words, const std::string& detail);
    // A run downloading or playing.
    bool WatchingRun();
    // In the program that plays a watched run: drawn over every frame (game/runs/WatchOverlay.cpp).
    std::function<void()> WatchOverlay;
    // A watched run's game: whatever its input does, no score of it is sent
    // (the run may come from anyone, the server key is the watcher's).
    bool SendsNoScores = false;
    void DrawWatchOverlay(const std::vector<std::string>& keys, int speed);

    // A random integer 0 .. n - 1 from the game's generator.
    int Random(int n);
    // Set before FormCreate, the generator's seed instead of one taken from the clock.
    std::optional<uint32_t> FixedSeed;
    // The seed FormCreate gave the generator.
    uint32_t Seed() const { return seed_; }
    // Starts the generator again from `seed` (every game starts with a seed of its own).
    void SeedRandom(uint32_t seed) { rng_.seed(seed); }
    // The run of each game: recorded, saved and sent with the score (game/runs).
    std::unique_ptr<TRunKeeper> Runs;

    // The named picture of the menus' (or the game world's) image list, or null.
    TSpritePicture* MenuPicture(const std::string& name);
    TSpritePicture* GamePicture(const std::string& name);
    // The system pointer in back-buffer pixels.
    TPoint PointerPosition() const;

    platform::Application& App;

    // The play of a game. Declared before the sprite engine: the world's
    // sprites refer to it until the engine frees them.
    TFormWorldServices WorldServices{*this};
    TWorld World;

    // Components, in creation order.
    TZorvaScreen ZorvaScreen1;
    TZorvaImageList ZorvaImageList1;
    TZorvaImageList GameImageList;
    TZorvaImageList ShareList;
    TZorvaFont ZorvaFont1;
    TZorvaFont ZorvaFont3;
    TZorvaBitmapFont ZorvaBitmapFont1;
    TZorvaTimer ZorvaTimer1;
    TZorvaSprite ZorvaSprite1;
    TZorvaGUI ZorvaGUI1;
    TZorvaFader ZorvaFader1;
    TZorvaSound3D Sound3D;

    // Game-wide values.
    uint8_t GameState = gsLogo;
    // What Config.cfg holds: MusicOn, SoundLevel, FullScreenOption, UploadExtra,
    // PlayerName, HiScores, Players, PlayerCount, PlayerIndex.
    TConfigValues Config;
    int MaxLevel = 1;
    bool AppliedFullScreen = false;
    TKeyTable KeysDown{};
    TKeyTable KeysReleased{};
    int StateTicks = 0;
    bool GameImagesPending = true;
    TCursor* MouseCursor = nullptr;  // owned by the sprite engine
    std::unique_ptr<TShareScreen> ExitScreen;
    // The links' note: shown over any screen when no browser could open a link.
    std::unique_ptr<TLinkNote> LinkNote;
    // Opens a file or address the way OpenLink and OpenTarget do, and watches it.
    void OpenLinkFile(const std::string& fileName);
    void OpenLinkTarget(const std::string& target);
    // Game speed, volumes, flashes and the score table's slow places, kept in
    // Comfort.cfg beside Config.cfg (written with it).
    TComfort Comfort;
    void LoadComfort();
    void SaveComfort();
    // The volumes heard from now on, and the world's speed and flashes for the next game.
    void ApplyComfort();
    TZorvaBar* MusicBar = nullptr;
    TZorvaBar* EffectsBar = nullptr;
    // The player's controls, kept in Controls.cfg beside Config.cfg: in play
    // the keyboard goes through them (the menus keep their fixed keys).
    TControls Controls = DefaultControls();
    TKeyRouter KeyRouter;
    void LoadControls();
    void SaveControls();
    void UseControls(const TControls& controls);
    bool RoutesKeys() const;
    // The controls page: the cell that waits for a key or a pad button, if any.
    struct TControlsWait {
        TGameAction Action = TGameAction::Left;
        int Cell = 0;  // 0 and 1 the keys, 2 the pad button
    };
    std::optional<TControlsWait> ControlsWait;
    // A key the page took while waiting: its release is not the menus' either.
    int SwallowedKeyUp = 0;
    // The controls as the page shows them; kept when the page is left.
    TControls ControlsEdit;
    std::string ControlsNote;
    int ControlsNoteTicks = 0;
    std::array<TZorvaButton*, kGameActionCount * 3> ControlCells{};
    // A key (virtual key, from the keyboard or, with `fromPad`, a pad's) while
    // the page waits: true when the page took it.
    bool CaptureControlKey(int key, bool fromPad);
    // A pad button while the page waits for one: true when the page took it.
    bool CaptureControlButton(platform::PadButton button);
    // A key as play or the menus see it: down, or let go (released).
    void SetKey(int key, bool down);
    // Game controllers: read once a tick, they act as keys and the mouse.
    std::unique_ptr<TPadInput> PadInput;
    bool EditClicked = false;
    // Menus by keyboard and pad: before a menu screen's tick, the keys that
    // move its highlight or press the highlighted button are taken.
    void NavigateMenu();
    // The ID of the button the highlight last started on (a new page starts again).
    int HighlightedPageMark = 0;
    // The pointer is hidden while a pad works the menus, until the mouse moves.
    bool PointerHiddenByPad = false;
    void HidePointerForPad();
    // A pad worked the menus last (not the keyboard or the mouse): the name
    // pages then bring up the letter board.
    bool PadInUse = false;
    // The letter board's keys on the page while it is up, and whether it shows capitals.
    std::vector<TZorvaButton*> BoardButtons;
    bool BoardCapitals = true;
    void ShowLetterBoard();
    void PressBoardKey(size_t index);
    void DrawLetterBoard();
    // Shows the pointer again when it has moved since the last tick.
    void WatchPointer();
    TPoint PointerSeen{-1, -1};
    int ChooseIndex = 0;
    int HelpPage = 1;

    // The current menu screen: its GUI page and picture sprites (owned by the
    // GUI and the sprite engine; these only refer to them).
    TZorvaGUIList* Page = nullptr;
    TMenuScreen* MenuScreen = nullptr;
    TMenuScreen* DialogScreen = nullptr;
    std::array<TMenuLight*, 2> MenuLights{};
    TZorvaEdit* NameEdit = nullptr;
    TZorvaScrollBar* SoundBar = nullptr;
    std::array<TZorvaButton*, 10> Buttons{};
    std::array<THelpButton*, 4> HelpButtons{};
    // The words the help pages write for the player's controls and the pad in use, as last written.
    TControlWords HelpWords;
    // The gas sentence of the dangers page broken into its lines, made again only when it changes.
    struct TWrappedSentence {
        std::string Text;
        int Size = 0;
        std::vector<std::string> Lines;
    } GasSentenceShown;
    TChooseLine* ChooseLine = nullptr;
    int CaretTicks = 0;
    // Menu texts written into their boxes (names, notes): measured in the menus'
    // face, and drawn by one text font per size, so that a screen writing at
    // two sizes does not make its font again twice a frame.
    std::unique_ptr<TTextMeasurer> MenuTexts;
    std::map<int, std::unique_ptr<TZorvaFont>> MenuTextFonts;
    TZorvaFont& MenuTextFont(int size);
    // The fonts of the words written over the help pages and the pause box, by face, size and weight.
    std::map<std::tuple<std::string, int, bool>, std::unique_ptr<TZorvaFont>> ControlWordFonts;
    TZorvaFont& ControlWordFont(const std::string& face, int size, bool bold);
    // The size the menus' bitmap font was last made at, and what the name or
    // note field on the screen fits its text in.
    int MenuBitmapFontSize = 0;
    struct TFieldFit {
        int Largest = 20;
        int Smallest = 14;
        std::optional<std::string> FittedText;  // the text the font's size was chosen for
    } FieldFit;
    // Ticks left of the player list's sign that a player was just selected.
    int SelectedSignTicks = 0;
    // The row the last score entered the table at (-1: none), marked while the table is up.
    int NewHiScorePlace = -1;
    // The settings as the options screen has them while it is open: Apply
    // takes them into Config, Cancel drops them.
    TConfigValues OptionsEdit;
    // Set when a page opened from the options goes back to them: they keep what was being edited.
    bool KeepOptionsEdit = false;

    // Level play (the play state itself is the world's).
    int IntroTicks = 0;
    TGameMenuScreen* OverlayScreen = nullptr;
    // Set by the gamepad when its Start button pauses the game: the pause box then names Start.
    bool PausedByPad = false;
    // What the pause box says dives on ("Press P to dive on"), chosen as the game paused.
    std::string PauseLine;
    // The game that ended found every treasure of its last level (rather than losing the last life).
    bool GameWon = false;

    // The languages of the game folder (English first), the one the game
    // speaks, and the player's own choice from the options page (none: the
    // desktop's), kept in Language.cfg beside Config.cfg.
    std::vector<TGameLanguage> Languages;
    std::string LanguageCode = "en";
    std::optional<std::string> ChosenLanguage;
    // The language the options page shows while it is open.
    std::string OptionsLanguage;
    void ChooseStartLanguage();
    const TGameLanguage& CurrentLanguage() const;
    // Speaks `code` from now on: its words, and its pictures in the lists.
    void UseLanguage(const std::string& code);
    void SaveLanguageChoice();
    // The game's name of a file of the current language ("wdata\ru\config.ini"),
    // or the English one's when the language has none of its own.
    std::string LanguageGameFile(const std::string& folder, const std::string& file) const;
    // The menus' and the game world's image lists with the current language's pictures.
    void LoadMenuPictures();
    void LoadGamePictures();

    // Frames the main tick has run since start-up (for tests and measurements).
    uint64_t TicksRun = 0;
    // TIDEWICK_TICK_RATE=1 prints the tick rate to standard error every 120 ticks.
    bool ReportTickRate = false;
    bool FirstFrameReported = false;
    int FramesShownAtLastReport = 0;
    void ReportRates();

private:
    bool destroyed_ = false;
    std::mt19937 rng_;
    uint32_t seed_ = 0;

    // Shell states.
    void EnterLogo();
    // Esc, Space, Enter or a click on the logo: it is skipped.
    bool LogoSkipAsked();
    bool LogoSkipClicked = false;
    void LeaveLogo();
    void TickLogo();
    void EnterMainMenu();
    void LeaveMainMenu();
    void TickMainMenu();
    void EnterEnterName();
    void LeaveEnterName();
    void TickEnterName();
    void EnterOptions();
    void LeaveOptions();
    void TickOptions();
    void EnterHelp();
    void LeaveHelp();
    void TickHelp();
    void EnterHiScores();
    void LeaveHiScores();
    void TickHiScores();
    void EnterClearHiScores();
    void LeaveClearHiScores();
    void TickClearHiScores();
    void EnterChangePlayer();
    void LeaveChangePlayer();
    void TickChangePlayer();
    void EnterAddPlayer();
    void LeaveAddPlayer();
    void TickAddPlayer();
    void EnterDeletePlayer();
    void LeaveDeletePlayer();
    void TickDeletePlayer();
    void EnterLevelSelect();
    void LeaveLevelSelect();
    void TickLevelSelect();
    void EnterLevelIntro();
    void TickLevelIntro();
    void EnterPlaying();
    void TickPlaying();
    void LeavePlaying();
    void EnterExitGameMenu();
    void TickExitGameMenu();
    void LeaveExitGameMenu();
    void EnterPause();
    void TickPause();
    void LeavePause();
    void EnterLevelComplete();
    void TickLevelComplete();
    void LeaveLevelComplete();
    void EnterScorePanel(int state);
    void TickGameOver();
    void TickGameFinished();
    void LeaveScorePanel();
    void EnterQuitConfirm();
    void LeaveQuitConfirm();
    void TickQuitConfirm();
    void EnterExitScreen();
    void TickExitScreen();
    void EnterComfort();
    void LeaveComfort();
    void TickComfort();
    void BuildComfortPage();
    TZorvaBar* AddVolumeBar(int y, int volume);
    void StepSpeed(int step);
    void StepVolume(TZorvaBar* bar, int step);
    void DrawComfortValues();
    void EnterControls();
    void LeaveControls();
    void TickControls();
    void BuildControlsPage();
    void WaitForControl(TGameAction action, int cell);
    void DrawControlCells();
    platform::PadKind PadKindNow() const;
    // The help pages' and the pause box's words for the player's controls.
    TControlWords ControlWordsNow() const;
    void ShowHelpKeyCrosses();
    void DrawHelpControlWords();
    void DrawPauseLine();
    void NoteControls(const std::string& note);

    // Pieces of the shell's frames.
    void BeginFrame();
    void EndFrame();
    void DrawPicture(const std::string& name, int pattern, int x, int y);
    void DrawMenuFrame();
    // A menu screen's frame: frame pictures, sprites, the page, what `overPage`
    // draws over it (disabled looks), and the pointer on top.
    void DrawDialogFrame(const std::function<void()>& overPage = {});
    void DrawCentredText(const std::string& text, int x, int y);
    // Menu texts in their boxes: the size at which all `texts` fit `box`, and one
    // text written in it at `size` (cut with an ellipsis when still too wide).
    int FittingSize(const TTextBox& box, const std::vector<std::string>& texts);
    void WriteInBox(const TTextBox& box, int top, int size, const TCuttableText& text, TARGB color);
    void WriteInBox(const TTextBox& box, const TCuttableText& text, TARGB color);
    // The name or note field's font: the largest size at which its text and caret fit.
    void FitFieldFont();
    // While the name or note field is full, a hint in `box` says that it is.
    void DrawFieldFullHint(const TTextBox& box, const std::string& hint);
    void ExtraMove();
    void KillMenuScreen();
    void SetMenuLights(bool active, bool visible);
    void CreateMenuLights();
    // A button's change of screen: leave `from`, the click sound, enter `to`.
    void ClickTo(int from, int to);
    // Consumes a released key: true when it was released.
    bool TakeKey(int key);

    // Menu pages.
    TZorvaGUIList* NewPage();
    TZorvaButton* AddPictureButton(int slot, const std::string& picture, int x, int y, std::function<void()> action);
    TZorvaEdit* AddNameEdit(const std::string& picture, int x, int y, const std::string& text, int padding);
    void DestroyPage();
    void UseMenuBitmapFont(int size);
    // The menus' bitmap font for a name or note field that shrinks from `largest` to `smallest`.
    void UseNameField(int largest, int smallest);
    void BuildEnterNamePage();
    void BuildMainMenuPage();
    void BuildQuitPage();
    void BuildOptionsPage();
    void BuildHelpPage();
    void BuildHiScoresPage();
    void BuildYesNoPage(int y, std::function<void()> yes, std::function<void()> no);
    void BuildChangePlayerPage();
    void BuildAddPlayerPage();
    void BuildLevelSelectPage();
    TZorvaButton* AddToggleButton(int slot, bool on, int x, int y, std::function<void()> action);
    void ShowToggle(TZorvaButton* button, bool on);
    void SetSoundLevelFromButtons(int level);
    // The language row: the arrows step through the game's languages.
    void StepOptionsLanguage(int step);
    void DrawOptionsLanguage();
    void ApplyOptions();
    // Cancel: the settings stay as they were before the options screen opened.
    void DropOptions();
    // The game's version, small, in the options screen's top corner.
    void DrawVersion();
    void ShowHelpPage(int page);
    void UpdateHelpButtons();
    void DrawScoreTable();
    void DrawUnsentCount();
    void AddWorldViewButton();
    void DrawWorldTable();
    void UpdatePlayerButtons();
    void DrawPlayerList();
    void DrawPlayingSign();
    void DrawNewScoreBar(int top);
    void AddPlayerFromPage();
    void StartLevelGroup(int group);
    bool EscapeTo(int next);
    TMenuScreen* ShowMenuScreen(const std::string& picture, const std::string& name, int z = 20);
    void LeaveMenuScreen();
    void CaretBlink();
    // A name page's tick: caret, Backspace, Enter to `accept` a name that is
    // not blank, Esc to `escapeTo` (none when negative), the disabled button look.
    void TickNamePage(const char* buttonPicture, const std::function<void()>& accept, int escapeTo);
    bool NameEditHasNonBlank() const;
    void AcceptFirstPlayerFromPage();
    void HighlightNewPage(int mainSlot);
    void PressHighlighted();
    TZorvaButton* AddGamePictureButton(int slot, const std::string& picture, int x, int y,
                                       std::function<void()> action);

    // Pieces of level play.
    void SwitchMusic(const std::string& from, const std::string& to);
    TGameMenuScreen* ShowOverlay(const std::string& picture, const std::string& name, int x, int y, bool visible);
    void KillOverlay();
    void AbandonLevel(const std::string& error);
    // The pointer and its trail of bubbles move; nothing else does.
    void MovePointerOnly();
    void DrawPointerTrail();
    void DrawStandingWorld(bool movePointerFirst);
    void ShowScorePanelButtons();
    void DrawFinalScore();
    // The audio component's paths, sounds and music as the window sets them up.
    void SetUpSound3D();
    // The components' OnError and the loop's OnException lead to EngineFailed and ShowUncaught.
    void HookEngineErrors();
    void UnhookEngineErrors();
    // States whose screens are built later: they set GameState and clear the keys.
    void EnterPlainState(int state);
};
