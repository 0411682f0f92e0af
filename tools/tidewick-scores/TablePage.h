#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/tidewick-scores/ScoreStore.h"

// Text made safe inside HTML elements and attribute values.
std::string HtmlEscape(std::string_view text);

// The world table: one self-contained UTF-8 page (no outside resources) in the
// game's sea colours, ranking the verified scores given: rank, name, score,
// the verified mark, the run's playing time, note, date and a link to the run
// (a script anyone can watch), and a link to the scores that are not ranked.
std::string TablePage(const std::vector<TStoredScore>& best);

// For moderators: the scores that are not ranked (no run, waiting for a
// verifier, or rejected with the reason), newest first, with their runs.
std::string UnrankedPage(const std::vector<TStoredScore>& scores);

// Either list as JSON: an array of entries with "rank" (null when not
// ranked), "id", "name", "score", "verified", "status", "reason", "run" (the
// run's address, or null), "run_seconds", "note" and "date".
std::string TableJson(const std::vector<TStoredScore>& scores, bool ranked);

// The address of a score's run, as the pages and the JSON give it.
std::string RunPath(int64_t scoreId);

// The same page with a short apology instead of the table, for when the
// scores cannot be read.
std::string TableErrorPage();
