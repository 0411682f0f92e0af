#pragma once
#include "game/world/ContactGeometry.h"

// The least distance in pixels between two outlines; 0 when they touch as
// the game's contact test sees it.
double OutlineGap(const TContactQuad& a, const TContactQuad& b);
