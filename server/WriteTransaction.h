#pragma once

#include "Database.h"

#include <mutex>

namespace gildmarch::server {

// One request's write transaction as a scope: it holds the process's writer
// lock and an immediate SQLite transaction, and unless commit() ran, leaving
// the scope (a return, a refusal, an exception) rolls everything back and
// releases the writer.
class WriteTransaction {
public:
    WriteTransaction(Database& db, std::mutex& writer) : _db(db), _writer(writer) { _db.begin(); }
    ~WriteTransaction() {
        if (!_committed) _db.rollback();
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void commit() {
        _db.commit();
        _committed = true;
    }

private:
    Database& _db;
    std::lock_guard<std::mutex> _writer;  // taken before BEGIN, released after the rollback
    bool _committed = false;
};

}  // namespace gildmarch::server
