// The game world's image list as the art stage builds it: every picture the
// world asks for, bodies that fill their contact outlines, seamless tiles,
// overlays that hold their buttons, and the same bytes on every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "content/art/world/DiverPoses.h"
#include "content/art/world/OutlineCoverage.h"
#include "content/art/world/WorldArt.h"
#include "content/art/world/WorldPictureTable.h"
#include "content/levels/FishMotion.h"
#include "content/levels/LevelChecks.h"
#include "engine/ImageListFile.h"
#include "engine/ZorvaImageList.h"

namespace {

// Most of an outline is body, and little of the body lies outside it.
constexpr double kMinCovered = 0.70;
constexpr double kMaxOutside = 0.25;

// One build of the world's list, loaded the way the game loads Data/data2.zil.
class WorldArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        entries_ = new std::vector<TZilPictureEntry>(BuildWorldPictures());
        file_ = new std::string(WriteImageListFile(*entries_));
        list_ = new TImageListCollection();
        loaded_ = list_->LoadFromStream(*file_);
    }
    static void TearDownTestSuite() {
        delete list_;
        delete file_;
        delete entries_;
    }

    static int TileWidth(const std::string& name) {
        const TImageListItem* item = list_->Find(name);
        return item ? item->TileWidth : 0;
    }
    static int TileHeight(const std::string& name) {
        const TImageListItem* item = list_->Find(name);
        return item ? item->TileHeight : 0;
    }
    // One frame of the decoded picture (patterns numbered as the game counts them).
    static TFramePixels Frame(const std::string& name, int index) {
        const TImageListItem* item = list_->Find(name);
        if (item == nullptr || item->TileWidth <= 0 || item->TileHeight <= 0) return {};
        // The list holds the pictures as files: each is decoded once for the tests.
        static std::map<std::string, platform::DecodedPicture> decoded;
        platform::DecodedPicture& image = decoded[name];
        if (image.Argb.empty() && !item->GetPicture().Pixels(image)) return {};
        const int columns = image.Width / item->TileWidth;
        if (columns <= 0 || index < 0 || index >= columns * (image.Height / item->TileHeight)) return {};
        const int left = (index % columns) * item->TileWidth, top = (index / columns) * item->TileHeight;
        TFramePixels frame;
        frame.Bits =
            reinterpret_cast<const uint8_t*>(image.Argb.data() + static_cast<size_t>(top) * image.Width + left);
        frame.Stride = image.Width * 4;
        frame.Width = item->TileWidth;
        frame.Height = item->TileHeight;
        return frame;
    }

    static inline std::vector<TZilPictureEntry>* entries_ = nullptr;
    static inline std::string* file_ = nullptr;
    static inline TImageListCollection* list_ = nullptr;
    static inline bool loaded_ = false;
};

TEST_F(WorldArt, LoadsThroughTheImageListWithoutAMessage) {
    const TZilReadResult read =
        ReadImageListFile(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(file_->data()), file_->size()));
    ASSERT_TRUE(read.Ok) << read.Error;
    EXPECT_EQ(read.Items.size(), entries_->size());
    EXPECT_TRUE(loaded_);
    for (const TWorldPictureUse& use : kWorldPictures) {
        const TImageListItem* item = list_->Find(use.Name);
        ASSERT_NE(item, nullptr) << use.Name;
        EXPECT_EQ(item->TileWidth, use.TileWidth) << use.Name;
        EXPECT_EQ(item->TileHeight, use.TileHeight) << use.Name;
        const TPicture& picture = item->GetPicture();
        const int patterns = (picture.Width / use.TileWidth) * (picture.Height / use.TileHeight);
        EXPECT_GE(patterns, use.Patterns) << use.Name << ": too few frames";
    }
}

TEST_F(WorldArt, BuildsTheSameBytesEveryTime) { EXPECT_TRUE(WriteImageListFile(BuildWorldPictures()) == *file_); }

// The level checks and the fish paths assume these sizes.
TEST_F(WorldArt, SizesAgreeWithTheLevelDesignChecks) {
    EXPECT_EQ(TileWidth("vodolaz_str"), kDiverWidth);
    EXPECT_EQ(TileHeight("vodolaz_str"), kDiverHeight);
    for (int kind = 1; kind <= 7; ++kind) {
        const std::string name = "fish" + std::to_string(kind);
        EXPECT_EQ(TileWidth(name), FishPictureSize(kind).Width) << name;
        EXPECT_EQ(TileHeight(name), FishPictureSize(kind).Height) << name;
    }
    EXPECT_EQ(kCellWidth * 20, 800);
    EXPECT_EQ(kCellHeight * 15, 525);
}

void ExpectBodyFillsOutline(const TFramePixels& pixels, const std::string& name, int frame, bool mirrored,
                            const TContactQuad& outline) {
    ASSERT_NE(pixels.Bits, nullptr) << name << " frame " << frame;
    const TOutlineCoverage c = MeasureOutlineCoverage(pixels, outline, mirrored);
    EXPECT_GE(c.Covered, kMinCovered) << name << " frame " << frame << (mirrored ? " mirrored" : "");
    EXPECT_LE(c.Outside, kMaxOutside) << name << " frame " << frame << (mirrored ? " mirrored" : "");
}

// Left-facing poses are the right-facing pictures drawn mirrored.
TEST_F(WorldArt, EveryDiverPoseFillsItsContactOutlineInEveryFrame) {
    for (int pose = 0; pose < 8; ++pose) {
        SCOPED_TRACE("pose " + std::to_string(pose));
        const TDiverPose& p = kDiverPoses[static_cast<size_t>(pose)];
        for (int frame = 0; frame < 4; ++frame)
            ExpectBodyFillsOutline(Frame(DiverPosePicture(pose), frame), DiverPosePicture(pose), frame,
                                   !DiverPoseFacesRight(pose), p.Outline);
    }
}

TEST_F(WorldArt, EveryFishKindFillsItsContactOutlineSwimmingEitherWay) {
    for (int kind = 1; kind <= 7; ++kind) {
        const std::string name = "fish" + std::to_string(kind);
        for (int frame = 0; frame < 9; ++frame)
            for (bool mirrored : {false, true})
                ExpectBodyFillsOutline(Frame(name, frame), name, frame, mirrored,
                                       FishOutlineAt(kind, {0, 0, mirrored}));
    }
}

// Mean colour difference between two columns (or rows) of a frame.
double LineDifference(const TFramePixels& f, bool columns, int a, int b) {
    const int length = columns ? f.Height : f.Width;
    double sum = 0;
    for (int i = 0; i < length; ++i) {
        const uint8_t* pa = f.Bits + (columns ? i * f.Stride + a * 4 : a * f.Stride + i * 4);
        const uint8_t* pb = f.Bits + (columns ? i * f.Stride + b * 4 : b * f.Stride + i * 4);
        for (int c = 0; c < 4; ++c) sum += std::abs(pa[c] - pb[c]);
    }
    return sum / length;
}

// A tile joins a copy of itself with no seam: across the join the colours
// change about as much as between the lines on either side of it (a shading
// that runs across the tile, or mortar on one edge only, would show). Tiles are solid.
TEST_F(WorldArt, TilesAreSolidAndJoinThemselvesWithoutSeams) {
    for (const char* name : {"ground", "kirpichi"}) {
        for (int frame = 0; frame < FindWorldPicture(name)->Patterns; ++frame) {
            SCOPED_TRACE(std::string(name) + " frame " + std::to_string(frame));
            const TFramePixels f = Frame(name, frame);
            ASSERT_NE(f.Bits, nullptr);
            for (int y = 0; y < f.Height; ++y)
                for (int x = 0; x < f.Width; ++x) {
                    uint32_t argb = 0;
                    std::memcpy(&argb, f.Bits + y * f.Stride + x * 4, sizeof argb);
                    ASSERT_EQ(argb >> 24, 255u) << x << "," << y;
                }
            for (bool columns : {true, false}) {
                const int size = columns ? f.Width : f.Height;
                const double join = LineDifference(f, columns, size - 1, 0);
                const double beside =
                    std::max(LineDifference(f, columns, size - 2, size - 1), LineDifference(f, columns, 0, 1));
                EXPECT_LE(join, 1.5 * beside + 4) << (columns ? "left/right" : "top/bottom");
            }
        }
    }
}

// Overlays sit at fixed places and the game puts its buttons on them.
TEST_F(WorldArt, OverlaysHoldTheirButtonsAndFitTheScreen) {
    struct Placement {
        const char* overlay;
        int x, y;
        std::vector<std::pair<int, int>> buttons;  // top-left corners of b_yes1 / b_no1
    };
    const Placement placements[] = {
        {"scr_exitgame", 225, 180, {{276, 335}, {419, 335}}},
        {"scr_pause", 226, 256, {}},
        {"scr_levcompl", 225, 180, {}},
        {"scr_gameover", 225, 180, {}},
        {"scr_youlose", 225, 180, {{278, 360}, {419, 360}}},
        {"scr_endgame", 0, 0, {}},
        {"panel", 0, 525, {}},
    };
    const int buttonW = TileWidth("b_yes1"), buttonH = TileHeight("b_yes1");
    EXPECT_EQ(TileWidth("b_no1"), buttonW);
    EXPECT_EQ(TileHeight("b_no1"), buttonH);
    EXPECT_EQ(buttonW, 419 - 276 - 38) << "the two buttons of the exit menu stand 38 pixels apart";
    for (const Placement& p : placements) {
        const int w = TileWidth(p.overlay), h = TileHeight(p.overlay);
        ASSERT_GT(w, 0) << p.overlay;
        EXPECT_LE(p.x + w, 800) << p.overlay;
        EXPECT_LE(p.y + h, 600) << p.overlay;
        for (const auto& [bx, by] : p.buttons) {
            EXPECT_GE(bx, p.x) << p.overlay;
            EXPECT_LE(bx + buttonW, p.x + w) << p.overlay;
            EXPECT_LE(by + buttonH, p.y + h) << p.overlay;
        }
    }
    EXPECT_EQ(TileWidth("panel"), 800);
    // The heart sits on the panel.
    EXPECT_LE(575 + TileHeight("heart"), 600);
    EXPECT_LE(672 + TileWidth("heart"), 800);
}

}  // namespace
