/*
 * Drives the GUI of a headless application only through posted window messages, with a fake clock
 * that moves on 20 ms before each message. The fixture gives the GUI a bitmap font covering bytes
 * 32 to 255 and one page, and its buttons append "enter", "leave", "click", "dbl" and "up" entries
 * to a log that the tests compare in order. The tests cover hit edges, the order of click and
 * double-click events, dropped fast moves, a page destroyed from its own callback, the edit
 * field's keys, filters and length limit, bars turning clicks into steps, which look gets drawn,
 * and the keyboard highlight's arrow, tab and click moves.
 */
#include "engine/ZorvaGUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ZorvaBitmapFont.h"
#include "engine/ZorvaGUIWidgets.h"
#include "engine/HeadlessScreen.h"
#include "platform/Application.h"
#include "support/FakeClock.h"

namespace {

using platform::MessageKind;

// A GUI hooked into a headless application; the test talks to it only
// through window messages, as the window system would.
class GuiTest : public HeadlessScreenTest {
protected:
    // The members are built in declaration order, so clock exists before app takes it and the font
    // exists before the GUI receives it; DeviceRestored runs only after the font is attached, and
    // the destructor pairs it with DeviceLost.
    GuiTest() : app(true), images(&screen), font(&screen), gui(app, &screen) {
        // The time of the last mouse move is shared by every GUI: each test starts afresh.
        TZorvaGUI::LastMoveTime = 0;
        app.SetClock(clock);
        app.CreateMainWindow({});
        Start();
        std::string everything;
        // Every byte from 32 to 255 gets a glyph, so no typed character is dropped for lack of
        // one; CharactersOutsideTheFontAreDropped narrows the set again.
        for (int c = 32; c < 256; ++c) everything += static_cast<char>(c);
        font.SetCharacters(everything);
        gui.ZorvaBitmapFont = &font;
        gui.DeviceRestored();
        page = gui.CreateList();
    }
    ~GuiTest() override { gui.DeviceLost(); }

    // A one-colour picture of the menus' image list.
    TImageListItem* Solid(const std::string& name, int w, int h, uint32_t argb) {
        TImageListItem* item = images.ImageList.Add();
        item->Name = name;
        item->SetPicture(MakePicture(w, h, [argb](int, int) { return argb; }));
        item->CreateTexture();
        images.DeviceRestored();
        return item;
    }

    void Send(MessageKind kind, int x = 0, int y = 0, uint32_t wParam = 0) {
        // Twenty milliseconds also keeps every message clear of the 10 ms limit below which moves
        // are dropped.
        clock.Advance(20'000);  // 20 ms between messages unless a test says otherwise
        app.PostMessage({kind, app.WindowId(), wParam, platform::PackPoint(x, y)});
        app.ProcessMessages();
    }
    void MoveTo(int x, int y) { Send(MessageKind::MouseMove, x, y); }
    // The move comes first because presses that arrive before any move do nothing.
    void ClickAt(int x, int y) {
        MoveTo(x, y);
        Send(MessageKind::LeftButtonDown, x, y);
        Send(MessageKind::LeftButtonUp, x, y);
    }
    void Type(const std::string& text) {
        for (char c : text) Send(MessageKind::Char, 0, 0, static_cast<unsigned char>(c));
    }
    void Press(int vk) { Send(MessageKind::KeyDown, 0, 0, static_cast<uint32_t>(vk)); }

    // Each event is logged as its kind followed by the widget's name, for example "click a"; the
    // mouse-up handler uses the name captured when the button was made.
    TZorvaButton* Button(int x, int y, int w, int h, const std::string& name) {
        auto* b = page->Create<TZorvaButton>();
        b->SetX(x);
        b->SetY(y);
        b->SetWidth(w);
        b->SetHeight(h);
        b->Name = name;
        b->OnClick = [this](TZorvaGUIComponent* s) { log.push_back("click " + s->Name); };
        b->OnDblClick = [this](TZorvaGUIComponent* s) { log.push_back("dbl " + s->Name); };
        b->OnMouseEnter = [this](TZorvaGUIComponent* s) { log.push_back("enter " + s->Name); };
        b->OnMouseLeave = [this](TZorvaGUIComponent* s) { log.push_back("leave " + s->Name); };
        b->OnMouseUp = [this, name](TZorvaGUI*, TGUIMouseButton, TGUIShiftState, int, int) {
            log.push_back("up " + name);
        };
        return b;
    }

    FakeClock clock;
    platform::Application app;
    TZorvaImageList images;
    TZorvaBitmapFont font;
    TZorvaGUI gui;
    TZorvaGUIList* page = nullptr;
    std::vector<std::string> log;
};

TEST_F(GuiTest, EdgesAreInclusive) {
    Button(100, 100, 50, 20, "a");
    // The button spans 100 to 150 across and 100 to 120 down, both ends included, so (150, 120) is
    // inside and (151, 120) is not.
    MoveTo(150, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a"}));
    MoveTo(151, 120);
    EXPECT_EQ(log.back(), "leave a");
    // A HoverID of 0 means the pointer is over nothing; -1 means no move has arrived yet.
    EXPECT_EQ(gui.Mouse.HoverID, 0);
}

TEST_F(GuiTest, PressesBeforeTheFirstMoveDoNothing) {
    Button(0, 0, 800, 600, "a");
    Send(MessageKind::LeftButtonDown, 10, 10);
    Send(MessageKind::LeftButtonUp, 10, 10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(gui.Mouse.HoverID, -1);
}

TEST_F(GuiTest, PressOnOneReleaseOnAnotherIsNoClick) {
    Button(0, 0, 50, 50, "a");
    Button(100, 0, 50, 50, "b");
    MoveTo(10, 10);
    Send(MessageKind::LeftButtonDown, 10, 10);
    MoveTo(110, 10);
    Send(MessageKind::LeftButtonUp, 110, 10);
    // Moving off a while the button is held gives leave and enter as usual; the release on b logs
    // only "up b", and no click goes to either button.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "leave a", "enter b", "up b"}));
}

TEST_F(GuiTest, DoubleClickGivesOneClickAndOneDblClick) {
    Button(0, 0, 50, 50, "a");
    MoveTo(10, 10);
    Send(MessageKind::LeftButtonDown, 10, 10);
    Send(MessageKind::LeftButtonUp, 10, 10);
    Send(MessageKind::LeftButtonDoubleClick, 10, 10);
    Send(MessageKind::LeftButtonUp, 10, 10);
    // The second press arrives as a double-click message; the log then holds one click and one
    // dbl, and only the release that follows the double-click adds an "up" entry.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "click a", "dbl a", "up a"}));
}

TEST_F(GuiTest, OverlappingWidgetsLaterWinsEarlierReentersOnEveryMove) {
    Button(0, 0, 100, 100, "under");
    TZorvaButton* over = Button(50, 50, 100, 100, "over");
    MoveTo(60, 60);
    // Both buttons get enter, yet the hover belongs to the one created later.
    EXPECT_EQ(log, (std::vector<std::string>{"enter under", "enter over"}));
    EXPECT_EQ(gui.Mouse.HoverID, over->ID);
    MoveTo(61, 61);
    // Moving within the overlap adds "enter under" again on each move, while the click still goes
    // to "over".
    EXPECT_EQ(log.back(), "enter under");
    Send(MessageKind::LeftButtonDown, 61, 61);
    Send(MessageKind::LeftButtonUp, 61, 61);
    EXPECT_EQ(log.back(), "click over");
}

TEST_F(GuiTest, DisabledWidgetAndPagesAreNotHit) {
    TZorvaButton* b = Button(0, 0, 50, 50, "a");
    b->Enabled = false;
    ClickAt(10, 10);
    EXPECT_TRUE(log.empty());
    b->Enabled = true;
    page->Enabled = false;
    ClickAt(11, 11);
    EXPECT_TRUE(log.empty());
    page->Enabled = true;
    page->Visible = false;
    ClickAt(12, 12);
    EXPECT_TRUE(log.empty());
    page->Visible = true;
    ClickAt(13, 13);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "click a"}));
}

TEST_F(GuiTest, MovesCloserThanTenMillisecondsAreDropped) {
    Button(0, 0, 50, 50, "a");
    MoveTo(10, 10);
    clock.Advance(5'000);  // the next move comes 5 ms after the last
    app.PostMessage({MessageKind::MouseMove, app.WindowId(), 0, platform::PackPoint(300, 300)});
    app.ProcessMessages();
    // The move to (300, 300) arrived too soon and was ignored, so the position and the hover both
    // stay at (10, 10).
    EXPECT_EQ(gui.Mouse.MouseX, 10);
    EXPECT_NE(gui.Mouse.HoverID, 0);
}

TEST_F(GuiTest, PageDestroyedFromItsOwnButtonsClick) {
    TZorvaButton* b = Button(0, 0, 50, 50, "a");
    const int id = b->ID;
    // This handler replaces the logging one and destroys the page that owns the button, from
    // inside the button's own click.
    b->OnClick = [this](TZorvaGUIComponent*) {
        page->Destroy();
        page = nullptr;
        log.push_back("destroyed");
    };
    ClickAt(10, 10);
    EXPECT_EQ(log.back(), "destroyed");
    EXPECT_TRUE(gui.Lists().empty());
    EXPECT_EQ(gui.ComponentByID(id), nullptr);  // a stale ID finds nothing
    Send(MessageKind::LeftButtonDown, 10, 10);  // the press lands on the stale hover ID
    Send(MessageKind::LeftButtonUp, 10, 10);
    MoveTo(20, 20);
    EXPECT_EQ(gui.Mouse.HoverID, 0);
}

TEST_F(GuiTest, MessagesForOtherWindowsPassUntouched) {
    Button(0, 0, 50, 50, "a");
    int windowKeys = 0;
    app.OnKeyDown = [&](int) { ++windowKeys; };
    // The window id differs, so the GUI must leave this move alone.
    app.PostMessage({MessageKind::MouseMove, app.WindowId() + 7, 0, platform::PackPoint(10, 10)});
    Press(13);  // key-downs reach the window too
    app.ProcessMessages();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(windowKeys, 1);
}

// ---------------------------------------------------------------------------
// Edit

class EditTest : public GuiTest {
protected:
    // The field sits at (0, 0), 200 x 30, so the click at (5, 5) lands on it.
    EditTest() {
        edit = page->Create<TZorvaEdit>();
        edit->SetWidth(200);
        edit->SetHeight(30);
        AllowAllCharacters();
        ClickAt(5, 5);  // gives it the focus
    }
    void AllowAllCharacters() {}
    TZorvaEdit* edit = nullptr;
};

struct LengthCase {
    int maxLength;
    size_t expected;
};

TEST_F(EditTest, MaxLengthLimitsTyping) {
    // A MaxLength of 12 stops typing at 12 characters, 0 allows none, and -1 sets no limit, so all
    // 20 go in.
    for (const LengthCase c : {LengthCase{12, 12}, LengthCase{0, 0}, LengthCase{-1, 20}}) {
        edit->Text.clear();
        edit->CaretPos = 0;
        edit->MaxLength = c.maxLength;
        Type("ABCDEFGHIJKLMNOPQRST");
        EXPECT_EQ(edit->Text.size(), c.expected) << c.maxLength;
    }
    edit->MaxLength = 12;
    edit->Text = "ABCDEFGHIJKL";
    edit->CaretPos = 12;
    // Backspace still works on a field that is full.
    Type("\b");
    EXPECT_EQ(edit->Text, "ABCDEFGHIJK");
}

TEST_F(EditTest, FiltersConvertOrDrop) {
    // As these cases show: filter 4 upper-cases, including 0xF1 to 0xD1; filter 1 drops lower
    // case; filter 3 keeps only digits.
    edit->CharFilter = 4;
    Type("a\xF1");
    EXPECT_EQ(edit->Text, "A\xD1");
    edit->Text.clear();
    edit->CaretPos = 0;
    edit->CharFilter = 1;
    Type("aB");
    EXPECT_EQ(edit->Text, "B");
    edit->Text.clear();
    edit->CaretPos = 0;
    edit->CharFilter = 3;
    Type("x7y9");
    EXPECT_EQ(edit->Text, "79");
}

TEST_F(EditTest, CaretKeys) {
    Type("abc");
    edit->CaretPos = 0;
    Press(37);  // Left at 0 stays 0
    EXPECT_EQ(edit->CaretPos, 0);
    Press(35);  // End
    EXPECT_EQ(edit->CaretPos, 3);
    Press(39);  // Right at the end stays
    EXPECT_EQ(edit->CaretPos, 3);
    // A caret set past the text is brought back to the text's length by Right and by End.
    edit->CaretPos = 9;
    Press(39);
    EXPECT_EQ(edit->CaretPos, 3);
    edit->CaretPos = 9;
    Press(35);
    EXPECT_EQ(edit->CaretPos, 3);
    Press(36);  // Home
    Press(46);  // Delete removes the character after the caret
    EXPECT_EQ(edit->Text, "bc");
    // A typed carriage return adds nothing to the text.
    Type("\r");
    EXPECT_EQ(edit->Text, "bc");
}

TEST_F(EditTest, NoKeysWhenItsPageIsDisabled) {
    page->Enabled = false;
    Type("abc");
    EXPECT_TRUE(edit->Text.empty());
}

// ---------------------------------------------------------------------------
// Bars

TEST_F(GuiTest, SoundBarMapsClicksToSteps) {
    auto* bar = page->Create<TZorvaScrollBar>();
    bar->SetX(438);
    bar->SetY(300);
    bar->SetWidth(140);
    bar->SetHeight(30);
    bar->Min = 0;
    bar->Max = 6;
    struct Case {
        int dx;
        int position;
    };
    // The results fit 140 pixels split into seven 20-pixel steps for 0 to 6: dx 19 is step 0, dx
    // 41 is step 2, and dx 120 is step 6; dx 140 is the inclusive right edge and stays at 6.
    for (const Case c : {Case{0, 0}, Case{19, 0}, Case{41, 2}, Case{120, 6}, Case{139, 6}, Case{140, 6}}) {
        ClickAt(438 + c.dx, 310);
        EXPECT_EQ(bar->Position, c.position) << c.dx;
    }
}

TEST_F(GuiTest, BarsWithoutRangeDoNothing) {
    auto* bar = page->Create<TZorvaBar>();
    bar->SetWidth(100);
    // With Min equal to Max there is no range, so a click cannot move the bar.
    bar->Min = bar->Max = 3;
    bar->Position = 3;
    bar->Changeable = true;
    ClickAt(50, 5);
    EXPECT_EQ(bar->Position, 3);
    auto* narrow = page->Create<TZorvaScrollBar>();
    narrow->SetX(200);
    // At 5 pixels wide the bar gives each of its seven steps less than a pixel, and a click leaves
    // it at 0.
    narrow->SetWidth(5);
    narrow->Max = 6;
    ClickAt(203, 5);
    EXPECT_EQ(narrow->Position, 0);
}

TEST_F(EditTest, CharactersOutsideTheFontAreDropped) {
    // Narrowing the font to "abc" leaves 'x' without a glyph, so it is dropped.
    font.SetCharacters("abc");
    Type("abxc");
    EXPECT_EQ(edit->Text, "abc");
}

// ---------------------------------------------------------------------------
// Drawing

// True when the channel at `shift` is bright and the other two are dark.
bool IsMostly(uint32_t argb, int shift) {
    for (int s : {0, 8, 16}) {
        const uint32_t v = (argb >> s) & 0xFF;
        // The wanted channel must be at least 240, and both other channels at most 15.
        if (s == shift ? v < 240 : v > 15) return false;
    }
    return true;
}

TEST_F(GuiTest, DisabledWidgetIsDrawnInItsNormalLook) {
    TZorvaButton* b = Button(100, 100, 40, 20, "a");
    // Image 0 is the normal look (red) and image 1 the hover look (green).
    b->SetImage(0, Solid("normal", 40, 20, 0xFFFF0000));
    b->SetImage(1, Solid("hover", 40, 20, 0xFF00FF00));
    b->Caption.clear();
    MoveTo(110, 110);
    Frame([&] { gui.Draw(); });
    EXPECT_TRUE(IsMostly(Pixel(110, 110), 8));
    b->Enabled = false;
    // A move after disabling makes the GUI look at the pointer again; the disabled button then
    // shows red although the pointer is over it.
    MoveTo(111, 111);
    pixels.clear();
    Frame([&] { gui.Draw(); });
    EXPECT_TRUE(IsMostly(Pixel(110, 110), 16));
}

TEST_F(EditTest, ALongTextShowsItsEndBehindAnEllipsisOnlyWhenAsked) {
    // A margin of 6 on the left, which the long text with ShowEndWhenLong set also keeps on the
    // right.
    edit->TextOffsetX = 6;
    edit->CaretText = "_";
    auto drawn = [this](const std::string& text) {
        edit->Text = text;
        edit->CaretPos = edit->Length();
        Frame([&] { gui.Draw(); });
        return Covered();
    };
    const std::string longText(60, 'W');
    EXPECT_GT(drawn(longText).Right, 200) << "by default the text runs on past the field";
    const TRect shortText = drawn("WW");
    edit->ShowEndWhenLong = true;
    EXPECT_EQ(drawn("WW"), shortText) << "a text that fits is drawn as before";
    const TRect end = drawn(longText);
    EXPECT_GE(end.Left, 6);
    EXPECT_LT(end.Right, 200 - 6) << "text and caret keep the margin at the right too";
    EXPECT_GT(end.Right, 100) << "as much of the end as fits is shown";
}

TEST_F(GuiTest, ScrollBarThumbSitsOnItsStepWithBlendModeZero) {
    auto* bar = page->Create<TZorvaScrollBar>();
    bar->SetX(438);
    bar->SetY(300);
    bar->SetWidth(140);
    bar->SetHeight(30);
    bar->Max = 6;
    bar->Position = 2;
    bar->SetImage(3, Solid("thumb", 40, 30, 0xFF0000FF));
    bar->SetBlendMode(3, 1);
    Frame([&] { gui.Draw(); });
    // With 20-pixel steps, position 2 puts the thumb at 438 + 40 = 478, 20 pixels wide and the
    // bar's full 30 pixels high; after drawing, the screen's blend mode reads 0, not the thumb's
    // 1.
    EXPECT_EQ(Covered(), (TRect{478, 300, 497, 329}));
    EXPECT_EQ(screen.GetBlendMode(), 0);
}

TEST_F(GuiTest, BarAtPositionZeroDrawsNothing) {
    auto* bar = page->Create<TZorvaBar>();
    bar->SetWidth(100);
    bar->SetHeight(20);
    // Min is below zero and Position is still 0, so nothing is drawn until Position becomes 50.
    bar->Min = -5;
    bar->SetImage(3, Solid("fill", 100, 20, 0xFFFFFFFF));
    Frame([&] { gui.Draw(); });
    EXPECT_EQ(Covered().Right, -1);
    bar->Position = 50;
    Frame([&] { gui.Draw(); });
    EXPECT_GT(Covered().Right, 40);
}

}  // namespace

// ---------------------------------------------------------------------------
// The highlight

// Three columns of three buttons 100 px apart and a wide one below them, as a
// menu of choices with its back button.
class HighlightTest : public GuiTest {
protected:
    // Buttons a to i stand in rows at y 100, 200 and 300 and columns at x 100, 200 and 300, each
    // 60 x 40; "back" spans x 150 to 310 below them.
    HighlightTest() {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                Button(100 + 100 * col, 100 + 100 * row, 60, 40,
                       std::string(1, static_cast<char>('a' + 3 * row + col)));
        Button(150, 420, 160, 30, "back");
    }
    std::string HighlightedName() const {
        const TZorvaGUIComponent* w = gui.Highlighted();
        // "-" stands for no highlight, the same marker the arrow cases use.
        return w != nullptr ? w->Name : "-";
    }
    TZorvaGUIComponent* Named(const std::string& name) const {
        for (TZorvaGUIComponent* w : page->Components())
            if (w->Name == name) return w;
        return nullptr;
    }
};

TEST_F(HighlightTest, ArrowsStepToTheNearestWidgetThatWay) {
    struct Case {
        const char* from;
        TGUIDirection direction;
        const char* to;  // "-" when the step finds nothing and the highlight stays
    };
    // "back" overlaps both g's and h's columns, so Down from either reaches it, while Up from
    // "back" lands on h.
    const Case cases[] = {
        {"a", TGUIDirection::Right, "b"}, {"b", TGUIDirection::Right, "c"},   {"c", TGUIDirection::Right, "-"},
        {"e", TGUIDirection::Left, "d"},  {"e", TGUIDirection::Up, "b"},      {"e", TGUIDirection::Down, "h"},
        {"a", TGUIDirection::Up, "-"},    {"h", TGUIDirection::Down, "back"}, {"g", TGUIDirection::Down, "back"},
        {"back", TGUIDirection::Up, "h"}, {"i", TGUIDirection::Left, "h"},
    };
    for (const Case& c : cases) {
        gui.Highlight(Named(c.from));
        const bool moved = gui.MoveHighlight(c.direction);
        // A step that finds nothing returns false and leaves the highlight on the widget it
        // started from.
        const std::string expected = std::string(c.to) == "-" ? c.from : c.to;
        EXPECT_EQ(moved, std::string(c.to) != "-") << c.from;
        EXPECT_EQ(HighlightedName(), expected) << c.from;
    }
}

TEST_F(HighlightTest, StepsPassOverDisabledAndHiddenWidgets) {
    // Highlight also accepts a disabled widget: it starts from b here, even though the Right step
    // from a skips over b to c.
    Named("b")->Enabled = false;
    Named("e")->Visible = false;
    gui.Highlight(Named("a"));
    gui.MoveHighlight(TGUIDirection::Right);
    EXPECT_EQ(HighlightedName(), "c");
    gui.Highlight(Named("b"));
    gui.MoveHighlight(TGUIDirection::Down);
    EXPECT_EQ(HighlightedName(), "h");
}

TEST_F(HighlightTest, TabGoesInReadingOrderRoundThePage) {
    std::string order;
    // Tab goes along each row, then down to the next, and wraps from "back" to a on the eleventh
    // step; the reverse step from a wraps round to "back".
    for (int i = 0; i < 11; ++i) {
        gui.CycleHighlight(false);
        order += HighlightedName() + " ";
    }
    EXPECT_EQ(order, "a b c d e f g h i back a ");
    gui.CycleHighlight(true);
    EXPECT_EQ(HighlightedName(), "back");
}

TEST_F(HighlightTest, NothingHighlightedStartsOnThePagesFirstWidget) {
    // With nothing highlighted, any arrow picks the page's first widget.
    EXPECT_TRUE(gui.MoveHighlight(TGUIDirection::Down));
    EXPECT_EQ(HighlightedName(), "a");
}

TEST_F(HighlightTest, ClickingTheHighlightClicksOnlyAWidgetThatCanBeClicked) {
    gui.Highlight(Named("e"));
    EXPECT_TRUE(gui.ClickHighlighted());
    EXPECT_EQ(log, (std::vector<std::string>{"click e"}));
    Named("e")->Enabled = false;
    EXPECT_FALSE(gui.ClickHighlighted());
    // Destroying the page clears the highlight, and the clicks tried after disabling and after
    // destroying add nothing to the log.
    page->Destroy();
    page = nullptr;
    EXPECT_EQ(gui.Highlighted(), nullptr);
    EXPECT_FALSE(gui.ClickHighlighted());
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(HighlightTest, ThePointerEnteringAWidgetTakesTheHighlightAway) {
    gui.Highlight(Named("a"));
    // (310, 310) lies inside i, which spans 300 to 360 across and 300 to 340 down, so entering it
    // clears the highlight.
    MoveTo(5, 5);  // over nothing: the highlight stays
    EXPECT_EQ(HighlightedName(), "a");
    MoveTo(310, 310);
    EXPECT_EQ(HighlightedName(), "-");
}

TEST_F(GuiTest, TheHighlightIsDrawnInTheHoverLookAndHidesTheHoverElsewhere) {
    TZorvaButton* a = Button(100, 100, 40, 20, "a");
    TZorvaButton* b = Button(200, 100, 40, 20, "b");
    for (TZorvaButton* w : {a, b}) {
        w->SetImage(0, Solid("normal" + w->Name, 40, 20, 0xFFFF0000));
        w->SetImage(1, Solid("hover" + w->Name, 40, 20, 0xFF00FF00));
        w->Caption.clear();
    }
    MoveTo(210, 110);  // the pointer rests on b
    gui.Highlight(a);
    Frame([&] { gui.Draw(); });
    EXPECT_TRUE(IsMostly(Pixel(110, 110), 8));
    // a is drawn green because it holds the highlight, while b under the pointer stays red, so the
    // hover is not shown there.
    EXPECT_TRUE(IsMostly(Pixel(210, 110), 16));
}

TEST_F(GuiTest, ASidewaysStepKeepsToItsRowBeforeANearerWidgetOffIt) {
    TZorvaButton* from = Button(0, 100, 60, 40, "from");
    // The near button spans y 145 to 184, clear of from's 100 to 139, so the Right step passes it
    // over for the farther button that shares from's rows.
    Button(150, 145, 60, 40, "near, a row lower");
    Button(400, 100, 60, 40, "far, same row");
    gui.Highlight(from);
    gui.MoveHighlight(TGUIDirection::Right);
    ASSERT_NE(gui.Highlighted(), nullptr);
    EXPECT_EQ(gui.Highlighted()->Name, "far, same row");
}
