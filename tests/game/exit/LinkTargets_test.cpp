// Which link targets may reach the desktop: web addresses and the game folder's documents only.
#include "game/exit/LinkTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/ZorvaGUIWidgets.h"
#include "game/store/ConfigFile.h"
#include "platform/ShellOpen.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

// A game folder with documents, programs and a link that leads out of it, and a file beside it.
class LinkTargets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("tidewick-links-" + std::to_string(std::random_device{}()));
        game_ = root_ / "game";
        fs::create_directories(game_ / "wdata");
        for (const char* name : {"wdata/about.html", "wdata/my page.htm", "notes.txt", "manual.PDF", "shot.png",
                                 "run.sh", "app.desktop", "page.url", "program"})
            std::ofstream(game_ / name) << "x";
        std::ofstream(root_ / "outside.html") << "x";
        fs::create_symlink(game_ / "run.sh", game_ / "disguised.html");
        fs::create_symlink(root_ / "outside.html", game_ / "elsewhere.html");
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    static std::string In(const std::string& name) { return (game_ / name).string(); }

    static fs::path root_;
    static fs::path game_;
};

fs::path LinkTargets::root_;
fs::path LinkTargets::game_;

TEST_F(LinkTargets, WebAddressesAndDocumentsOfTheGameFolderPass) {
    struct Case {
        std::string target, opened;
    };
    const Case cases[] = {
        {"https://example.org/scores?x=1", "https://example.org/scores?x=1"},
        {"HTTP://Example.org", "HTTP://Example.org"},
        {"wdata/about.html", In("wdata/about.html")},
        {"wdata\\about.html", In("wdata/about.html")},
        {"./wdata/../wdata/about.html", In("wdata/about.html")},
        {"file:wdata/about.html", In("wdata/about.html")},
        {"file://" + In("wdata/about.html"), In("wdata/about.html")},
        {"file://localhost" + In("notes.txt"), In("notes.txt")},
        {"file:wdata/my%20page.htm", In("wdata/my page.htm")},
        {In("notes.txt"), In("notes.txt")},
        {"manual.PDF", In("manual.PDF")},
        {"shot.png", In("shot.png")},
        // A link inside the folder to a document elsewhere opens that document.
        {"elsewhere.html", In("elsewhere.html")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(AllowedLinkTarget(c.target, game_), std::optional<std::string>(c.opened));
    }
}

TEST_F(LinkTargets, EverythingElseIsRefused) {
    const std::string refused[] = {
        "",
        "ftp://example.org/file",
        "mailto:someone@example.org",
        "javascript:alert(1)",
        "smb://host/share/page.html",
        "http:///no-host",
        "https://example.org/\nsecond line",
        "run.sh",  // a script
        "app.desktop",  // a program entry
        "program",  // no extension
        "page.url",  // shortcuts are read, never opened
        "disguised.html",  // a document's name on a link to a script
        "wdata",  // a folder
        "missing.html",  // not there
        "../outside.html",  // out of the folder
        "wdata/../../outside.html",
        (root_ / "outside.html").string(),
        "file:///etc/passwd",
        "file://otherhost/share/page.html",
        "file:wdata/bad%zzname.html",
        "file:run.sh%00.html",  // a NUL that would cut the name short
        "file:wdata/%2e%2e/%2e%2e/outside.html",
        "file:../outside.html",
    };
    for (const std::string& target : refused) {
        SCOPED_TRACE(target);
        EXPECT_EQ(AllowedLinkTarget(target, game_), std::nullopt);
    }
}

// The main menu's link buttons and the goodbye screen's links go through the same rule.
TEST(LinkButtons, ShortcutsOpenOnlyWhatIsAllowed) {
    GameHarness h;
    h.StartInMainMenu("Q");
    auto click = [&h](size_t slot) {
        TZorvaButton* b = h.Form().Buttons[slot];
        ASSERT_NE(b, nullptr);
        h.MouseMove(b->X + b->Width / 2, b->Y + b->Height / 2);
        h.RunTicks(2);
        h.Click(b->X + b->Width / 2, b->Y + b->Height / 2);
        h.RunTicks(2);
    };
    // The shipped "website.url" names a page of the game folder.
    platform::ClearRecordedShellOpens();
    click(6);
    EXPECT_EQ(platform::RecordedShellOpens(),
              (std::vector<std::string>{(fs::current_path() / "wdata" / "about.html").string()}));
    // A modded "moregames.url" pointing at a program entry opens nothing.
    fs::remove(h.Folder() / "moregames.url");
    h.WriteFile("launch.desktop", "[Desktop Entry]\nExec=sh\n");
    h.WriteFile("moregames.url", "[InternetShortcut]\r\nURL=file:launch.desktop\r\n");
    platform::ClearRecordedShellOpens();
    click(4);
    EXPECT_TRUE(platform::RecordedShellOpens().empty());
    h.WriteFile("moregames.url", "[InternetShortcut]\r\nURL=https://example.org/more\r\n");
    click(4);
    EXPECT_EQ(platform::RecordedShellOpens(), (std::vector<std::string>{"https://example.org/more"}));
}

}  // namespace
