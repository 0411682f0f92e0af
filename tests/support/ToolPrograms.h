#pragma once
#include <string>

// The built programs the tool tests run, and the score server's addresses.
inline const std::string kScoresProgram = std::string(TIDEWICK_RUN_DIR) + "/tidewick-scores";
inline const std::string kDataProgram = std::string(TIDEWICK_RUN_DIR) + "/tidewick-data";
inline const std::string kVersionQuery = "/cgi/version.pl?version&prg=Tidewick";
inline const std::string kTableQuery = "/cgi/version.pl?prg=Tidewick&show&type=0";
