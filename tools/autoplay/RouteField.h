#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "tools/autoplay/DiverModel.h"

// Places the diver's top-left can take, on a lattice a few pixels apart,
// and which of them it can swim between. A move to a neighbour counts when
// swimming that way (by the game's rules, tiles pushing) ends there. A place
// is open when it is in the diver's limits and, with a margin, when the
// diver's outline keeps that far from every tile there.
class SwimLattice {
public:
    static constexpr int kStep = 3;
    static constexpr int kOriginX = -9;
    static constexpr int kOriginY = -9;
    static constexpr int kColumns = 240;  // x -9 .. 708
    static constexpr int kRows = 150;  // y -9 .. 438

    // `margin` < 0: every place in the limits is open. `eitherFacing`: a move
    // straight up or down counts when it works facing one way (else both).
    SwimLattice(const SolidMap& solid, double margin, bool eitherFacing = false);

    static int X(int i) { return kOriginX + i * kStep; }
    static int Y(int j) { return kOriginY + j * kStep; }
    static int Index(int i, int j) { return j * kColumns + i; }
    // The lattice place nearest to a diver top-left.
    static void Nearest(double x, double y, int& i, int& j);

    bool Open(int i, int j) const { return open_[static_cast<size_t>(Index(i, j))] != 0; }
    // The share of all places that are open.
    double OpenShare() const;
    // Whether the diver can swim from (i, j) to the neighbour (i + di, j + dj).
    bool CanMove(int i, int j, int di, int dj) const;

private:
    bool Fits(int pose, int i, int j) const;
    bool SwimsTo(int i, int j, int di, int dj) const;

    const SolidMap& solid_;
    double margin_;
    bool eitherFacing_;
    std::vector<uint8_t> open_;
    std::vector<uint8_t> moves_;  // per place: a bit per neighbour the diver can swim to
};

// Ticks of swimming from every lattice place to a goal, over open places.
class RouteField {
public:
    static constexpr int kUnreached = std::numeric_limits<int>::max();

    // `goal` marks the lattice places (by Index) that count as arrived, with
    // the pose that touches there (TTouchPose); `goalX` is the middle of what
    // is to be touched.
    RouteField(const SwimLattice& lattice, const std::vector<uint8_t>& goal, double goalX);

    int At(int i, int j) const { return ticks_[static_cast<size_t>(SwimLattice::Index(i, j))]; }
    // The value at the lattice place nearest a diver top-left that the field
    // reaches (a diver pushed into the edge of a tile is a few places off),
    // plus the ticks to get there.
    int Near(double x, double y) const;
    // Which way to steer from a diver top-left to follow the field downhill.
    TSteer Downhill(double x, double y) const;

private:
    TSteer DownhillFrom(int i, int j, double x, double y) const;
    // The reached lattice place nearest (i, j), within a few places; false when none.
    bool NearestReached(int& i, int& j) const;
    void FindNearestReached();

    std::vector<int> ticks_;
    std::vector<int> next_;  // per lattice place: the neighbour (Index) one step nearer, or -1
    std::vector<uint8_t> goal_;
    std::vector<int> nearestReached_;  // per lattice place: the nearest reached place (Index), or -1
    double goalX_ = 0;
};

// How the diver touches a treasure from a lattice place: not at all, or in
// the straight poses, or only while swimming up (its head reaches higher),
// or down.
enum TTouchPose : uint8_t { kNoTouch = 0, kTouchStraight = 1, kTouchUp = 2, kTouchDown = 3 };

// For every lattice place, how the diver's outline there surely touches the
// box: by the game's own contact test, facing either way, and still when the
// diver is a pixel or two off the place.
std::vector<uint8_t> PlacesTouching(const SwimLattice& lattice, const TBox& box);
