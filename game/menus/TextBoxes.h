#pragma once
// The boxes the menus write names and notes in, in back-buffer pixels: a text
// that does not fit its box at the screen's size is written smaller, down to
// the box's smallest size, and then shortened with an ellipsis.

// A text centred on CenterX, its middle where a line of Size written at Top
// has its middle, kept Padding pixels clear of both sides of the box.
struct TTextBox {
    int CenterX;
    int Top;
    int Width;  // the box from edge to edge
    int Padding;  // kept free on each side
    int Size;  // the size the screen writes at
    int MinSize;  // the smallest it may become before the text is cut
    int Room() const { return Width - 2 * Padding; }
};

namespace textboxes {

// The face every menu text is written in.
inline constexpr const char* kFace = "BinnerD";

// "Hello, NAME!" on the main menu's plaque.
inline constexpr TTextBox kGreeting{184, 511, 296, 16, 20, 13};
// The name on the delete-player page, in its well.
inline constexpr TTextBox kChosenName{391, 200, 340, 16, 28, 15};
// A row of the player list (its top moves down 18 pixels a row), as wide as its highlight bar.
inline constexpr TTextBox kPlayerRow{378, 201, 284, 12, 13, 10};
// The line under the player list that tells who plays now.
inline constexpr TTextBox kPlayingSign{378, 391, 284, 12, 14, 11};
// The score table's three columns (the top moves down 16 pixels a row).
inline constexpr TTextBox kRankColumn{228, 214, 40, 2, 12, 9};
inline constexpr TTextBox kNameColumn{358, 214, 226, 4, 12, 9};
inline constexpr TTextBox kScoreColumn{521, 214, 90, 4, 12, 9};
inline constexpr int kScoreRowStep = 16;

// The high-score screen's count of scores waiting to be sent, right of the world scores button.
inline constexpr TTextBox kUnsentCount{566, 404, 168, 4, 12, 9};

// The world view: the player's own place left of the world scores button, the
// table's age right of it, and a note across the table's well when it has no rows.
inline constexpr TTextBox kWorldOwnPlace{250, 404, 176, 4, 12, 9};
inline constexpr TTextBox kWorldUpdated{566, 404, 168, 4, 12, 9};
inline constexpr TTextBox kWorldTableNote{400, 286, 420, 8, 14, 10};
// Which table it is, at the left end of the title's band (the switch is at the right end).
inline constexpr TTextBox kWorldHeading{228, 151, 150, 4, 15, 11};

// After a score won at a slower game speed: the speed ("60%").
inline constexpr TTextBox kSlowMark{594, 214, 48, 2, 10, 8};

// The name fields: the bitmap font's sizes and the room kept free at each end.
inline constexpr int kNameFieldSize = 20, kNameFieldMinSize = 14, kNameFieldPadding = 12;
inline constexpr int kNoteFieldSize = 14, kNoteFieldMinSize = 10, kNoteFieldPadding = 8;

// The options page's language row: the language's own name between the arrows.
inline constexpr int kLanguageRowY = 376;
inline constexpr TTextBox kLanguageName{508, 382, 140, 6, 14, 10};

// The help pages' "1/3", at the right end of the title's band.
inline constexpr TTextBox kHelpPageMarker{614, 150, 60, 4, 14, 12};

// Where a full field says so: under the name field, and left of the note field in its row.
inline constexpr TTextBox kNameFieldFull{396, 362, 250, 8, 12, 10};
inline constexpr TTextBox kNoteFieldFull{364, 345, 124, 4, 12, 10};

}  // namespace textboxes
