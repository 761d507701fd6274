/*
 * Owns one SQLite statement handle: moving hands it over and leaves nullptr behind, which
 * finalizes harmlessly.
 */
#include "engine/backend/sqlite/SqliteStatement.h"

#include <utility>

#include <sqlite3.h>

namespace engine {

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr))
{
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    // Without this test a self-move would finalize the handle and then keep it.
    if (this != &other) {
        sqlite3_finalize(m_statement);
        m_statement = std::exchange(other.m_statement, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql)
{
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                              &m_statement, nullptr);
}

void SqliteStatement::Reset() const
{
    sqlite3_reset(m_statement);
    // sqlite3_reset keeps the bindings, so text bound without copying would stay referenced after
    // its owner is gone.
    sqlite3_clear_bindings(m_statement);
}

} // namespace engine
