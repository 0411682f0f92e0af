// The language the game speaks: chosen at start-up from Language.cfg or the
// desktop, changed from the options page. Changing it swaps the catalogue of
// words and the pictures with words, in place, so every sprite and button
// keeps the picture item it holds.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/lang/GameLanguages.h"
#include "game/lang/LanguageChoice.h"
#include "game/lang/Words.h"
#include "game/shell/ErrorBoxes.h"
#include "game/Unit_pr.h"
#include "platform/DurableFile.h"
#include "platform/GameFiles.h"
#include "platform/GameLocation.h"

namespace {

std::vector<std::string> CodesOf(const std::vector<TGameLanguage>& languages) {
    std::vector<std::string> codes;
    for (const TGameLanguage& language : languages) codes.push_back(language.Code);
    return codes;
}

bool GameFileExists(const std::string& gameName) {
    std::error_code ec;
    return std::filesystem::is_regular_file(platform::NativePath(gameName), ec);
}

// The pictures of `code` replace those of the same names in `list`; English
// ones come back first when another language's were shown.
void ShowLanguagePictures(TZorvaImageList& list, const std::string& file, const std::string& code,
                          bool restoreEnglish) {
    TImageListCollection pictures;
    if (restoreEnglish) {
        pictures.LoadFromFile(LanguageFile(kEnglish, "Data", file));
        list.ImageList.ReplacePictures(pictures);
    }
    const std::string own = LanguageFile(code, "Data", file);
    if (code == kEnglish || !GameFileExists(own)) return;
    pictures.LoadFromFile(own);
    list.ImageList.ReplacePictures(pictures);
}

}  // namespace

void TForm1::ChooseStartLanguage() {
    std::vector<std::string> notes;
    Languages = FindGameLanguages(notes);
    for (const std::string& note : notes) std::fprintf(stderr, "tidewick: %s\n", note.c_str());
    std::string bytes;
    if (platform::ReadWholeFile(platform::SettingsFile(kLanguageFileName).string(), bytes))
        ChosenLanguage = ParseLanguageFile(bytes);
    std::vector<std::string> wanted;
    if (ChosenLanguage) wanted.push_back(*ChosenLanguage);
    for (const std::string& code : DesktopLanguages([](const char* name) { return std::getenv(name); }))
        wanted.push_back(code);
    LanguageCode = MatchLanguage(wanted, CodesOf(Languages));
    UseWords(CurrentLanguage().Words);
}

const TGameLanguage& TForm1::CurrentLanguage() const {
    for (const TGameLanguage& language : Languages)
        if (language.Code == LanguageCode) return language;
    static const TGameLanguage kBuiltIn{kEnglish, "English", {}};
    return kBuiltIn;
}

std::string TForm1::LanguageGameFile(const std::string& folder, const std::string& file) const {
    const std::string own = LanguageFile(LanguageCode, folder, file);
    return LanguageCode != kEnglish && GameFileExists(own) ? own : LanguageFile(kEnglish, folder, file);
}

void TForm1::LoadMenuPictures() {
    ZorvaImageList1.ImageList.LoadFromFile(LanguageFile(kEnglish, "Data", "data1.zil"));
    ShowLanguagePictures(ZorvaImageList1, "data1.zil", LanguageCode, false);
}

void TForm1::LoadGamePictures() {
    GameImageList.ImageList.LoadFromFile(LanguageFile(kEnglish, "Data", "data2.zil"));
    ShowLanguagePictures(GameImageList, "data2.zil", LanguageCode, false);
}

void TForm1::UseLanguage(const std::string& code) {
    if (code == LanguageCode) return;
    const bool fromEnglish = LanguageCode == kEnglish;
    LanguageCode = code;
    UseWords(CurrentLanguage().Words);
    ShowLanguagePictures(ZorvaImageList1, "data1.zil", LanguageCode, !fromEnglish);
    ZorvaImageList1.DeviceRestored();
    if (!GameImagesPending) {
        ShowLanguagePictures(GameImageList, "data2.zil", LanguageCode, !fromEnglish);
        GameImageList.DeviceRestored();
    }
    // The goodbye screen's pictures are read anew into a fresh list.
    ShareList.ImageList.Clear();
    ExitScreen = std::make_unique<TShareScreen>(*this);
    ExitScreen->LoadConfig();
    ShareList.DeviceRestored();
}

void TForm1::SaveLanguageChoice() {
    std::string error;
    if (platform::MakeSettingsFolder(error) &&
        platform::SaveFileDurably(platform::SettingsFile(kLanguageFileName), FormatLanguageFile(ChosenLanguage), error))
        return;
    ShowErrorBox(InUtf8(GameFailureBox(Tr("The settings could not be saved.") + "\n" + error)));
}
