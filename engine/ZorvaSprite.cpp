/*
 * Sprites register themselves in their engine's Z-sorted list on construction and leave both of
 * its lists when destroyed, which is what lets the engine free them by deleting from the back
 * until a list is empty. Setters keep derived state in step: the bounding rectangle follows
 * position and size, the four corner colours follow the channels, and the pattern offsets follow
 * the tile index. Collision intersects bounding rectangles and, when pixel precision is asked for,
 * walks both locked pictures across the overlap. Drawing is clipped against the engine's draw
 * area.
 */
#include "engine/ZorvaSprite.h"

#include <algorithm>
#include <cstring>

#include "engine/ZorvaRenderer.h"

// ---------------------------------------------------------------------------
// TSprite

TSprite::TSprite(TZorvaSprite* engine) : Engine(engine) {
    if (Engine != nullptr) Engine->InsertByZ(this);
}

TSprite::~TSprite() {
    // Taking itself out of both engine lists is what lets the engine's delete-from-the-back loops
    // end.
    if (Engine != nullptr) Engine->Remove(this);
}

TRect TSprite::GetPatternRect() {
    if (Image == nullptr) return TRect{};
    const int tileW = std::max(1, Image->GetTileWidth());
    const int tileH = std::max(1, Image->GetTileHeight());
    const int columns = std::max(1, Image->GetPictureWidth() / tileW);
    const int rows = std::max(1, Image->GetPictureHeight() / tileH);
    // The clamped index is stored back. Example: a 64x32 picture of 16x16 tiles has 4 columns and
    // 2 rows, so index 9 becomes 7 and the rectangle is 48,16 to 64,32.
    PatternIndex = std::clamp(PatternIndex, 0, columns * rows - 1);
    const int left = tileW * (PatternIndex % columns);
    const int top = tileH * (PatternIndex / columns);
    return TRect{left, top, left + tileW, top + tileH};
}

void TSprite::SetName(const std::string& value) { Name = value; }

void TSprite::UpdateColors() {
    const TARGB c = MakeARGB(Red, Green, Blue, Alpha);
    // Any channel setter overwrites all four corners, so per-corner colours written to Color
    // directly are lost on the next one.
    for (TARGB& corner : Color) corner = c;
}

void TSprite::SetRed(int value) {
    Red = value;
    UpdateColors();
}

void TSprite::SetGreen(int value) {
    Green = value;
    UpdateColors();
}

void TSprite::SetBlue(int value) {
    Blue = value;
    UpdateColors();
}

void TSprite::SetAlpha(int value) {
    Alpha = value;
    UpdateColors();
}

void TSprite::SetPatternIndex(int index) {
    PatternIndex = index;
    if (Image == nullptr) return;
    const int tileW = Image->GetTileWidth();
    const int tileH = Image->GetTileHeight();
    if (tileW <= 0 || tileH <= 0) return;
    const int columns = Image->GetPictureWidth() / tileW;
    const int rows = Image->GetPictureHeight() / tileH;
    if (columns <= 0) return;
    // Example: 16x16 tiles on a 64-wide picture give 4 columns, so index 6 starts at 32,16. With
    // no whole column the offsets keep their previous values.
    PatternLeft = (index % columns) * tileW;
    PatternTop = (index / columns) * tileH;
    if (columns * rows < index) PatternIndex = columns * rows;
}

void TSprite::SetX(float value) {
    X = value;
    // Right is rebuilt from the rounded Left and Width so the rectangle keeps the sprite's size.
    BoundsRect.Left = RoundHalfAway(X);
    BoundsRect.Right = BoundsRect.Left + Width;
}

void TSprite::SetY(float value) {
    Y = value;
    BoundsRect.Top = RoundHalfAway(Y);
    BoundsRect.Bottom = BoundsRect.Top + Height;
}

void TSprite::SetZ(int value) {
    if (value == Z) return;
    Z = value;
    if (Engine == nullptr) return;
    // Removing and reinserting keeps the list sorted; the sprite lands before others of the same
    // Z.
    Engine->Remove(this);
    Engine->InsertByZ(this);
}

void TSprite::SetImage(TSpritePicture* image) {
    Image = image;
    if (Image != nullptr) {
        // The picture's tile size becomes the sprite's size; a null picture keeps the previous
        // size.
        Width = Image->GetTileWidth();
        Height = Image->GetTileHeight();
    }
    BoundsRect.Right = BoundsRect.Left + Width;
    BoundsRect.Bottom = BoundsRect.Top + Height;
    SetX(X);
    SetY(Y);
}

void TSprite::SetWidth(int value) {
    Width = value;
    BoundsRect.Right = BoundsRect.Left + value;
}

void TSprite::SetHeight(int value) {
    Height = value;
    BoundsRect.Bottom = BoundsRect.Top + value;
}

void TSprite::Assign(const TSprite& source) {
    // Engine is not copied: the sprite stays in its own engine, and SetZ repositions it there.
    SetName(source.Name);
    SetX(source.X);
    SetY(source.Y);
    SetZ(source.Z);
    SetRed(source.Red);
    SetGreen(source.Green);
    SetBlue(source.Blue);
    SetAlpha(source.Alpha);
    // This copy comes after the channel setters, which would otherwise leave one colour on all
    // four corners.
    std::copy(std::begin(source.Color), std::end(source.Color), std::begin(Color));
    SetPatternIndex(source.PatternIndex);
    CanCollide = source.CanCollide;
    PixelCheck = source.PixelCheck;
    PixelCheckOnly = source.PixelCheckOnly;
    Angle = source.Angle;
    SetImage(source.Image);
    ScaleX = source.ScaleX;
    ScaleY = source.ScaleY;
    RotationCenterX = source.RotationCenterX;
    RotationCenterY = source.RotationCenterY;
    MirrorX = source.MirrorX;
    MirrorY = source.MirrorY;
    BlendMode = source.BlendMode;
    Visible = source.Visible;
}

namespace {

struct PixelHit {
    // The hit point relative to each sprite's own rectangle, ax/ay for the first sprite and bx/by
    // for the second.
    int ax = 0, ay = 0, bx = 0, by = 0;
};

// Where a sprite's picture is read for the first tested screen pixel, and which way it steps.
struct PixelWalk {
    int startColumn, columnStep, row, rowStep;
};

// The screen pixel at (Left + dx, Top + dy) shows picture column dx, or Width - 1 - dx
// when mirrored (rows likewise), so both pictures are read where they are drawn.
PixelWalk StartWalk(const TSprite& s, const TRect& o) {
    // Example: Left 100, Width 32 and overlap Left 110 give dx 10, so column 10 stepping right, or
    // column 21 stepping left when MirrorX. The tile's PatternLeft is then added.
    const int dx = o.Left - s.BoundsRect.Left;
    const int dy = o.Top - s.BoundsRect.Top;
    PixelWalk w{};
    if (s.MirrorX) {
        w.startColumn = s.Width - dx - 1;
        w.columnStep = -1;
    } else {
        w.startColumn = dx;
        w.columnStep = 1;
    }
    if (s.MirrorY) {
        w.row = s.Height - dy - 1;
        w.rowStep = -1;
    } else {
        w.row = dy;
        w.rowStep = 1;
    }
    w.startColumn += s.PatternLeft;
    w.row += s.PatternTop;
    return w;
}

// The whole pixel value at (column, row); pixels outside the picture read as empty.
uint32_t ReadPixel(const TLockedPixels& p, int bytes, int column, int row) {
    if (column < 0 || row < 0 || row >= p.Height || column >= p.Width) return 0;
    // The value is only compared with zero, so the byte order inside it does not matter. A pixel
    // whose bytes would run past Pitch reads as empty.
    const size_t offset = static_cast<size_t>(row) * p.Pitch + static_cast<size_t>(column) * bytes;
    if (static_cast<size_t>(column + 1) * bytes > static_cast<size_t>(p.Pitch)) return 0;
    uint32_t value = 0;
    std::memcpy(&value, p.Bits + offset, bytes);
    return value;
}

bool ScanForHit(const TSprite& a, const TSprite& b, const TLockedPixels& pa, const TLockedPixels& pb, int bytes,
                const TRect& o, PixelHit& hit) {
    PixelWalk wa = StartWalk(a, o);
    PixelWalk wb = StartWalk(b, o);
    // Rows go top to bottom and columns left to right. Each row restarts at the starting column,
    // and the first pixel that is non-zero in both pictures ends the scan.
    for (int y = o.Top; y < o.Bottom; ++y) {
        int ca = wa.startColumn;
        int cb = wb.startColumn;
        for (int x = o.Left; x < o.Right; ++x) {
            if (ReadPixel(pa, bytes, ca, wa.row) != 0 && ReadPixel(pb, bytes, cb, wb.row) != 0) {
                hit =
                    PixelHit{x - a.BoundsRect.Left, y - a.BoundsRect.Top, x - b.BoundsRect.Left, y - b.BoundsRect.Top};
                return true;
            }
            ca += wa.columnStep;
            cb += wb.columnStep;
        }
        wa.row += wa.rowStep;
        wb.row += wb.rowStep;
    }
    return false;
}

// The pixel-precise contact test over the intersection O of the two rectangles.
bool PixelTest(const TSprite& a, const TSprite& b, const TRect& o, PixelHit& hit) {
    if (!a.PixelCheck || !b.PixelCheck || a.Image == nullptr || b.Image == nullptr) return false;
    if (a.Image->GetPixelFormat() != b.Image->GetPixelFormat()) {
        // Nothing to compare: count the overlap as a hit at the intersection's corner.
        hit = PixelHit{o.Left - a.BoundsRect.Left, o.Top - a.BoundsRect.Top, o.Left - b.BoundsRect.Left,
                       o.Top - b.BoundsRect.Top};
        return true;
    }
    TLockedPixels pa;
    if (!a.Image->LockPixels(pa)) return false;
    // One picture shared by both sprites is locked once, and its locked view is reused for the
    // second sprite.
    const bool shared = a.Image == b.Image;
    TLockedPixels pb = pa;
    if (!shared && !b.Image->LockPixels(pb)) {
        // A's lock is undone before giving up, so a failed second lock leaves neither picture
        // locked.
        a.Image->UnlockPixels();
        return false;
    }
    const int bytes = PixelTestBytes(pa.Format);
    // A format for which PixelTestBytes gives zero bytes, or a lock without bits, counts as no
    // contact.
    const bool found =
        bytes != 0 && pa.Bits != nullptr && pb.Bits != nullptr && ScanForHit(a, b, pa, pb, bytes, o, hit);
    a.Image->UnlockPixels();
    if (!shared) b.Image->UnlockPixels();
    return found;
}

}  // namespace

void TSprite::Collision(TSprite* other) {
    if (other == nullptr) return;
    if (!CanCollide || !other->CanCollide || Killed || other->Killed) return;
    const TRect o = IntersectRects(BoundsRect, other->BoundsRect);
    if (o.IsEmpty()) return;
    const bool bothPixel = PixelCheck && other->PixelCheck;
    // Rectangle overlap is enough unless both sprites ask for pixel checks or either insists on
    // them. Both sides hear of it, with hit point 0,0.
    if (!bothPixel && !PixelCheckOnly && !other->PixelCheckOnly) {
        DoCollision(other, 0, 0);
        other->DoCollision(this, 0, 0);
        return;
    }
    PixelHit hit;
    // When only one sprite has PixelCheck but the other has PixelCheckOnly, PixelTest returns
    // false and no collision is reported.
    if (PixelTest(*this, *other, o, hit)) {
        DoCollision(other, hit.ax, hit.ay);
        other->DoCollision(this, hit.bx, hit.by);
    }
}

void TSprite::Kill() {
    if (Killed) return;
    // The sprite stays in the list, still moved and drawn, until DeadFree deletes it; Collision
    // already ignores it.
    Killed = true;
    if (Engine != nullptr) Engine->QueueDead(this);
}

void TSprite::DoCollision(TSprite*, int, int) {}

void TSprite::DoMove(float) {}

void TSprite::DoDraw() {
    if (!Visible || Image == nullptr) return;
    if (!Image->HasRenderer()) {
        // Every frame, for as long as it lasts: the owner hears of each draw that could not be made.
        if (Engine != nullptr)
            ReportTo(Engine->OnError, TZorvaError{TZorvaErrorKind::SpriteImage, kNoImageListText, Name});
        return;
    }
    const int x = RoundHalfAway(X);
    const int y = RoundHalfAway(Y);
    if (Engine != nullptr) {
        const TZorvaSprite& e = *Engine;
        // An all-zero draw area turns clipping off. Otherwise the edges count as inside: with the
        // area starting at x 0, a 10-wide sprite at x -10 still draws.
        const bool unclipped = e.DrawAreaX1 == 0 && e.DrawAreaY1 == 0 && e.DrawAreaX2 == 0 && e.DrawAreaY2 == 0;
        const bool inside =
            e.DrawAreaX1 <= x + Width && x <= e.DrawAreaX2 && e.DrawAreaY1 <= y + Height && y <= e.DrawAreaY2;
        if (!unclipped && !inside) return;
    }
    Image->DrawEx(x, y, Angle, RotationCenterX, RotationCenterY, ScaleX, ScaleY, Color[0], Color[1], Color[2], Color[3],
                  MirrorY, MirrorX, PatternIndex, BlendMode);
}

void TSprite::SetAdditive(bool value) {
    Additive = value;
    BlendMode = value ? 2 : 0;
}

// ---------------------------------------------------------------------------
// TZorvaSprite

TZorvaSprite::~TZorvaSprite() {
    while (!SpriteList.empty()) delete SpriteList.back();
}

void TZorvaSprite::InsertByZ(TSprite* sprite) {
    int lo = 0;
    int hi = Count() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        // Binary search for the first position whose Z is not below the new one. Example: Z values
        // 1,3,3,5 and a new 3 end with lo 1, so it is drawn before the existing 3s.
        if (SpriteList[mid]->Z - sprite->Z < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    SpriteList.insert(SpriteList.begin() + lo, sprite);
}

void TZorvaSprite::Remove(TSprite* sprite) {
    auto it = std::find(SpriteList.begin(), SpriteList.end(), sprite);
    if (it != SpriteList.end()) SpriteList.erase(it);
    auto dead = std::find(DeadList.begin(), DeadList.end(), sprite);
    if (dead != DeadList.end()) DeadList.erase(dead);
}

TSprite* TZorvaSprite::Items(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return SpriteList[static_cast<size_t>(index)];
}

void TZorvaSprite::Move(float delta) {
    const int n = Count();
    // n is read once. If sprites go during the pass, Items returns null for positions past the
    // shorter list.
    for (int i = 0; i < n; ++i) {
        if (TSprite* s = Items(i)) s->DoMove(delta);
    }
}

void TZorvaSprite::Draw() {
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        if (TSprite* s = Items(i)) s->DoDraw();
    }
}

void TZorvaSprite::CollisionPass() {
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        // Each pair is tested once, i before j. The inner bound rereads Count() while the outer
        // keeps n.
        for (int j = i + 1; j < Count(); ++j) {
            TSprite* a = Items(i);
            TSprite* b = Items(j);
            if (a != nullptr && b != nullptr && a->CanCollide && b->CanCollide) a->Collision(b);
        }
    }
}

// Each delete takes the sprite out of DeadList through its destructor, so the loop ends.
void TZorvaSprite::DeadFree() {
    while (!DeadList.empty()) delete DeadList.back();
}
