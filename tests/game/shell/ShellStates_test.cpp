/*
 * Drives the early shell states through the headless harness. The tests cover the logo's fade and
 * the ways to skip it, the name page's rules and the settings file it writes, and the main menu's
 * quit question and goodbye screen. Named finds a sprite by name, so a test can tell when one has
 * been made or removed. WritePlayer puts a one-player settings file into the folder before Start,
 * so the game starts with a known player. Each test or fixture builds its own GameHarness and
 * advances it by ticks between inputs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "engine/ZorvaGUIWidgets.h"
#include "game/exit/Share.h"
#include "game/store/ConfigFile.h"
#include "game/menus/MenuDecorations.h"
#include "game/menus/MenuSprites.h"
#include "platform/VirtualKeys.h"
#include "support/GameHarness.h"

namespace {

// A linear search over ZorvaSprite1 that returns the first sprite with the name, or nullptr if
// none has it.
TSprite* Named(TForm1& f, const std::string& name) {
    for (int i = 0; i < f.ZorvaSprite1.Count(); ++i)
        if (f.ZorvaSprite1.Items(i)->Name == name) return f.ZorvaSprite1.Items(i);
    return nullptr;
}

// Tests call this before Start, so the game reads the player when it starts.
void WritePlayer(GameHarness& h, const std::string& name) {
    h.WriteFile(kConfigFileName, FormatConfig(OnePlayerConfig(name)));
}

// The studio mark's alpha starts at 0, rises to 252 and falls to 7. Then the studio mark is gone
// and the title logo has taken its place, later reaching 252 itself.
TEST(LogoState, FadesInAndOutOverItsTicks) {
    GameHarness h;
    h.Start();
    h.RunTicks(31);  // ticks 0..30
    ASSERT_NE(Named(h.Form(), "logo_pvb"), nullptr);
    EXPECT_EQ(Named(h.Form(), "logo_pvb")->Alpha, 0);
    h.RunTicks(84);  // up to tick 114
    EXPECT_EQ(Named(h.Form(), "logo_pvb")->Alpha, 252);
    h.RunTicks(125);  // up to tick 239
    EXPECT_EQ(Named(h.Form(), "logo_pvb")->Alpha, 7);
    h.RunTicks(2);  // tick 241 brings the title
    EXPECT_EQ(Named(h.Form(), "logo_pvb"), nullptr);
    ASSERT_NE(Named(h.Form(), "logo"), nullptr);
    h.RunTicks(106);  // up to tick 346
    EXPECT_EQ(Named(h.Form(), "logo")->Alpha, 252);
}

// A and F1 during the logo change nothing: it still ends after 485 ticks. The menulight sprite
// appears once the logo has been left.
TEST(LogoState, OtherKeysDoNotShortenIt) {
    GameHarness h;
    h.Start();
    h.PressKey(platform::VK_A);
    h.PressKey(platform::VK_F1);
    h.RunTicks(484);
    EXPECT_EQ(h.Form().GameState, gsLogo);
    h.RunTicks(1);
    EXPECT_EQ(h.Form().GameState, gsEnterName);
    EXPECT_NE(Named(h.Form(), "menulight"), nullptr);
}

// Esc, Space, Enter or a click skip the logo to the screen it leads to: the
// name page on the first start, the main menu once a player is known.
TEST(LogoState, EscSpaceEnterOrAClickSkipIt) {
    // Each way of skipping is tried on a first start and with a known player, which makes eight
    // runs, each in a fresh harness.
    struct Case {
        const char* how;
        std::function<void(GameHarness&)> skip;
    };
    const Case cases[] = {
        {"Esc", [](GameHarness& h) { h.PressKey(platform::VK_ESCAPE); }},
        {"Space", [](GameHarness& h) { h.PressKey(platform::VK_SPACE); }},
        {"Enter", [](GameHarness& h) { h.PressKey(platform::VK_RETURN); }},
        {"click",
         [](GameHarness& h) {
             // The pointer is moved to the screen centre and one tick runs before clicking there.
             h.MouseMove(400, 300);
             h.RunTicks(1);
             h.Click(400, 300);
         }},
    };
    for (const Case& c : cases) {
        for (bool playerKnown : {false, true}) {
            SCOPED_TRACE(std::string(c.how) + (playerKnown ? ", a player known" : ", first start"));
            GameHarness h;
            if (playerKnown) WritePlayer(h, "Marin");
            h.Start();
            // After 150 ticks the studio mark is still up, so the skip cuts the logo short.
            h.RunTicks(150);  // the studio mark is up
            c.skip(h);
            h.RunTicks(2);
            EXPECT_EQ(h.Form().GameState, playerKnown ? gsMainMenu : gsEnterName);
            EXPECT_EQ(Named(h.Form(), "logo_pvb"), nullptr);
            EXPECT_NE(Named(h.Form(), "menulight"), nullptr);
            // The key or click that skipped does nothing more on the next screen.
            h.RunTicks(30);
            // Thirty ticks later the state is unchanged, so the skipping input was not passed on
            // to the next screen.
            EXPECT_EQ(h.Form().GameState, playerKnown ? gsMainMenu : gsEnterName);
        }
    }
}

// With a saved player the logo leads to the main menu after 485 ticks, and PlayerName comes from
// the settings file.
TEST(LogoState, GoesToTheMainMenuWhenAPlayerIsKnown) {
    GameHarness h;
    WritePlayer(h, "Marin");
    h.Start();
    h.RunTicks(485);
    EXPECT_EQ(h.Form().GameState, gsMainMenu);
    EXPECT_EQ(h.Form().Config.PlayerName, "Marin");
}

// Every test here starts on a first start with no settings file, so 485 ticks reach the name page.
class EnterNameState : public ::testing::Test {
protected:
    void SetUp() override {
        h.Start();
        h.RunTicks(485);
        ASSERT_EQ(h.Form().GameState, gsEnterName);
    }
    GameHarness h;
};

// Enter with a name leads to the main menu. It writes Config.cfg with one player named Nemo and
// the default high-score table.
TEST_F(EnterNameState, TypedNameWithEnterMakesTheFirstPlayer) {
    h.TypeText("Nemo");
    h.RunTicks(2);
    ASSERT_NE(h.Form().NameEdit, nullptr);
    EXPECT_EQ(h.Form().NameEdit->Text, "Nemo");
    h.PressKey(platform::VK_RETURN);
    h.RunTicks(2);
    EXPECT_EQ(h.Form().GameState, gsMainMenu);
    TConfigValues saved;
    ASSERT_TRUE(ReadConfigFile(h.Folder() / "Config.cfg", saved));
    EXPECT_EQ(saved.PlayerCount, 1);
    EXPECT_EQ(saved.Players[0].Name, "Nemo");
    EXPECT_EQ(saved.HiScores, DefaultHiScores());
}

TEST_F(EnterNameState, AcceptsLatinAndCyrillicAndTrims) {
    h.TypeText(" \xC8\xE2\xE0\xED Li ");  // Cyrillic in Windows-1251, then Latin
    h.RunTicks(1);
    h.PressKey(platform::VK_RETURN);
    h.RunTicks(1);
    // The stored name has lost its leading and trailing spaces but keeps the space between its two
    // words.
    EXPECT_EQ(h.Form().Config.PlayerName, "\xC8\xE2\xE0\xED Li");
}

// A name of spaces only keeps the OK button disabled, so neither Enter nor a click on OK leaves
// the page. No player is added and no settings file is written.
TEST_F(EnterNameState, BlankNameIsNeverAccepted) {
    h.PressKey(platform::VK_ESCAPE);  // Esc does nothing here
    h.TypeText("   ");
    h.RunTicks(2);
    h.PressKey(platform::VK_RETURN);
    h.RunTicks(2);
    EXPECT_EQ(h.Form().GameState, gsEnterName);
    ASSERT_NE(h.Form().Buttons[0], nullptr);
    EXPECT_FALSE(h.Form().Buttons[0]->Enabled);
    // The OK button does not take the click either.
    TZorvaButton* ok = h.Form().Buttons[0];
    // The click lands two pixels inside the button's top-left corner.
    h.MouseMove(ok->X + 2, ok->Y + 2);
    h.RunTicks(2);
    h.Click(ok->X + 2, ok->Y + 2);
    h.RunTicks(2);
    EXPECT_EQ(h.Form().GameState, gsEnterName);
    EXPECT_EQ(h.Form().Config.PlayerCount, 0);
    EXPECT_FALSE(std::filesystem::exists(h.Folder() / "Config.cfg"));
}

// Percent signs are dropped as they are typed, so "%%%" leaves the name empty with OK disabled and
// Enter has no effect. "A%nn%" becomes "Ann", which is saved.
TEST_F(EnterNameState, PercentSignsAreRefused) {
    // "%" pads the settings file: a name of "%%%" would come back empty.
    h.TypeText("%%%");
    h.RunTicks(2);
    EXPECT_EQ(h.Form().NameEdit->Text, "");
    EXPECT_FALSE(h.Form().Buttons[0]->Enabled);
    h.PressKey(platform::VK_RETURN);
    h.RunTicks(2);
    ASSERT_EQ(h.Form().GameState, gsEnterName);
    EXPECT_FALSE(std::filesystem::exists(h.Folder() / "Config.cfg"));
    h.TypeText("A%nn%");
    h.RunTicks(2);
    EXPECT_EQ(h.Form().NameEdit->Text, "Ann");
    h.PressKey(platform::VK_RETURN);
    h.RunTicks(2);
    TConfigValues saved;
    ASSERT_TRUE(ReadConfigFile(h.Folder() / "Config.cfg", saved));
    EXPECT_EQ(saved.Players[0].Name, "Ann");
}

// Backspace removes one character. Sampling the caret over 70 ticks must see both "" and "_", so
// it changes at least once in that span.
TEST_F(EnterNameState, BackspaceRemovesTheLastCharacterAndTheCaretBlinks) {
    h.TypeText("Abc");
    h.RunTicks(1);
    h.PressKey(platform::VK_BACK);
    h.RunTicks(1);
    EXPECT_EQ(h.Form().NameEdit->Text, "Ab");
    std::set<std::string> carets;
    for (int i = 0; i < 70; ++i) {
        h.RunTicks(1);
        carets.insert(h.Form().NameEdit->CaretText);
    }
    EXPECT_EQ(carets, (std::set<std::string>{"", "_"}));
}

// With a known player, 486 ticks reach the main menu. Escape opens the quit question, and a second
// Escape answers no and returns to the main menu.
TEST(MainMenuState, EscapeAsksWhetherToQuitAndNoComesBack) {
    GameHarness h;
    WritePlayer(h, "Marin");
    h.Start();
    h.RunTicks(486);
    ASSERT_EQ(h.Form().GameState, gsMainMenu);
    EXPECT_EQ(h.Form().World.Lives, 3);
    h.PressKey(platform::VK_ESCAPE);
    h.RunTicks(1);
    EXPECT_EQ(h.Form().GameState, gsQuitConfirm);
    h.PressKey(platform::VK_ESCAPE);
    h.RunTicks(1);
    EXPECT_EQ(h.Form().GameState, gsMainMenu);
}

// Escape opens the quit question, and a click at the centre of the first button answers yes.
// Because the folder holds the goodbye screen's settings, the game enters gsExitScreen with a
// valid ExitScreen instead of terminating.
TEST(MainMenuState, YesToQuitShowsTheGoodbyeScreen) {
    GameHarness h;
    WritePlayer(h, "Marin");
    h.Start();
    h.RunTicks(486);
    h.PressKey(platform::VK_ESCAPE);
    h.RunTicks(2);
    TZorvaButton* yes = h.Form().Buttons[0];
    ASSERT_NE(yes, nullptr);
    const int x = yes->X + yes->Width / 2, y = yes->Y + yes->Height / 2;
    h.MouseMove(x, y);
    h.RunTicks(2);
    h.Click(x, y);
    h.RunTicks(2);
    // The game folder ships the goodbye screen, so it shows instead of the program ending.
    ASSERT_TRUE(std::filesystem::is_regular_file(h.Folder() / "wdata" / "config.ini"));
    EXPECT_FALSE(h.App().Terminated());
    EXPECT_EQ(h.Form().GameState, gsExitScreen);
    ASSERT_NE(h.Form().ExitScreen, nullptr);
    EXPECT_TRUE(h.Form().ExitScreen->Valid);
}

}  // namespace
