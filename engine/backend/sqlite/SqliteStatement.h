#pragma once

#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One prepared statement, finalized with its owner. Prepared once and reused: Reset() after each run.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    ~SqliteStatement();

    // The SQLite result code of preparing `sql` on `db`.
    int Prepare(sqlite3* db, std::string_view sql);
    sqlite3_stmt* Get() const { return m_statement; }
    // Clears the bindings and makes the statement ready to run again.
    void Reset() const;

private:
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace engine
