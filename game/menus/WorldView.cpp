// The high-score screen's world view: the top ten of the world table in the
// columns of the local one, the player's own best place, and how old the
// table is. A button in the title's band switches between the two tables.
#include <ctime>

#include "engine/ZorvaGUIWidgets.h"
#include "game/lang/Words.h"
#include "game/menus/TextBoxes.h"
#include "game/menus/TextFit.h"
#include "game/Unit_pr.h"
#include "platform/Cp1251.h"

namespace {

// The switch lives in slot 3 of Buttons, where ShowWorldView looks it up to change its picture.
constexpr int kViewButtonSlot = 3;
constexpr int kViewButtonX = 517, kViewButtonY = 145;
constexpr size_t kShownRows = 10;
constexpr TARGB kTableColor = MakeARGB(250, 250, 250, 255);
constexpr TARGB kOwnColor = MakeARGB(255, 252, 128, 255);
constexpr TARGB kNoteColor = MakeARGB(190, 222, 230, 255);

// The day, or only the time for a table fetched today.
std::string WhenText(int64_t seconds) {
    // Returns an empty string when the time cannot be converted or formatted, so "Updated %s" is
    // then written with nothing in place of the time.
    const std::time_t then = static_cast<std::time_t>(seconds), now = std::time(nullptr);
    std::tm thenLocal{}, nowLocal{};
    if (localtime_r(&then, &thenLocal) == nullptr || localtime_r(&now, &nowLocal) == nullptr) return {};
    // Same year and same day of the year, both in local time, means today: a table fetched today
    // at 09:05 shows "09:05", and one fetched on an earlier day shows year-month-day.
    const bool today = thenLocal.tm_year == nowLocal.tm_year && thenLocal.tm_yday == nowLocal.tm_yday;
    char text[32];
    if (std::strftime(text, sizeof text, today ? "%H:%M" : "%Y-%m-%d", &thenLocal) == 0) return {};
    return text;
}

// The translated pattern is split at its placeholder, so only the value is shortened when the line
// is too long and the translated words stay whole.
TCuttableText Filled(const char* english, const std::string& value) {
    const TSplitText split = SplitAtPlaceholder(Tr(english));
    return TCuttableText{split.Before, value, split.After};
}

}  // namespace

void TForm1::AddWorldViewButton() {
    // The picture names the table a press switches to, taken from the view shown when the button
    // is added.
    AddPictureButton(kViewButtonSlot, WorldTable.Shown ? "b_localview" : "b_worldview", kViewButtonX, kViewButtonY,
                     [this] {
                         PlaySoundEffect("check1");
                         ShowWorldView(!WorldTable.Shown);
                     });
}

void TForm1::ShowWorldView(bool shown) {
    if (shown) OpenWorldTable();
    else WorldTable.Shown = false;
    TZorvaButton* button = Buttons[kViewButtonSlot];
    // Clearing belongs to the player's own table; a highlight on it moves to the switch.
    if (Buttons[0] != nullptr) {
        if (shown && ZorvaGUI1.Highlighted() == Buttons[0]) ZorvaGUI1.Highlight(button);
        Buttons[0]->Visible = !shown;
    }
    TImageListItem* item = ZorvaImageList1.Find(shown ? "b_localview" : "b_worldview");
    // If the switch or the picture is missing, the view still changes and the clearing button
    // still hides, but the switch keeps its old picture.
    if (button == nullptr || item == nullptr) return;
    button->SetImage(0, item);
    button->SetImage(1, item);
}

void TForm1::DrawWorldTable() {
    using namespace textboxes;
    WriteInBox(kWorldHeading, TCuttableText{"", Tr("World table"), ""}, kOwnColor);
    const std::vector<TWorldEntry> none;
    // With no table, entries refers to a local empty vector, so rows is 0 and both loops below
    // draw nothing.
    const std::vector<TWorldEntry>& entries = WorldTable.Table ? WorldTable.Table->Entries : none;
    const size_t rows = std::min(entries.size(), kShownRows);
    if (rows == 0) {
        // With no rows, the status picks the note. Any status not named here, such as Fresh with
        // an empty table, says there are no verified scores yet.
        const char* note = WorldTable.Status == TWorldTableStatus::NotSetUp   ? N_("Online scores are not set up.")
                           : WorldTable.Status == TWorldTableStatus::Fetching ? N_("Fetching the world table...")
                           : WorldTable.Status == TWorldTableStatus::Unreachable
                               ? N_("The score server cannot be reached.")
                               : N_("No verified scores yet.");
        WriteInBox(kWorldTableNote, TCuttableText{"", Tr(note), ""}, kNoteColor);
    }
    const std::string own = platform::Cp1251ToUtf8(Config.PlayerName);
    std::vector<std::string> ranks, names, scores;
    for (size_t i = 0; i < rows; ++i) {
        ranks.push_back(std::to_string(entries[i].Rank));
        names.push_back(entries[i].Name);
        scores.push_back(std::to_string(entries[i].Score));
    }
    // One size serves all three columns across every row: the smallest that any column needs. With
    // zero rows FitSize gets empty lists and returns each box's own Size.
    const int size =
        std::min({FittingSize(kRankColumn, ranks), FittingSize(kNameColumn, names), FittingSize(kScoreColumn, scores)});
    for (size_t i = 0; i < rows; ++i) {
        const int top = kNameColumn.Top + kScoreRowStep * static_cast<int>(i);
        // A row is marked by comparing names with the player's name in UTF-8, so every row
        // carrying that name is marked.
        const TARGB color = entries[i].Name == own ? kOwnColor : kTableColor;
        WriteInBox(kRankColumn, top, size, TCuttableText{"", ranks[i], ""}, color);
        WriteInBox(kNameColumn, top, size, TCuttableText{"", names[i], ""}, color);
        WriteInBox(kScoreColumn, top, size, TCuttableText{"", scores[i], ""}, color);
    }
    // The own-place line needs a table and a non-empty player name. An empty result from
    // BestRankOf writes the not-in-the-top-100 line instead of a number.
    if (WorldTable.Table && !own.empty()) {
        const std::optional<int> best = BestRankOf(*WorldTable.Table, own);
        WriteInBox(kWorldOwnPlace,
                   best ? Filled(N_("You: number %s"), std::to_string(*best))
                        : TCuttableText{"", Tr("You: not in the top 100"), ""},
                   kOwnColor);
    }
    if (!WorldTable.Table) return;
    const std::string when = WhenText(WorldTable.Table->Fetched);
    // Any status other than Fetching and Fresh, with a table kept, reads as offline and shows the
    // time that table was fetched.
    switch (WorldTable.Status) {
    case TWorldTableStatus::Fetching:
        WriteInBox(kWorldUpdated, TCuttableText{"", Tr("Updating..."), ""}, kNoteColor);
        break;
    case TWorldTableStatus::Fresh: WriteInBox(kWorldUpdated, Filled(N_("Updated %s"), when), kNoteColor); break;
    default: WriteInBox(kWorldUpdated, Filled(N_("Offline, from %s"), when), kNoteColor); break;
    }
}
