// The game in the players' languages, through the headless harness: the
// desktop's language chosen at start-up with its pictures, and a language
// picked on the options page, kept in Language.cfg and undone again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/ImageListFile.h"
#include "engine/ZorvaGUIWidgets.h"
#include "game/lang/Words.h"
#include "support/GameHarness.h"
#include "support/ScopedEnvironment.h"

namespace {

// The PNG bytes of the picture `name` in an image-list file of the built game folder.
std::string BuiltPicture(const std::string& file, const std::string& name) {
    std::ifstream in(std::string(TIDEWICK_RUN_DIR) + "/" + file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    const TZilReadResult list =
        ReadImageListFile(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
    for (const TZilItem& item : list.Items) {
        std::string itemName, png;
        for (const TZilPropertyValue& v : item.Properties) {
            if (v.Property == TZilProperty::Name) itemName = v.Text;
            if (v.Property == TZilProperty::PictureData) png = v.Picture.Image;
        }
        if (itemName == name) return png;
    }
    return {};
}

// The PNG bytes the game holds for a picture of the menus.
std::string ShownPicture(GameHarness& h, const std::string& name) {
    TImageListItem* item = h.Form().ZorvaImageList1.Find(name);
    if (item == nullptr || item->GetPicture().Bytes == nullptr) return {};
    const auto& bytes = *item->GetPicture().Bytes;
    return std::string(bytes.begin(), bytes.end());
}

// The options page's buttons: Apply, and the arrows left and right of the language's name.
constexpr size_t kApply = 0, kPreviousLanguage = 6, kNextLanguage = 7;

void ClickButton(GameHarness& h, size_t slot) {
    TZorvaButton* b = h.Form().Buttons[slot];
    ASSERT_NE(b, nullptr) << "slot " << slot;
    const int x = b->X + b->Width / 2, y = b->Y + b->Height / 2;
    h.MouseMove(x, y);
    h.RunTicks(2);
    h.Click(x, y);
    h.RunTicks(2);
}

// Opens the options, clicks an arrow of the language row `clicks` times, and applies.
void PickLanguage(GameHarness& h, size_t arrow, int clicks) {
    h.Form().ChangeState(gsOptions);
    h.RunTicks(2);
    for (int i = 0; i < clicks; ++i) ClickButton(h, arrow);
    ClickButton(h, kApply);
}

TEST(GameLanguages, ARussianDesktopGetsTheRussianPicturesAndWords) {
    const ScopedEnvironment lang("LANG", "ru_RU.UTF-8");
    GameHarness h;
    h.StartInMainMenu("Марина");
    ASSERT_EQ(h.Form().LanguageCode, "ru");
    const std::string russian = BuiltPicture("Data/ru/data1.zil", "b_stgame");
    ASSERT_FALSE(russian.empty());
    EXPECT_TRUE(ShownPicture(h, "b_stgame") == russian);
    EXPECT_TRUE(russian != BuiltPicture("Data/data1.zil", "b_stgame"));
    // A picture without words is the English one.
    EXPECT_TRUE(ShownPicture(h, "mousecursor") == BuiltPicture("Data/data1.zil", "mousecursor"));
    EXPECT_EQ(Tr("Options"), "Настройки");
    // The game lives in the folder it chose: nothing is written for a language not picked.
    EXPECT_FALSE(std::filesystem::exists(h.Folder() / "Language.cfg"));
}

TEST(GameLanguages, APickOnTheOptionsPageIsKeptAndCanBeUndone) {
    GameHarness h;
    h.StartInMainMenu();
    ASSERT_EQ(h.Form().LanguageCode, "en");
    const std::string english = BuiltPicture("Data/data1.zil", "b_opt");
    // The languages run in the order of their codes after English: de first.
    PickLanguage(h, kNextLanguage, 1);
    EXPECT_EQ(h.Form().LanguageCode, "de");
    EXPECT_EQ(h.Form().GameState, gsMainMenu);
    EXPECT_EQ(h.ReadFile("Language.cfg"), "language=de\n");
    EXPECT_TRUE(ShownPicture(h, "b_opt") == BuiltPicture("Data/de/data1.zil", "b_opt"));
    EXPECT_EQ(Tr("Options"), "Optionen");
    // Back to English: every picture with words is the English one again.
    PickLanguage(h, kPreviousLanguage, 1);
    EXPECT_EQ(h.Form().LanguageCode, "en");
    EXPECT_TRUE(ShownPicture(h, "b_opt") == english);
    EXPECT_EQ(Tr("Options"), "Options");
    EXPECT_EQ(h.ReadFile("Language.cfg"), "language=en\n");
    // The hidden pseudo-language is passed over: once round from English is English again.
    int shown = 0;
    for (const TGameLanguage& language : h.Form().Languages) shown += language.Hidden ? 0 : 1;
    PickLanguage(h, kNextLanguage, shown);
    EXPECT_EQ(h.Form().LanguageCode, "en");
}

TEST(GameLanguages, LanguageCfgWinsOverTheDesktop) {
    const ScopedEnvironment lang("LANG", "ru_RU.UTF-8");
    GameHarness h;
    h.WriteFile("Language.cfg", "language=fr\n");
    h.StartInMainMenu();
    EXPECT_EQ(h.Form().LanguageCode, "fr");
    EXPECT_TRUE(ShownPicture(h, "b_help") == BuiltPicture("Data/fr/data1.zil", "b_help"));
}

}  // namespace
