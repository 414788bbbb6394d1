/*
 * Drives one prepared SQLite statement: values are bound, step() moves from row to row, the column
 * readers take the current row, and reset() makes it ready for another use. A failed bind or step
 * becomes a StorageError with the connection's message.
 */
#include "Statement.h"

#include <sqlite3.h>

namespace gildmarch::server {

namespace {
void check(sqlite3_stmt* stmt, int rc) {
    if (rc != SQLITE_OK) throw StorageError(sqlite3_errmsg(sqlite3_db_handle(stmt)));
}
}  // namespace

Statement::Statement(sqlite3_stmt* stmt) : _stmt(stmt) {}

Statement::~Statement() {
    reset();
}

// sqlite3_reset keeps the bound values, so they are cleared separately; otherwise an old value
// could stand in for a parameter left unbound.
void Statement::reset() {
    sqlite3_reset(_stmt);
    sqlite3_clear_bindings(_stmt);
}

Statement& Statement::bind(int index, int64_t value) {
    check(_stmt, sqlite3_bind_int64(_stmt, index, value));
    return *this;
}

Statement& Statement::bind(int index, double value) {
    check(_stmt, sqlite3_bind_double(_stmt, index, value));
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
    check(_stmt, sqlite3_bind_text(_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StorageError(sqlite3_errmsg(sqlite3_db_handle(_stmt)));
}

void Statement::run() {
    while (step()) {
    }
}

int64_t Statement::int64(int column) const {
    return sqlite3_column_int64(_stmt, column);
}
double Statement::real(int column) const {
    return sqlite3_column_double(_stmt, column);
}
bool Statement::isNull(int column) const {
    return sqlite3_column_type(_stmt, column) == SQLITE_NULL;
}

std::string Statement::text(int column) const {
    // The text is fetched before its size because the fetch may convert the value, and the size
    // must be that of the converted form.
    const auto* data = sqlite3_column_text(_stmt, column);
    int size = sqlite3_column_bytes(_stmt, column);
    return data ? std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

}  // namespace gildmarch::server
