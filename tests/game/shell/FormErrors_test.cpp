// What the player sees when an engine component hands up a failure, and what
// the game does next: the boxes keep the texts, captions and buttons players
// have always seen, and only the game opens them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "game/input/ControlsFile.h"
#include "game/shell/ErrorBoxes.h"
#include "game/store/ComfortFile.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

using platform::MessageBoxButtons;
using platform::MessageBoxIcon;

// EngineErrorBox maps an error's kind and text, plus the program title, to the box that is shown;
// the table fixes caption, buttons and icon for each kind. Only the Sound kind changes the text,
// by adding a line saying the game goes on, and only its expected box sets the trailing flag.
TEST(ErrorBoxes, EachFailureGetsTheBoxItHasAlwaysHad) {
    struct Case {
        TZorvaErrorKind kind;
        const char* text;
        TErrorBox box;
    };
    const Case cases[] = {
        {TZorvaErrorKind::Device,
         "Not enough memory.",
         {"Not enough memory.", "Error", MessageBoxButtons::OkCancel, MessageBoxIcon::None}},
        {TZorvaErrorKind::ImageFile,
         "Cannot be loaded - file error or file crypted!",
         {"Cannot be loaded - file error or file crypted!", "Tidewick", MessageBoxButtons::Ok,
          MessageBoxIcon::Information}},
        {TZorvaErrorKind::ImageStream,
         "The stream could not be loaded, either it is corrupt or encrypted!",
         {"The stream could not be loaded, either it is corrupt or encrypted!", "Error!", MessageBoxButtons::OkCancel,
          MessageBoxIcon::None}},
        {TZorvaErrorKind::Texture,
         "Error creating texture ship",
         {"Error creating texture ship", "Error", MessageBoxButtons::Ok, MessageBoxIcon::Error}},
        {TZorvaErrorKind::SpriteImage,
         "No ZorvaImageList assigned to sprite!",
         {"No ZorvaImageList assigned to sprite!", "Error", MessageBoxButtons::OkCancel, MessageBoxIcon::None}},
        {TZorvaErrorKind::Sound,
         "Error loading sound: Sounds\\s3.wav",
         {"Error loading sound: Sounds\\s3.wav\nThe game goes on without this sound.", "Tidewick",
          MessageBoxButtons::Ok, MessageBoxIcon::Warning, true}},
        {TZorvaErrorKind::Music,
         "Error stopping .mod sound buffer",
         {"Error stopping .mod sound buffer", "Tidewick", MessageBoxButtons::Ok, MessageBoxIcon::Error}},
        {TZorvaErrorKind::AudioPath,
         "Failed to create standard audio path.\nno room",
         {"Failed to create standard audio path.\nno room", "Tidewick", MessageBoxButtons::Ok, MessageBoxIcon::Error}},
    };
    for (const Case& c : cases) {
        // The other two fields of TZorvaError are an empty string and false in every case, so only
        // kind and text vary.
        EXPECT_EQ(EngineErrorBox(TZorvaError{c.kind, c.text, "", false}, "Tidewick"), c.box) << c.text;
    }
    // This is the second box shown before a fatal exit, as the device failure test below sees it.
    EXPECT_EQ(ProgramEndsBox(),
              (TErrorBox{"This application will now exit.", "Error", MessageBoxButtons::Ok, MessageBoxIcon::None}));
    // ErrorLogLine prefixes "tidewick: " and turns each line break into a space, so the three
    // lines here become one log line.
    EXPECT_EQ(ErrorLogLine("Could not find any compatible Direct3D\ndevices.\nno driver"),
              "tidewick: Could not find any compatible Direct3D devices. no driver");
}

// A started game whose program end is only recorded.
class FormErrors : public ::testing::Test {
protected:
    // Start replaces ExitProgram with a recorder, so a fatal error stores its exit code in exits
    // instead of ending the test process. It then clears the boxes recorded while starting, so
    // each test sees only its own.
    void Start() {
        game.Start();
        game.Form().ExitProgram = [this](int code) { exits.push_back(code); };
        platform::ClearRecordedMessageBoxes();
    }

    // The Sounds folder without `missing` (the others still link to the built ones).
    void RemoveSound(const std::string& missing) {
        // Replaces the folder's Sounds entry with a real directory of symbolic links to the built
        // sounds, leaving out the one named. The sound test calls it before Start.
        const fs::path sounds = game.Folder() / "Sounds";
        fs::remove(sounds);
        fs::create_directory(sounds);
        for (const auto& entry : fs::directory_iterator(fs::path(TIDEWICK_RUN_DIR) / "Sounds"))
            if (entry.path().filename() != missing) fs::create_symlink(entry.path(), sounds / entry.path().filename());
    }

    GameHarness game;
    // The codes passed to ExitProgram, in call order.
    std::vector<int> exits;
};

// A fatal report shows two boxes: first the device message with OK and Cancel, then the
// program-ends box. After them the program exit is requested once with code 1, and the log gets
// the message on a single line.
TEST_F(FormErrors, AFatalDeviceFailureShowsBothBoxesAndEndsTheProgramWithOne) {
    Start();
    ::testing::internal::CaptureStderr();
    // kReportFatal as the first argument marks the failure as fatal; the second report below
    // passes 0 instead.
    game.Form().ZorvaScreen1.ReportError(kReportFatal, NoCompatibleDevices);
    const std::string log = ::testing::internal::GetCapturedStderr();
    const auto boxes = game.MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text, "Could not find any compatible Direct3D\ndevices.");
    EXPECT_EQ(boxes[0].buttons, MessageBoxButtons::OkCancel);
    EXPECT_EQ(boxes[1].caption, "Error");
    EXPECT_EQ(boxes[1].text, "This application will now exit.");
    EXPECT_EQ(boxes[1].buttons, MessageBoxButtons::Ok);
    EXPECT_EQ(exits, std::vector<int>{1});
    EXPECT_NE(log.find("tidewick: Could not find any compatible Direct3D devices.\n"), std::string::npos) << log;

    // A failure the screen only reports leaves the game running.
    platform::ClearRecordedMessageBoxes();
    // With 0 the screen shows its box but does not call ExitProgram, so exits still holds only the
    // earlier 1.
    game.Form().ZorvaScreen1.ReportError(0, ResetFailed);
    EXPECT_EQ(game.MessageBoxes().size(), 1u);
    EXPECT_EQ(exits.size(), 1u);
}

// A picture 40000 pixels wide is added to the image list, and DeviceRestored recreates the
// textures. The failure shows the Texture box naming the item "huge" and terminates the
// application loop, but never calls ExitProgram.
TEST_F(FormErrors, APictureTheDeviceCannotTakeIsNamedAndEndsTheLoop) {
    Start();
    TImageListItem* huge = game.Form().ZorvaImageList1.ImageList.Add();
    huge->Name = "huge";
    TPicture picture;
    picture.Kind = TPicture::TKind::Png;
    // The picture's own size and its image's size are both set, and the 40000 ARGB values below
    // fill the single row of 40000 by 1.
    picture.Width = picture.Image.Width = 40000;  // wider than any texture
    picture.Height = picture.Image.Height = 1;
    picture.Image.Argb.assign(40000, 0xFFFFFFFFu);
    huge->SetPicture(picture);
    ::testing::internal::CaptureStderr();
    // Standard error is captured here only to keep it out of the test output; its content is not
    // checked.
    game.Form().ZorvaImageList1.DeviceRestored();
    ::testing::internal::GetCapturedStderr();
    const auto boxes = game.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error creating texture huge");
    EXPECT_EQ(boxes[0].icon, MessageBoxIcon::Error);
    EXPECT_TRUE(game.App().Terminated());
    EXPECT_TRUE(exits.empty());
}

// With s1.wav missing, three plays of check1 raise one warning box naming the file. check1 is then
// listed in SilencedSounds, and the log names the file.
TEST_F(FormErrors, ASoundThatCannotBeLoadedIsReportedOnceAndThenSilent) {
    RemoveSound("s1.wav");
    Start();
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) game.Form().PlaySoundEffect("check1");
    const std::string log = ::testing::internal::GetCapturedStderr();
    const auto boxes = game.MessageBoxes();
    // There is one box and not three, because the first failure silences check1 for the two later
    // calls.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error loading sound: Sounds\\s1.wav\nThe game goes on without this sound.");
    EXPECT_EQ(boxes[0].caption, "Tidewick");
    EXPECT_EQ(boxes[0].icon, MessageBoxIcon::Warning);
    EXPECT_EQ(game.Form().SilencedSounds.count("check1"), 1u);
    EXPECT_NE(log.find("s1.wav"), std::string::npos);
}

TEST_F(FormErrors, AnExceptionThatReachesTheLoopIsShownInTheProgramsBox) {
    Start();
    // The callback terminates the application before it throws, so Run can return once the
    // exception has been handled. The exception's text must appear in an Error box with the
    // program's caption.
    game.App().StartTimer(1, [this] {
        game.App().Terminate();
        throw std::runtime_error("Error stopping sound");
    });
    // Moving the clock far past the timer's interval of 1 makes the timer due as soon as Run
    // starts.
    game.Clock().Advance(10'000);
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(game.App().Run());
    ::testing::internal::GetCapturedStderr();
    const auto boxes = game.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error stopping sound");
    EXPECT_EQ(boxes[0].caption, "Tidewick");
    EXPECT_EQ(boxes[0].icon, MessageBoxIcon::Error);
}

// Without data1.zil, starting shows the ImageFile box first and leaves the image list empty. Three
// more ticks still run without the application terminating.
TEST_F(FormErrors, WithoutTheMenuPicturesTheFileBoxShowsAndTheGameGoesOn) {
    fs::remove(game.Folder() / "Data" / "data1.zil");
    // Boxes are cleared here because this test calls game.Start directly instead of the fixture's
    // Start.
    platform::ClearRecordedMessageBoxes();
    ::testing::internal::CaptureStderr();
    game.Start();
    ::testing::internal::GetCapturedStderr();
    const auto boxes = game.MessageBoxes();
    // Further boxes may follow the first; only the first is checked.
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Cannot be loaded - file error or file crypted!");
    EXPECT_EQ(boxes[0].caption, "Tidewick");
    EXPECT_EQ(boxes[0].icon, MessageBoxIcon::Information);
    EXPECT_EQ(game.Form().ZorvaImageList1.ImageList.Count(), 0);
    game.RunTicks(3);
    EXPECT_FALSE(game.App().Terminated());
}

// Each case starts a fresh harness in the main menu as "Ann" and clears the boxes, then triggers
// one failure. It expects exactly one Error box with OK, captioned Tidewick, whose text begins
// with the case's prefix. It also expects that text, in its ErrorLogLine form followed by a line
// break, on standard error.
TEST(GameFailures, AreShownInTheProgramsBoxAndWrittenToStandardError) {
    struct Case {
        const char* what;
        std::function<void(GameHarness&)> fail;
        const char* textStart;
    };
    const Case cases[] = {
        {"settings not saved",
         [](GameHarness& game) {
             // A folder where the file should be: the finished file cannot take its place.
             fs::remove(game.Folder() / kConfigFileName);
             // A directory with an entry inside now sits at the settings file's name, so writing
             // the finished file there fails.
             fs::create_directories(game.Folder() / kConfigFileName / "in the way");
             game.Form().SaveConfig();
         },
         "The settings could not be saved.\n"},
        {"controls not saved",
         [](GameHarness& game) {
             // Unlike the settings case, nothing is removed first; the directory with an entry is
             // created straight at the controls file's name.
             fs::create_directories(game.Folder() / kControlsFileName / "in the way");
             game.Form().SaveControls();
         },
         "The settings could not be saved.\n"},
        {"comfort options not saved",
         [](GameHarness& game) {
             fs::create_directories(game.Folder() / kComfortFileName / "in the way");
             game.Form().SaveComfort();
         },
         "The settings could not be saved.\n"},
        {"level not read",
         [](GameHarness& game) {
             // With the level data removed, starting level 1 fails with a box beginning "Cannot
             // open level file ".
             fs::remove(game.Folder() / "Data" / "data1.vdata");
             game.StartPlayingLevel(1);
         },
         "Cannot open level file "},
    };
    for (const Case& c : cases) {
        GameHarness game;
        game.StartInMainMenu("Ann");
        platform::ClearRecordedMessageBoxes();
        ::testing::internal::CaptureStderr();
        c.fail(game);
        const std::string log = ::testing::internal::GetCapturedStderr();
        const auto boxes = game.MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        // rfind at position 0 checks only that the text begins with the case's prefix; anything
        // after it is not compared.
        EXPECT_EQ(boxes[0].text.rfind(c.textStart, 0), 0u) << c.what << ": " << boxes[0].text;
        EXPECT_EQ(boxes[0].caption, "Tidewick") << c.what;
        EXPECT_EQ(boxes[0].buttons, MessageBoxButtons::Ok) << c.what;
        EXPECT_EQ(boxes[0].icon, MessageBoxIcon::Error) << c.what;
        EXPECT_NE(log.find(ErrorLogLine(boxes[0].text) + "\n"), std::string::npos) << c.what << ": " << log;
    }
}

TEST(GameFailures, ADamagedControlsFileIsShownOnceAtStartAndThePlayGoesOn) {
    GameHarness game;
    game.WriteFile(kControlsFileName, "left = J\njump = Space\nright = Nowhere\n");
    platform::ClearRecordedMessageBoxes();
    ::testing::internal::CaptureStderr();
    game.StartInMainMenu("Ann");
    game.RunTicks(5);
    const std::string log = ::testing::internal::GetCapturedStderr();
    const auto boxes = game.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Some lines of Controls.cfg could not be read; their actions keep the usual keys:\n"
                             "2: jump = Space\n3: right = Nowhere");
    EXPECT_EQ(boxes[0].caption, "Tidewick");
    EXPECT_EQ(boxes[0].icon, MessageBoxIcon::Warning);
    EXPECT_NE(log.find(ErrorLogLine(boxes[0].text) + "\n"), std::string::npos) << log;
    // An action whose line could not be read keeps its default key.
    EXPECT_EQ(game.Form().Controls[TGameAction::Right], DefaultControls()[TGameAction::Right]);
    EXPECT_FALSE(game.App().Terminated());
}

}  // namespace
