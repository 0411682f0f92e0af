/*
 * Tests the sprite engine: Z ordering, deferred deletion through Kill and DeadFree, rectangle and
 * per-pixel collision, pattern tiles, drawing and Assign. ProbeSprite writes each contact it
 * receives into a shared ContactLog as "self<-other@hitX,hitY" and can count its own destruction,
 * so tests read the order and arguments of collision calls from one vector. Place builds sized,
 * positioned, collidable sprites, and PixelFixture pairs two of them with separate FakePicture
 * objects whose pixels a test fills before calling CollisionPass. FakePicture also records draws
 * and lock and unlock counts, which tests compare after a pass.
 */
#include "engine/ZorvaSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Headless.h"
#include "support/FakePicture.h"

namespace {

// One log is shared by both sprites of a test, so the order in which the engine calls each side
// stays visible in a single vector.
struct ContactLog {
    std::vector<std::string> entries;
};

// A sprite that records its contacts and its destruction.
class ProbeSprite : public TSprite {
public:
    // Log and counter default to null; a probe built without them records nothing. The counter
    // must outlive the engine, because the engine destroys its sprites.
    ProbeSprite(TZorvaSprite* engine, std::string name, ContactLog* log = nullptr, int* destroyed = nullptr)
        : TSprite(engine), log_(log), destroyed_(destroyed) {
        SetName(name);
    }
    ~ProbeSprite() override {
        if (destroyed_ != nullptr) ++*destroyed_;
    }
    // The hit point is an offset from the receiving sprite's drawn top-left. With A at (0,0) and B
    // at (5,5), a contact at screen (5,5) is logged as "A<-B@5,5" and "B<-A@0,0".
    void DoCollision(TSprite* other, int hitX, int hitY) override {
        if (log_ != nullptr)
            log_->entries.push_back(Name + "<-" + other->Name + "@" + std::to_string(hitX) + "," +
                                    std::to_string(hitY));
    }

private:
    ContactLog* log_;
    int* destroyed_;
};

// The engine owns the returned sprite. CanCollide is set so that CollisionPass considers it.
ProbeSprite* Place(TZorvaSprite& engine, const std::string& name, float x, float y, int w, int h, ContactLog* log) {
    auto* s = MakeSprite<ProbeSprite>(&engine, name, log);
    s->SetWidth(w);
    s->SetHeight(h);
    s->SetX(x);
    s->SetY(y);
    s->CanCollide = true;
    return s;
}

// Names come out in list order, Items(0) to Count()-1, which is ascending Z.
std::vector<std::string> Order(const TZorvaSprite& engine) {
    std::vector<std::string> names;
    for (int i = 0; i < engine.Count(); ++i) names.push_back(engine.Items(i)->Name);
    return names;
}

// a and b share Z 5, so the later one, b, comes first; c at Z 1 leads. Setting a Z equal to the
// current one does not move the sprite, and raising c to 9 moves it to the end.
TEST(SpriteEngine, OrdersByZWithLaterCreatedFirstAmongEquals) {
    TZorvaSprite engine;
    auto* a = MakeSprite<ProbeSprite>(&engine, "a");
    a->SetZ(5);
    auto* b = MakeSprite<ProbeSprite>(&engine, "b");
    b->SetZ(5);
    auto* c = MakeSprite<ProbeSprite>(&engine, "c");
    c->SetZ(1);
    EXPECT_EQ(Order(engine), (std::vector<std::string>{"c", "b", "a"}));
    a->SetZ(5);  // same Z: keeps its place
    EXPECT_EQ(Order(engine), (std::vector<std::string>{"c", "b", "a"}));
    c->SetZ(9);
    EXPECT_EQ(Order(engine), (std::vector<std::string>{"b", "a", "c"}));
    // Out-of-range indexes on either side give null rather than throwing.
    EXPECT_EQ(engine.Items(-1), nullptr);
    EXPECT_EQ(engine.Items(3), nullptr);
}

TEST(SpriteEngine, KillQueuesOnceAndDeadFreeFrees) {
    int destroyed = 0;
    TZorvaSprite engine;
    auto* a = MakeSprite<ProbeSprite>(&engine, "a", nullptr, &destroyed);
    MakeSprite<ProbeSprite>(&engine, "b", nullptr, &destroyed);
    a->Kill();
    // A second Kill on a sprite already queued leaves the dead count at one, so DeadFree destroys
    // it once.
    a->Kill();
    EXPECT_EQ(engine.DeadCount(), 1);
    EXPECT_EQ(engine.Count(), 2);  // still moved and drawn until freed
    engine.DeadFree();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Order(engine), (std::vector<std::string>{"b"}));
}

// Destroying the engine frees all five sprites, including the one already killed, without
// destroying any of them twice: the count is exactly 5.
TEST(SpriteEngine, DestructionFreesEverySprite) {
    int destroyed = 0;
    {
        TZorvaSprite engine;
        for (int i = 0; i < 5; ++i) MakeSprite<ProbeSprite>(&engine, "s", nullptr, &destroyed);
        engine.Items(2)->Kill();
    }
    EXPECT_EQ(destroyed, 5);
}

// Sprites made during a Move pass join the list at once; the pass visits the first n only.
class Spawner : public TSprite {
public:
    Spawner(TZorvaSprite* e, int* moves) : TSprite(e), moves_(moves) {}
    // Each call counts one move. Only the first call spawns, and the child is marked spawned so it
    // never spawns in turn. At Z -1 the child sorts ahead of its parent.
    void DoMove(float) override {
        ++*moves_;
        if (!spawned_) {
            spawned_ = true;
            auto* child = MakeSprite<Spawner>(Engine, moves_);
            child->spawned_ = true;
            child->SetZ(-1);
        }
    }

private:
    int* moves_;
    bool spawned_ = false;
};

// The first pass reads Count as 1, so only the parent moves, although the child now sits at index
// 0. The second pass sees 2 sprites: 1 + 2 = 3 moves.
TEST(SpriteEngine, MoveReadsCountOnce) {
    TZorvaSprite engine;
    int moves = 0;
    MakeSprite<Spawner>(&engine, &moves);
    engine.Move(0);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(engine.Count(), 2);
    engine.Move(0);
    EXPECT_EQ(moves, 3);
}

// B's top-left against A, which is fixed at (0,0) with size 10x10.
struct ContactCase {
    const char* name;
    float bx, by;
    bool expectContact;
};

// GoogleTest prints a parameter with this overload, so failures show the case name.
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class RectangleContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(RectangleContact, OverlapDecidesContact) {
    const ContactCase& c = GetParam();
    TZorvaSprite engine;
    ContactLog log;
    Place(engine, "A", 0, 0, 10, 10, &log);
    Place(engine, "B", c.bx, c.by, 10, 10, &log);
    engine.CollisionPass();
    EXPECT_EQ(!log.entries.empty(), c.expectContact);
}

// Rectangles share an edge at 10 without touching, so edges are exclusive. Position 9.5 rounds
// away to 10 and misses. 9.4 rounds to 9 and overlaps by one pixel.
INSTANTIATE_TEST_SUITE_P(SpriteEngine, RectangleContact,
                         ::testing::Values(ContactCase{"overlap", 5, 5, true},
                                           ContactCase{"shared_right_edge", 10, 0, false},
                                           ContactCase{"shared_bottom_edge", 0, 10, false},
                                           ContactCase{"half_pixel_rounds_away", 9.5f, 0, false},
                                           ContactCase{"just_inside", 9.4f, 9.4f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without pixel checks both sides are called, list order first, each with hit (0,0).
TEST(SpriteEngine, NonPixelContactCallsAThenBWithZeroHits) {
    TZorvaSprite engine;
    ContactLog log;
    Place(engine, "A", 0, 0, 10, 10, &log);
    Place(engine, "B", 3, 3, 10, 10, &log);
    engine.CollisionPass();
    // "B" was created later, so it sits first in the list and is the pair's A.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"B<-A@0,0", "A<-B@0,0"}));
}

// Neither a non-collidable sprite nor one that is killed but not yet freed produces a contact.
TEST(SpriteEngine, KilledOrNonCollidableSpritesDoNotTouch) {
    TZorvaSprite engine;
    ContactLog log;
    auto* a = Place(engine, "A", 0, 0, 10, 10, &log);
    auto* b = Place(engine, "B", 3, 3, 10, 10, &log);
    b->CanCollide = false;
    engine.CollisionPass();
    b->CanCollide = true;
    a->Kill();
    engine.CollisionPass();
    EXPECT_TRUE(log.entries.empty());
}

// A has PixelCheckOnly and is not touched while B lacks PixelCheck. Once both check pixels, both
// callbacks fire.
TEST(SpriteEngine, PixelCheckOnlyNeedsPixelsOnBoth) {
    TZorvaSprite engine;
    ContactLog log;
    FakePicture solid(10, 10, 10, 10);
    solid.FillAll(0xFFFFFFFF);
    auto* a = Place(engine, "A", 0, 0, 10, 10, &log);
    auto* b = Place(engine, "B", 3, 3, 10, 10, &log);
    a->SetImage(&solid);
    b->SetImage(&solid);
    a->PixelCheckOnly = true;
    a->PixelCheck = true;
    engine.CollisionPass();
    EXPECT_TRUE(log.entries.empty());
    b->PixelCheck = true;
    engine.CollisionPass();
    EXPECT_EQ(log.entries.size(), 2u);
}

// Each sprite gets its own one-tile 10x10 picture, so each side's pixels can be set independently.
struct PixelFixture {
    TZorvaSprite engine;
    ContactLog log;
    FakePicture left{10, 10, 10, 10};
    FakePicture right{10, 10, 10, 10};
    ProbeSprite* a = nullptr;
    ProbeSprite* b = nullptr;

    // Pixels are left unfilled here; each test fills them before calling CollisionPass.
    PixelFixture(float bx, float by) {
        a = Place(engine, "A", 0, 0, 10, 10, &log);
        b = Place(engine, "B", bx, by, 10, 10, &log);
        a->SetImage(&left);
        b->SetImage(&right);
        a->PixelCheck = b->PixelCheck = true;
    }
};

// The overlap spans screen (5,5) to (10,10), and the hit is its first corner, at (0,0) in B and
// (5,5) in A. Every lock taken during the pass is matched by an unlock.
TEST(SpritePixelTest, SolidOverlapHitsAtIntersectionCorner) {
    PixelFixture f(5, 5);
    f.left.FillAll(0xFF102030);
    f.right.FillAll(0x01000000);  // any non-zero bit counts
    f.engine.CollisionPass();
    EXPECT_EQ(f.log.entries, (std::vector<std::string>{"B<-A@0,0", "A<-B@5,5"}));
    EXPECT_EQ(f.left.locks, f.left.unlocks);
    EXPECT_EQ(f.right.locks, f.right.unlocks);
}

// B at x 5 covers A's columns 5 to 9, all transparent in A, so no pixel pair is opaque on both
// sides.
TEST(SpritePixelTest, TransparentPixelsDoNotTouch) {
    PixelFixture f(5, 0);
    f.left.Fill(0, 0, 5, 10, 0xFFFFFFFF);  // only the left half of A is opaque
    f.right.FillAll(0xFFFFFFFF);
    f.engine.CollisionPass();
    EXPECT_TRUE(f.log.entries.empty());
}

// The overlap is a single row: A's row 9 against B's row 0, reported as (0,9) in A and (0,0) in B.
TEST(SpritePixelTest, OneRowOverlapIsCompared) {
    PixelFixture f(0, 9);
    f.left.FillAll(0xFFFFFFFF);
    f.right.FillAll(0xFFFFFFFF);
    f.engine.CollisionPass();
    EXPECT_EQ(f.log.entries, (std::vector<std::string>{"B<-A@0,0", "A<-B@0,9"}));
}

// One opaque pixel in each picture: they touch exactly when the two pixels
// are drawn on the same screen pixel, mirrored or not.
struct OnePixelCase {
    const char* name;
    bool mirrorA, flipA;
    int ax, ay;  // A's opaque pixel in its picture; A is drawn at (0, 0)
    float bx, by;
    bool mirrorB, flipB;
    int px, py;  // B's opaque pixel in its picture
    bool hit;
    int screenX, screenY;  // where they meet
};

class OnePixelContact : public ::testing::TestWithParam<OnePixelCase> {};

TEST_P(OnePixelContact, PixelsTouchWhereTheyAreDrawn) {
    const OnePixelCase& c = GetParam();
    PixelFixture f(c.bx, c.by);
    f.a->MirrorX = c.mirrorA;
    f.a->MirrorY = c.flipA;
    f.b->MirrorX = c.mirrorB;
    f.b->MirrorY = c.flipB;
    f.left.Fill(c.ax, c.ay, c.ax + 1, c.ay + 1, 0xFF00FF00);
    f.right.Fill(c.px, c.py, c.px + 1, c.py + 1, 0xFF0000FF);
    f.engine.CollisionPass();
    if (!c.hit) {
        EXPECT_TRUE(f.log.entries.empty());
        return;
    }
    // B's offset is the screen point minus where B is drawn. All cases use whole positions, so
    // truncation gives B's drawn origin.
    const int bLeft = static_cast<int>(c.bx), bTop = static_cast<int>(c.by);
    const std::string atA = std::to_string(c.screenX) + "," + std::to_string(c.screenY);
    const std::string atB = std::to_string(c.screenX - bLeft) + "," + std::to_string(c.screenY - bTop);
    EXPECT_EQ(f.log.entries, (std::vector<std::string>{"B<-A@" + atB, "A<-B@" + atA}));
}

void PrintTo(const OnePixelCase& c, std::ostream* os) { *os << c.name; }

// Example a_mirrored: A's pixel column 2, mirrored within width 10, is drawn at 9 - 2 = 7, and B
// at x 5 draws its column 2 at 7, so they meet at screen (7,4). A's hit is given in screen terms,
// not picture terms. In both_mirrored, B's column 7 mirrors to 2 and lands at 5 + 2 = 7.
INSTANTIATE_TEST_SUITE_P(
    SpritePixelTest, OnePixelContact,
    ::testing::Values(
        // Both as drawn, meeting inside the overlap and at its first row and column.
        OnePixelCase{"plain_inside", false, false, 6, 7, 3, 3, false, false, 3, 4, true, 6, 7},
        OnePixelCase{"plain_first_corner", false, false, 3, 3, 3, 3, false, false, 0, 0, true, 3, 3},
        OnePixelCase{"plain_one_apart", false, false, 6, 7, 3, 3, false, false, 4, 4, false, 0, 0},
        // Touching by one pixel at each edge of A.
        OnePixelCase{"right_edge", false, false, 9, 5, 9, 0, false, false, 0, 5, true, 9, 5},
        OnePixelCase{"bottom_edge", false, false, 4, 9, 0, 9, false, false, 4, 0, true, 4, 9},
        OnePixelCase{"left_edge", false, false, 0, 2, -9, 0, false, false, 9, 2, true, 0, 2},
        OnePixelCase{"top_edge", false, false, 8, 0, 0, -9, false, false, 8, 9, true, 8, 0},
        OnePixelCase{"corner_only", false, false, 9, 9, 9, 9, false, false, 0, 0, true, 9, 9},
        // B facing left: its picture column 9 is drawn at its left edge.
        OnePixelCase{"b_mirrored", false, false, 5, 3, 5, 0, true, false, 9, 3, true, 5, 3},
        OnePixelCase{"b_mirrored_one_apart", false, false, 6, 3, 5, 0, true, false, 9, 3, false, 0, 0},
        OnePixelCase{"a_mirrored", true, false, 2, 4, 5, 0, false, false, 2, 4, true, 7, 4},
        OnePixelCase{"both_mirrored", true, false, 2, 3, 5, 0, true, false, 7, 3, true, 7, 3},
        OnePixelCase{"both_mirrored_one_apart", true, false, 2, 3, 5, 0, true, false, 6, 3, false, 0, 0},
        OnePixelCase{"b_flipped", false, false, 4, 5, 0, 5, false, true, 4, 9, true, 4, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Pictures of unlike pixel formats count as touching without either picture being locked, even
// though the narrow one is fully transparent.
TEST(SpritePixelTest, DifferentPixelFormatsAlwaysHit) {
    TZorvaSprite engine;
    ContactLog log;
    FakePicture wide(10, 10, 10, 10, TPixelFormat::A8R8G8B8);
    FakePicture narrow(10, 10, 10, 10, TPixelFormat::A4R4G4B4);  // all transparent
    auto* a = Place(engine, "A", 0, 0, 10, 10, &log);
    auto* b = Place(engine, "B", 4, 4, 10, 10, &log);
    a->SetImage(&wide);
    b->SetImage(&narrow);
    a->PixelCheck = b->PixelCheck = true;
    engine.CollisionPass();
    EXPECT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(wide.locks + narrow.locks, 0);
}

// Unmirrored, B's opaque column 9 is drawn at screen x 14, beyond A's columns 0 to 9. Mirrored, it
// is drawn at x 5, over A's opaque pixels.
TEST(SpritePixelTest, SixteenBitPixelsAndMirroring) {
    // B is opaque only in its rightmost column; mirrored, that column lies on its left edge.
    TZorvaSprite engine;
    ContactLog log;
    FakePicture solid(10, 10, 10, 10, TPixelFormat::A1R5G5B5);
    FakePicture edge(10, 10, 10, 10, TPixelFormat::A1R5G5B5);
    solid.FillAll(0x8001);
    edge.Fill(9, 0, 10, 10, 0x8001);
    auto* a = Place(engine, "A", 0, 0, 10, 10, &log);
    auto* b = Place(engine, "B", 5, 0, 10, 10, &log);
    a->SetImage(&solid);
    b->SetImage(&edge);
    a->PixelCheck = b->PixelCheck = true;
    engine.CollisionPass();
    EXPECT_TRUE(log.entries.empty());
    b->MirrorX = true;
    engine.CollisionPass();
    EXPECT_EQ(log.entries.size(), 2u);
}

// If one picture cannot be locked, the pair is not in contact, and the lock that did succeed is
// still released.
TEST(SpritePixelTest, FailedLockIsNoHit) {
    PixelFixture f(5, 5);
    f.left.FillAll(0xFFFFFFFF);
    f.right.FillAll(0xFFFFFFFF);
    f.right.failLock = true;
    f.engine.CollisionPass();
    EXPECT_TRUE(f.log.entries.empty());
    EXPECT_EQ(f.left.locks, f.left.unlocks);
}

// A 30x20 sheet of 10x10 tiles has 3 columns and 2 rows. Tile 4 is column 4 % 3 = 1 and row 4 / 3
// = 1, so it starts at (10,10). Index 100 is clamped to 6, the tile count, and its rectangle is
// that of the last tile.
TEST(SpritePatterns, IndexBeyondLastTileBecomesTileCount) {
    TZorvaSprite engine;
    FakePicture sheet(30, 20, 10, 10);  // 3 x 2 tiles
    auto* s = MakeSprite<ProbeSprite>(&engine, "s");
    s->SetImage(&sheet);
    s->SetPatternIndex(4);
    EXPECT_EQ(s->PatternLeft, 10);
    EXPECT_EQ(s->PatternTop, 10);
    s->SetPatternIndex(100);
    EXPECT_EQ(s->PatternIndex, 6);
    EXPECT_EQ(s->GetPatternRect(), (TRect{20, 10, 30, 20}));
}

TEST(SpriteDrawing, SetImageTakesTileSizeAndDrawPassesState) {
    TZorvaSprite engine;
    FakePicture sheet(64, 32, 32, 32);
    auto* s = MakeSprite<ProbeSprite>(&engine, "s");
    s->SetX(10.5f);
    s->SetY(-2.5f);
    s->SetImage(&sheet);
    EXPECT_EQ(s->BoundsRect, (TRect{11, -3, 43, 29}));
    s->SetAlpha(128);
    s->MirrorX = true;
    s->SetPatternIndex(1);
    s->SetAdditive(true);
    engine.Draw();
    ASSERT_EQ(sheet.draws.size(), 1u);
    const auto& d = sheet.draws[0];
    EXPECT_EQ(d.x, 11);
    EXPECT_EQ(d.y, -3);
    EXPECT_TRUE(d.mirror);
    EXPECT_FALSE(d.flipVertical);
    EXPECT_EQ(d.patternIndex, 1);
    EXPECT_EQ(d.blendMode, 2);
    EXPECT_EQ(d.color0, 0x80FFFFFFu);
}

// The draw area is inclusive at both ends. A 10-wide sprite at x -10 ends on 0 and is drawn, while
// one at -11 is not. At 100 it starts on the right edge and is drawn, while at 101 it is not. Each
// case frees its sprite, so only one sprite exists per Draw.
TEST(SpriteDrawing, DrawAreaClipsWithInclusiveEdges) {
    TZorvaSprite engine;
    FakePicture pic(10, 10, 10, 10);
    struct Case {
        float x;
        bool drawn;
    };
    const Case cases[] = {{-10, true}, {-11, false}, {100, true}, {101, false}, {50, true}};
    engine.DrawAreaX1 = 0;
    engine.DrawAreaY1 = 0;
    engine.DrawAreaX2 = 100;
    engine.DrawAreaY2 = 100;
    for (const Case& c : cases) {
        auto* s = MakeSprite<ProbeSprite>(&engine, "s");
        s->SetImage(&pic);
        s->SetX(c.x);
        pic.draws.clear();
        engine.Draw();
        EXPECT_EQ(pic.draws.size(), c.drawn ? 1u : 0u) << "x = " << c.x;
        s->Kill();
        engine.DeadFree();
    }
}

// With no renderer, each Draw reports the error again for the sprite and draws nothing.
TEST(SpriteDrawing, NoRendererReportsEveryDrawAndDrawsNothing) {
    TZorvaSprite engine;
    std::vector<TZorvaError> errors;
    engine.OnError = [&errors](const TZorvaError& error) { errors.push_back(error); };
    FakePicture pic(10, 10, 10, 10);
    pic.hasRenderer = false;
    MakeSprite<ProbeSprite>(&engine, "s")->SetImage(&pic);
    engine.Draw();
    engine.Draw();
    const TZorvaError noList{TZorvaErrorKind::SpriteImage, "No ZorvaImageList assigned to sprite!", "s"};
    EXPECT_EQ(errors, (std::vector<TZorvaError>{noList, noList}));
    EXPECT_TRUE(pic.draws.empty());
}

// Assign copies the name, position, Z, color, pattern and flags, so dst's bounds become 7..17 by
// 0..10. The source's Killed flag is not copied, so dst stays alive.
TEST(SpriteAssign, CopiesStateButNotEngineOrKilled) {
    TZorvaSprite engine;
    FakePicture pic(40, 10, 10, 10);
    auto* src = MakeSprite<ProbeSprite>(&engine, "src");
    src->SetImage(&pic);
    src->SetX(7);
    src->SetZ(4);
    src->SetRed(9);
    src->SetPatternIndex(2);
    src->PixelCheck = true;
    src->Visible = false;
    src->Kill();
    auto* dst = MakeSprite<ProbeSprite>(&engine, "dst");
    dst->Assign(*src);
    EXPECT_EQ(dst->Name, "src");
    EXPECT_EQ(dst->BoundsRect, (TRect{7, 0, 17, 10}));
    EXPECT_EQ(dst->Z, 4);
    EXPECT_EQ(dst->Color[2], MakeARGB(9, 255, 255, 255));
    EXPECT_EQ(dst->PatternIndex, 2);
    EXPECT_TRUE(dst->PixelCheck);
    EXPECT_FALSE(dst->Visible);
    EXPECT_FALSE(dst->Killed);
}

}  // namespace
