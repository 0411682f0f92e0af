// Saving the settings onto a full file system: the old file stays as it was,
// no temporary file is left, and the player is told.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/store/ConfigFile.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

// A small RAM file system mounted over the harness's working folder, with the
// game's data linked into it again. Needs the right to mount (root here).
class SmallFileSystem {
public:
    explicit SmallFileSystem(const fs::path& folder) : folder_(folder) {
        mounted_ = ::mount("tidewick-test", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted_) return;
        fs::current_path(folder);  // the folder now names the mounted file system
        for (const char* name : {"Data", "Sounds", "wdata"})
            fs::create_directory_symlink(fs::path(TIDEWICK_RUN_DIR) / name, folder / name);
    }
    ~SmallFileSystem() {
        if (!mounted_) return;
        std::error_code ec;
        fs::current_path("/", ec);
        ::umount2(folder_.c_str(), MNT_DETACH);
        fs::current_path(folder_, ec);
    }
    bool Mounted() const { return mounted_; }

    // Fills what is left of the file system with one file.
    void Fill() const {
        std::ofstream filler(folder_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {}
    }

private:
    fs::path folder_;
    bool mounted_ = false;
};

TEST(FullDisk, SavingKeepsTheOldSettingsAndSaysSo) {
    GameHarness h;
    SmallFileSystem disk(h.Folder());
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small file system here";

    TConfigValues old;
    old.Players[0] = {"Ann", 3};
    old.PlayerCount = 1;
    old.SoundLevel = 2;
    h.WriteFile("Config.cfg", FormatConfig(old));
    const std::string oldBytes = h.ReadFile("Config.cfg");
    h.Start();
    disk.Fill();

    h.Form().Config.SoundLevel = 5;
    h.Form().SaveConfig();

    EXPECT_EQ(h.ReadFile("Config.cfg"), oldBytes);
    EXPECT_FALSE(fs::exists(ConfigTempPath(h.Folder() / "Config.cfg")));
    const auto boxes = h.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("The settings could not be saved."), std::string::npos) << boxes[0].text;

    // Room again: the next save goes through.
    fs::remove(h.Folder() / "filler");
    h.Form().SaveConfig();
    TConfigValues read;
    ASSERT_TRUE(ReadConfigFile(h.Folder() / "Config.cfg", read));
    EXPECT_EQ(read.SoundLevel, 5);
    EXPECT_EQ(h.MessageBoxes().size(), 1u);
}

}  // namespace
