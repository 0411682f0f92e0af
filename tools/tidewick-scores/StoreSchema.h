#pragma once
#include <string>

struct sqlite3;

inline constexpr int kStoreSchemaVersion = 4;

// Makes a freshly opened read-write connection fit to keep scores, or says
// why it is not: the file must be writable (a write is tried), take a
// write-ahead log, and hold no tables but the score server's own; the schema
// is created or brought up to this version, and every commit is synced to
// disk before it returns.
bool PrepareScoreDatabase(sqlite3* db, std::string& error);
