#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/tidewick-scores/ScoreStore.h"

// Text made safe inside HTML elements and attribute values.
std::string HtmlEscape(std::string_view text);

// The world table: one self-contained UTF-8 page (no outside resources) in the
// game's sea colours, with rank, name, score, note and date of every score given.
std::string TablePage(const std::vector<TStoredScore>& best);

// The same page with a short apology instead of the table, for when the
// scores cannot be read.
std::string TableErrorPage();
