#pragma once
#include <sqlite3.h>

#include <string>

// Small helpers over the SQLite C interface shared by the store's files.

// Runs fixed statements (no outside text ever reaches this).
bool ExecSql(sqlite3* db, const char* sql, std::string& error);

// A column's text (empty for NULL).
std::string ColumnText(sqlite3_stmt* s, int column);

// Binds a text (copied) to a statement's parameter.
void BindText(sqlite3_stmt* s, int index, const std::string& text);

// The last error of `db`, with SQLite's extended code name.
std::string SqliteError(sqlite3* db);

// Owns one prepared statement.
class TStatement {
public:
    TStatement() = default;
    ~TStatement() { Finalize(); }
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;

    bool Prepare(sqlite3* db, const char* sql, std::string& error);
    sqlite3_stmt* get() const { return s_; }
    void Finalize() {
        sqlite3_finalize(s_);
        s_ = nullptr;
    }

private:
    sqlite3_stmt* s_ = nullptr;
};

// Resets a statement (and clears its bindings) when it leaves scope.
class TStatementUse {
public:
    explicit TStatementUse(const TStatement& s) : s_(s.get()) {}
    ~TStatementUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    TStatementUse(const TStatementUse&) = delete;
    TStatementUse& operator=(const TStatementUse&) = delete;
    sqlite3_stmt* operator*() const { return s_; }

private:
    sqlite3_stmt* s_;
};
