/*
 * Thin wrappers that turn SQLite calls into std::string results and error messages, and that own
 * or reset prepared statements.
 */
#include "tools/tidewick-scores/SqliteUtil.h"

bool ExecSql(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // sqlite3_exec may leave no message, so the connection's last error is read instead.
    error = message != nullptr ? message : SqliteError(db);
    sqlite3_free(message);
    return false;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const unsigned char* text = sqlite3_column_text(s, column);
    if (text == nullptr) return {};
    // The byte count is read after the text pointer, and using it keeps any embedded NUL bytes.
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

void BindText(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string SqliteError(sqlite3* db) {
    if (db == nullptr) return "out of memory";
    const std::string message = sqlite3_errmsg(db);
    const std::string kind = sqlite3_errstr(sqlite3_extended_errcode(db));
    // When the message is only the code's generic text, it is not repeated in parentheses.
    return message == kind ? message : message + " (" + kind + ")";
}

bool TStatement::Prepare(sqlite3* db, const char* sql, std::string& error) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s_, nullptr) == SQLITE_OK) return true;
    error = SqliteError(db);
    return false;
}
