// Preloaded into the game by the kill tests: it stands between the game and SQLite's
// sqlite3_step and counts the statements that change the save (BEGIN, INSERT, DELETE, COMMIT).
//   BLADEROW_WRITE_LOG=FILE   appends "<number> <statement with its values>" for each of them;
//   BLADEROW_KILL_AFTER=N     kills the process with SIGKILL right after statement number N.
#include <dlfcn.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

struct sqlite3_stmt;

extern "C" {
const char* sqlite3_sql(sqlite3_stmt* statement);
char* sqlite3_expanded_sql(sqlite3_stmt* statement);
void sqlite3_free(void* memory);

int sqlite3_step(sqlite3_stmt* statement)
{
    using Step = int (*)(sqlite3_stmt*);
    static const Step real = reinterpret_cast<Step>(dlsym(RTLD_NEXT, "sqlite3_step"));
    static const char* const log = std::getenv("BLADEROW_WRITE_LOG");
    static const long killAfter = std::getenv("BLADEROW_KILL_AFTER") ? std::atol(std::getenv("BLADEROW_KILL_AFTER")) : 0;
    static long count = 0;

    const int result = real(statement);
    const char* sql = sqlite3_sql(statement);
    bool changes = false;
    for (const char* word : {"BEGIN", "INSERT", "DELETE", "COMMIT"})
        changes = changes || (sql && std::strncmp(sql, word, std::strlen(word)) == 0);
    if (!changes)
        return result;
    ++count;
    if (log) {
        if (std::FILE* out = std::fopen(log, "a")) {
            char* expanded = sqlite3_expanded_sql(statement);
            std::fprintf(out, "%ld %s\n", count, expanded ? expanded : sql);
            sqlite3_free(expanded);
            std::fclose(out);
        }
    }
    if (count == killAfter)
        raise(SIGKILL);
    return result;
}
}
