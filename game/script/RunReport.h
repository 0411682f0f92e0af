#pragma once
#include <string>

class TForm1;

// Where the game stands, as the report of a run: one JSON object in UTF-8,
//   {"ticks":..,"state":..,"state_name":"gsPlaying","level":..,"max_level":..,
//    "score":..,"lives":..,"player":"..","diver":{"x":..,"y":..,"pose":..,"mirror":..} or null,
//    "treasure":{"taken":..,"total":..},"music":".." or null,"full_screen":..,
//    "config":"..","message_boxes":[".."],"language":".."}
// followed by a newline. The same game state always gives the same bytes.
// Without `withConfig`, "config" is null (a replay whose settings are nobody's).
std::string RunReportJson(const TForm1& form, bool withConfig = true);

// Writes the report to a file; false when that fails.
bool WriteRunReport(const TForm1& form, const std::string& fileName);

// "gsPlaying" for 9; "" for a number that names no state.
const char* GameStateName(int state);
