#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/sql.h"

namespace dashlings::server {

/// A statement would have given two rows the same value in a unique column.
class DuplicateValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One SQLite connection, for one thread at a time. Every failure is thrown.
class Database {
public:
    /// Every value as text; NULL is the empty text.
    using Row = std::vector<std::string>;

    /// Creates the file if need be. ":memory:" names a database that has none.
    explicit Database(const std::filesystem::path& file);
    ~Database();

    std::vector<Row> query(const Sql& sql);

    /// Returns how many rows changed. Outside a transaction they then survive the death of this process.
    int change(const Sql& sql);

    /// Runs several statements that take no values.
    void runScript(const std::string& script);

    /// Keeps all of `work`'s changes, or none if it throws.
    void transaction(const std::function<void()>& work);

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace dashlings::server
