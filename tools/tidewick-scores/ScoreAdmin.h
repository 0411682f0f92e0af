#pragma once
#include <cstdio>
#include <string>
#include <vector>

// tidewick-scores admin [--db FILE] COMMAND: the operator's tools, safe to
// use while the server runs (they go through SQLite like the server does).
//   list         every score, best first, as tab-separated lines with a header
//   hide ID      takes score ID off the table (it stays stored)
//   unhide ID    puts it back
//   ban NAME     refuses further uploads under NAME (any case) and takes its scores off the table
//   backup FILE  a consistent copy of the database in the new FILE
// Returns the exit status: 0 done, 1 failed, 2 bad arguments.
int RunAdmin(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
