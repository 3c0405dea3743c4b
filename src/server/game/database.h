#pragma once

#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/game/sql.h"

struct sqlite3_stmt;

namespace dashlings::server {

using Deadline = std::chrono::steady_clock::time_point;

/// A statement would have given two rows the same value in a unique column.
class DuplicateValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A statement ran past the deadline and was stopped. What it had changed is undone.
class OverBudget : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An aggregate that every connection knows: count_above(value, t1, ..., tn) is a blob of n 64-bit counts in the
/// machine's byte order, each of the values greater than that threshold, as SQL's `>` would find. A NULL threshold
/// counts nothing.
inline constexpr char kCountAbove[] = "count_above";

/// Below zero when `a` sorts before `b` in SQLite's order of values (NULL, numbers, texts, blobs), above when after.
int compareValues(const SqlValue& a, const SqlValue& b);

/// What a connection is for.
enum class Access {
    Write,
    Read,  ///< Refuses to change anything, and keeps a smaller cache: there is one for each thread.
};

/// The row a statement stands on, read in place.
class Columns {
public:
    explicit Columns(sqlite3_stmt* statement) : statement_(statement) {}

    int count() const;
    /// NULL is the empty text. Valid until the statement moves on.
    std::string_view text(int column) const;
    /// When the value is a whole number.
    std::optional<std::int64_t> whole(int column) const;
    SqlValue value(int column) const;

private:
    sqlite3_stmt* statement_;
};

/// One SQLite connection, for one thread at a time. Every failure is thrown.
class Database {
public:
    /// Every value as text; NULL is the empty text.
    using Row = std::vector<std::string>;
    /// Called once for each row; past the call, `Columns` means nothing.
    using RowVisitor = std::function<void(const Columns&)>;

    /// Creates the file if need be. ":memory:" names a database that has none.
    explicit Database(const std::filesystem::path& file, Access access = Access::Write);
    ~Database();

    std::vector<Row> query(const Sql& sql);
    void forEach(const Sql& sql, const RowVisitor& visit);

    /// Returns how many rows changed. Outside a transaction they then survive the death of this process.
    int change(const Sql& sql);

    /// Runs several statements that take no values.
    void runScript(const std::string& script);

    /// Keeps all of `work`'s changes, or none if it throws. On a connection that reads, `work` sees one snapshot:
    /// the one it is already reading, if any.
    void transaction(const std::function<void()>& work);

    /// Runs `works` in one transaction that writes, each in a savepoint of its own, so that one that throws leaves
    /// out its own changes and no other's. The transaction waits for an operator's lock until `beginBy`; the works,
    /// once begun, are never cut short, since a write cut short undoes the whole transaction. Returns what each threw,
    /// or null, once the commit is in the write-ahead log: `syncLog` puts it on the disk. Throws, keeping none of
    /// them, when the transaction itself fails.
    std::vector<std::exception_ptr> commitEach(std::span<const std::function<void()>> works, Deadline beginBy);
    /// Returns once the disk has all that was in the write-ahead log when it was called, whichever connection wrote
    /// it. Throws if it cannot tell.
    void syncLog();

    /// For a connection that reads: what its statements see from now on is the database as it is at the first of
    /// them, until `endRead`. A snapshot costs nothing to keep, but the log cannot be copied past it.
    void beginRead();
    void endRead();

    /// Statements, and waits for a lock, that go past `deadline` throw OverBudget. The default has none.
    void setDeadline(Deadline deadline);

    /// `onCommit` hears how many frames the write-ahead log holds after each commit.
    void watchLog(std::function<void(int frames)> onCommit);

    /// Copies what it can of the log into the database, waiting for nobody, and waits for the disk to have it.
    /// Returns how many of its first frames are copied now: those written meanwhile are not.
    int copyLog();
    /// Copies all of the log, so that the next write starts it afresh, unless a reader still needs it: then it
    /// returns false at once. Call with writes held off.
    bool restartLog();

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace dashlings::server
