/*
 * Renders one level as the player would see it into an 800 by 600 PNG. LoadLevelData reads and
 * compiles the level source and then loads the compiled bytes the way the game loads them. If the
 * level file cannot be read, it uses the built-in sample level instead. WriteLevelComposite then
 * paints the level scene, the eight diver poses with bubbles and gas, a star burst, the panel, the
 * heart and the status text, each over the one before. Each random scatter comes from an
 * art::Random seeded with a constant.
 */
#include "tools/worldshots/LevelComposite.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "content/art/world/DiverPoses.h"
#include "content/art/world/LevelScene.h"
#include "content/levels/LevelCompiler.h"
#include "content/levels/LevelSource.h"

namespace {

// Used when the level files cannot be read: a floor, a brick ruin, plants, treasure and three fish.
constexpr const char* kSampleLevel = R"(title: Sample
cell: 40 35
start: 100 90

solid:
....................
....................
....................
....................
....................
....................
.........AAA........
.........A.A........
.........A.A.....BB.
..........q......BB.
..............CC.BB.
3.............DDEEFF
33111111111111111111
32222222222222222222
33333333333333333333

decor:
....................
....................
....................
....................
....................
....................
....................
....................
....................
....................
....................
.u.c.v...w...d......
....................
....................
....................

treasure:
....................
....*........$......
....................
..........&.........
.......*............
...............*....
....................
..*.....*...........
..............$.....
..........*.........
....................
....................
....................
....................
....................

fish kind=1 speed=0.5 start=620,280 path=620,280 320,280
fish kind=7 speed=0.8 start=300,60 path=300,60 700,60
fish kind=6 speed=0.3 start=200,400 path=200,400 220,300
)";

// A read failure is only a warning that switches to the sample, and the level number is still used
// in messages. A failure to parse the sample, or to compile and load the level, is printed and
// makes this return false.
bool LoadLevelData(const std::filesystem::path& folder, int number, TLevelData& level) {
    TLevelSource source;
    std::string error = ReadLevelSource(LevelSourcePath(folder, number), source);
    if (!error.empty()) {
        std::fprintf(stderr, "worldshots: %s; using the sample level\n", error.c_str());
        error = ParseLevelSource(kSampleLevel, source);
    }
    if (error.empty()) error = LoadLevelBytes(CompileLevel(source), level, "level " + std::to_string(number));
    if (!error.empty()) std::fprintf(stderr, "worldshots: %s\n", error.c_str());
    return error.empty();
}

// Where the eight divers are shown: two rows of four across the open water.
TContactPoint DiverSpot(int pose) { return {20.0 + (pose % 4) * 190, pose < 4 ? 10.0 : 230.0}; }

// Pose n is drawn with frame n % 4 and is mirrored when the pose does not face right. For example,
// pose 5 sits at (20 + 1*190, 230) = (210, 230).
void DrawDivers(cairo_t* cr, const TPictureSet& pictures) {
    art::Random random(0xD17E);
    for (int pose = 0; pose < 8; ++pose) {
        const TContactPoint at = DiverSpot(pose);
        const TDiverPose& p = kDiverPoses[static_cast<size_t>(pose)];
        pictures.Draw(cr, DiverPosePicture(pose), pose % 4, at.X, at.Y, {.Mirrored = !DiverPoseFacesRight(pose)});
        // A few breath bubbles rising from the valve, growing and fading as they go.
        for (int k = 0; k < 4; ++k) {
            // Each bubble is 14 units higher than the one before. For k = 3 the age is 42, so the
            // bubble is drawn 42 above the mouth, with alpha max(0.1, 1 - 0.7) = 0.3 and scale
            // 1.42.
            const double age = k * 14;
            pictures.Draw(cr, "ballon", 0, at.X + p.Mouth.X - 6 + random.Range(-3, 3), at.Y + p.Mouth.Y - 6 - age,
                          {.Alpha = std::max(0.1, 1 - age / 60), .Scale = 1 + age * 0.01});
        }
    }
    // Gas from the last swimmer, drifting away behind it.
    const TContactPoint at = DiverSpot(1);
    // The gas uses pose 1's spot and its Gas point. Each of the 11 puffs moves 2.5 left and 1.2 up
    // from the last, with jitter, and fades to 150/255 - 0.08 ≈ 0.51 alpha by k = 10.
    const TDiverPose& p = kDiverPoses[1];
    for (int k = 0; k < 11; ++k)
        pictures.Draw(cr, "treeballon", 0, at.X + p.Gas.X + 6 - k * 2.5 + random.Range(-3, 3),
                      at.Y + p.Gas.Y - k * 1.2 + random.Range(-3, 3), {.Alpha = 150 / 255.0 - k * 0.008});
}

// Draws 31 "bonusstar" pictures at random angles and at distances of 5 to 25 from (cx, cy), each
// with a random alpha between 0.3 and 0.6.
void DrawStarBurst(cairo_t* cr, const TPictureSet& pictures, double cx, double cy) {
    art::Random random(0x57A2);
    for (int i = 0; i < 31; ++i) {
        const double angle = random.Range(0, 2 * M_PI), travel = random.Range(5, 25);
        pictures.Draw(cr, "bonusstar", 0, cx + std::cos(angle) * travel - 8, cy + std::sin(angle) * travel - 8,
                      {.Alpha = random.Range(0.3, 0.6)});
    }
}

// The status line as the game writes it: level and score centred on x 163
// and 366, lives from x 633, all with their tops at y 545.
void DrawStatus(cairo_t* cr, int number) {
    const art::Font font{art::Face::Display, 18};
    art::UseFont(cr, font);
    cairo_font_extents_t extents;
    cairo_font_extents(cr, &extents);
    // Adding the ascent puts the tops of the glyphs at y 545. DrawText places text by its
    // baseline.
    const double baseline = 545 + extents.ascent;
    art::TextStyle style;
    style.color = art::Hex(0xFFFF8C);
    style.shadow = 0;
    art::DrawText(cr, font, std::to_string(number), 163, baseline, art::Align::Center, style);
    art::DrawText(cr, font, "1230", 366, baseline, art::Align::Center, style);
    art::DrawText(cr, font, "3", 633, baseline, art::Align::Left, style);
}

}  // namespace

// The drawing order sets the layering. The panel at y 525 has to come before DrawStatus so the
// numbers sit on top of it. This returns false if the level cannot be loaded or the PNG cannot be
// written.
bool WriteLevelComposite(const TPictureSet& pictures, const std::filesystem::path& levelsFolder, int number,
                         const std::filesystem::path& file) {
    TLevelData level;
    if (!LoadLevelData(levelsFolder, number, level)) return false;
    art::Canvas canvas(800, 600);
    cairo_t* cr = canvas.Cr();
    DrawLevelScene(cr, pictures, level);
    DrawDivers(cr, pictures);
    DrawStarBurst(cr, pictures, 420, 400);
    pictures.Draw(cr, "panel", 0, 0, 525);
    pictures.Draw(cr, "heart", 0, 672, 575);
    DrawStatus(cr, number);
    if (cairo_surface_write_to_png(canvas.Surface(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "worldshots: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}
