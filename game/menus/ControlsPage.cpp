// The controls page (from the options): each action's two keys and pad button,
// changed by choosing a cell and pressing the new key or button.
#include "engine/ZorvaGUIWidgets.h"
#include "game/input/PadInput.h"
#include "game/input/PadLabels.h"
#include "game/lang/Words.h"
#include "game/menus/MenuSprites.h"
#include "game/menus/TextBoxes.h"
#include "game/menus/TextFit.h"
#include "game/Unit_pr.h"
#include "platform/VirtualKeys.h"

namespace {

// One row per action at 192 plus 27 times the action's value. Each row has three cells: two keys
// at x 300 and 400 and the pad button at 500, which is the widest.
constexpr int kRowY0 = 192, kRowStep = 27;
constexpr int kCellX[3] = {300, 400, 500};
constexpr int kCellWidth[3] = {96, 96, 124};
constexpr int kNoteTicks = 360;
constexpr TARGB kCellColor = MakeARGB(246, 240, 220, 255);
constexpr TARGB kWaitingColor = MakeARGB(255, 226, 110, 255);
constexpr TARGB kEmptyColor = MakeARGB(150, 170, 176, 255);
constexpr TARGB kNoteColor = MakeARGB(190, 222, 230, 255);
constexpr TTextBox kNoteBox{400, 387, 470, 8, 13, 10};

// The actions' names as the page's rows show them.
constexpr const char* kActionLabels[kGameActionCount] = {N_("Left"), N_("Right"), N_("Up"),  N_("Down"),
                                                         N_("Gas"),  N_("Pause"), N_("Back")};

// Indexed by the action's enum value and translated at each call, so the label follows the current
// catalogue.
std::string ActionLabel(TGameAction a) { return Tr(kActionLabels[static_cast<size_t>(a)]); }

// "G was on Gas: the two swapped."
std::string SwapNote(const std::string& keyOrButton, TGameAction cameFrom) {
    return FillIn(Tr("%s was on %s: the two swapped."), {keyOrButton, ActionLabel(cameFrom)});
}

// Three cells per action: action 2, cell 1 is slot 7.
size_t CellIndex(TGameAction a, int cell) { return static_cast<size_t>(a) * 3 + static_cast<size_t>(cell); }

}  // namespace

platform::PadKind TForm1::PadKindNow() const { return PadInput ? PadInput->Kind() : platform::PadKind::Generic; }

void TForm1::EnterControls() {
    ClearKeysReleased();
    GameState = gsControls;
    // Edits work on a copy; Controls changes only in LeaveControls, and only when the copy
    // differs.
    ControlsEdit = Controls;
    ControlsWait.reset();
    NoteControls("");
    BuildControlsPage();
    MenuScreen = ShowMenuScreen("scr_controls", "scrControls");
    SetMenuLights(false, true);
}

void TForm1::BuildControlsPage() {
    NewPage();
    ControlCells.fill(nullptr);
    AddPictureButton(0, "b_back2", 463, 414, [this] { ClickTo(gsControls, gsComfort); });
    AddPictureButton(1, "b_defaults", 234, 414, [this] {
        ControlsEdit = DefaultControls();
        ControlsWait.reset();
        PlaySoundEffect("check2");
        NoteControls(Tr("The usual controls are back."));
    });
    for (TGameAction a : kGameActions) {
        for (int cell = 0; cell < 3; ++cell) {
            const int y = kRowY0 + static_cast<int>(a) * kRowStep;
            // The lambda captures the action and the cell by value, so each button keeps its own
            // cell after the loop has moved on.
            ControlCells[CellIndex(a, cell)] = AddPictureButton(-1, cell < 2 ? "b_keycell" : "b_padcell", kCellX[cell],
                                                                y, [this, a, cell] { WaitForControl(a, cell); });
        }
    }
}

void TForm1::WaitForControl(TGameAction action, int cell) {
    PlaySoundEffect("check1");
    ControlsWait = TControlsWait{action, cell};
    const std::string what = cell < 2 ? Tr("Press the new key for %s (Esc keeps the old one).")
                                      : Tr("Press the new pad button for %s (Esc keeps the old one).");
    ControlsNote = FillIn(what, {ActionLabel(action)});
    // A negative count never reaches the countdown in TickControls, which only runs above zero.
    ControlsNoteTicks = -1;  // until the wait ends
}

void TForm1::NoteControls(const std::string& note) {
    ControlsNote = note;
    // An empty note gets no ticks, so nothing is counted down.
    ControlsNoteTicks = note.empty() ? 0 : kNoteTicks;
}

bool TForm1::CaptureControlKey(int key, bool fromPad) {
    // Returning false leaves the key to the caller; once a cell is waiting, every key is taken
    // here, Esc included.
    if (GameState != gsControls || !ControlsWait) return false;
    SwallowedKeyUp = key;
    if (key == platform::VK_ESCAPE) {
        ControlsWait.reset();
        PlaySoundEffect("back");
        NoteControls("");
        return true;
    }
    // A pad's keys and the keyboard while a pad button is awaited do nothing.
    if (fromPad || ControlsWait->Cell == 2) return true;
    const int scancode = platform::ScancodeOfVirtualKey(key);
    // A key with no scan code is swallowed but leaves the wait running.
    if (scancode == 0) return true;
    // The wait is copied before reset, which would otherwise destroy the optional's value.
    const TControlsWait wait = *ControlsWait;
    ControlsWait.reset();
    PlaySoundEffect("check2");
    const std::optional<TKeyPlace> from = BindKey(ControlsEdit, wait.Action, wait.Cell, scancode);
    // A key that moved within the same action, for example from its first cell to its second,
    // gives no note.
    const bool swapped = from && from->Action != wait.Action;
    NoteControls(swapped ? SwapNote(platform::KeyNameInLayout(scancode), from->Action) : "");
    return true;
}

bool TForm1::CaptureControlButton(platform::PadButton button) {
    if (GameState != gsControls || !ControlsWait || ControlsWait->Cell != 2) return false;
    const TGameAction action = ControlsWait->Action;
    ControlsWait.reset();
    PlaySoundEffect("check2");
    const std::optional<TGameAction> from = BindPadButton(ControlsEdit, action, button);
    // Any action returned by BindPadButton produces the swap note; there is no same-action test
    // here.
    NoteControls(from ? SwapNote(PadButtonLabel(button, PadKindNow()), *from) : "");
    return true;
}

void TForm1::TickControls() {
    // Counts down only positive values; on reaching zero the note is cleared.
    if (ControlsNoteTicks > 0 && --ControlsNoteTicks == 0) ControlsNote.clear();
    // Esc leaves for the comfort page only when no cell is waiting; during a wait
    // CaptureControlKey takes it.
    if (!ControlsWait && EscapeTo(gsComfort)) return;
    DrawDialogFrame([this] { DrawControlCells(); });
}

void TForm1::DrawControlCells() {
    for (TGameAction a : kGameActions) {
        const TActionBinding& binding = ControlsEdit[a];
        for (int cell = 0; cell < 3; ++cell) {
            const bool waiting = ControlsWait && ControlsWait->Action == a && ControlsWait->Cell == cell;
            std::string text;
            if (waiting) text = "...";
            else if (cell < 2) text = platform::KeyNameInLayout(binding.Keys[static_cast<size_t>(cell)]);
            else if (binding.Pad) text = PadButtonLabel(*binding.Pad, PadKindNow());
            const bool empty = text.empty();
            // An empty cell shows "-" in the dimmer empty colour, so it is still visibly a cell.
            if (empty) text = "-";
            const int centreX = kCellX[cell] + kCellWidth[cell] / 2;
            const int top = kRowY0 + static_cast<int>(a) * kRowStep + 4;
            const TTextBox box{centreX, top, kCellWidth[cell], 6, 13, 9};
            WriteInBox(box, TCuttableText{"", text, ""}, waiting ? kWaitingColor : empty ? kEmptyColor : kCellColor);
        }
    }
    if (!ControlsNote.empty()) WriteInBox(kNoteBox, TCuttableText{"", ControlsNote, ""}, kNoteColor);
}

void TForm1::LeaveControls() {
    ControlsWait.reset();
    // Only operator== is used; controls are applied and saved only when the edit differs.
    if (!(ControlsEdit == Controls)) {
        UseControls(ControlsEdit);
        SaveControls();
    }
    ControlCells.fill(nullptr);
    LeaveMenuScreen();
}
