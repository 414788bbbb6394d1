#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace gildmarch::server {

// A storage failure inside one request; the request handler catches it, rolls
// the request's transaction back and answers with a refusal.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A prepared statement borrowed from its connection's cache: values are
// bound by position (from 1), never pasted into the SQL text. It is reset
// when the borrow ends.
class Statement {
public:
    explicit Statement(sqlite3_stmt* stmt);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<int64_t>(value)); }
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }

    // Starts the statement afresh with these values (it can run again).
    template <typename... Args>
    Statement& bindAll(const Args&... args) {
        reset();
        int index = 1;
        (bind(index++, args), ...);
        return *this;
    }

    // Advances to the next row; false when the statement is done.
    bool step();
    // Runs a statement that yields no rows.
    void run();

    int64_t int64(int column) const;
    int32_t int32(int column) const { return static_cast<int32_t>(int64(column)); }
    double real(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;
    void reset();

private:
    sqlite3_stmt* _stmt;
};

}  // namespace gildmarch::server
