// The letter board: its keys, and a name written on it with a pad.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/ZorvaGUIWidgets.h"
#include "game/menus/LetterBoard.h"
#include "platform/VirtualPads.h"
#include "support/GameHarness.h"

namespace {

using Kind = TBoardKey::Kind;

TEST(LetterBoardKeys, EveryLetterOnceInRowsAndTheActionKeysLast) {
    for (bool capitals : {true, false}) {
        const std::vector<TBoardKey> keys = LetterBoardKeys(capitals);
        std::set<unsigned char> characters;
        std::set<std::pair<int, int>> places;
        for (const TBoardKey& k : keys) {
            if (k.What == Kind::Character) characters.insert(static_cast<unsigned char>(k.Character));
            EXPECT_LT(k.Column, kBoardColumns);
            EXPECT_LT(k.Row, kBoardRows);
            EXPECT_TRUE(places.insert({k.Column, k.Row}).second) << "two keys in one place";
        }
        EXPECT_EQ(characters.size(), 26u + 33u + 10u);
        const unsigned char yo = capitals ? 0xA8 : 0xB8;  // Ё and ё
        EXPECT_TRUE(characters.contains(yo));
        EXPECT_TRUE(characters.contains(capitals ? 'Q' : 'q'));
        EXPECT_FALSE(characters.contains(capitals ? 'q' : 'Q'));
        ASSERT_GE(keys.size(), 4u);
        const Kind last[] = {Kind::Capitals, Kind::Space, Kind::Delete, Kind::Accept};
        for (size_t i = 0; i < 4; ++i) {
            const TBoardKey& k = keys[keys.size() - 4 + i];
            EXPECT_EQ(k.What, last[i]);
            EXPECT_EQ(k.Row, kBoardRows - 1);
            EXPECT_EQ(k.Column, kBoardColumns - 4 + static_cast<int>(i));
        }
    }
}

// The add-player page reached with a pad: the board comes up on the first press.
TEST(LetterBoardPage, APadPlayerWritesANameWithCapitalsSmallLettersADeleteAndStart) {
    GameHarness h;
    h.StartInMainMenu("Nemo", 1);
    auto pad = std::make_unique<platform::VirtualPad>();
    ASSERT_TRUE(pad->Attached());
    h.RunTicks(2);
    h.Form().ChangeState(gsAddPlayer);
    h.RunTicks(1);
    auto press = [&](platform::PadButton b) {
        pad->SetButton(b, true);
        h.RunTicks(3);
        pad->SetButton(b, false);
        h.RunTicks(3);
    };
    using platform::PadButton;
    press(PadButton::A);  // brings the board, then types the highlighted A
    ASSERT_FALSE(h.Form().BoardButtons.empty());
    for (int i = 0; i < 4; ++i) press(PadButton::DpadLeft);  // to the row's first key again (it stops there)
    press(PadButton::DpadRight);  // B
    press(PadButton::A);
    press(PadButton::DpadRight);  // C
    press(PadButton::A);
    press(PadButton::A);
    EXPECT_EQ(h.Form().NameEdit->Text, "ABCC");
    h.Form().PressBoardKey(h.Form().BoardButtons.size() - 2);  // delete
    h.Form().PressBoardKey(h.Form().BoardButtons.size() - 4);  // small letters
    h.Form().PressBoardKey(25);  // z
    EXPECT_EQ(h.Form().NameEdit->Text, "ABCz");
    press(PadButton::Start);
    EXPECT_EQ(h.Form().GameState, gsChangePlayer);
    EXPECT_EQ(h.Form().Config.Players[1].Name, "ABCz");
}

}  // namespace
