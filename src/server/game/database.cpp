#include "server/game/database.h"

#include <algorithm>
#include <deque>
#include <thread>
#include <unordered_map>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace dashlings::server {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

/// How long a statement without a deadline waits for an operator who has the database locked.
constexpr auto kBusyTime = 1000ms;
constexpr auto kBusyNap = 1ms;

/// The deadline is looked at after this many steps of a statement: a few dozen microseconds.
constexpr int kStepsBetweenLooks = 1000;

constexpr int kFileGrowth = 4 * 1024 * 1024;

/// The game asks in a few dozen shapes. Anyone inventing more only empties the cache.
constexpr std::size_t kMaxCachedStatements = 128;

// A commit is in the write-ahead log, and so in the kernel's hands, before it returns; what waits for the disk is a
// sync of the log, which the saves that arrive together share, and the checkpoints, which run on a thread of their own
// and never in a request (hence no automatic ones). A save rewrites about nine pages, which small pages make cheaper. A
// negative cache size is in KiB; a cache is emptied whenever another connection has written, so the readers' are
// small.
constexpr char kSettings[] = R"(
    PRAGMA page_size = 2048;
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA wal_autocheckpoint = 0;
    PRAGMA case_sensitive_like = ON;
)";
constexpr char kWriterSettings[] = R"(
    PRAGMA cache_size = -16000;
    PRAGMA journal_size_limit = 8388608;
)";
constexpr char kReaderSettings[] = R"(
    PRAGMA cache_size = -2000;
    PRAGMA query_only = ON;
)";

/// Before the first connection. Each connection is used by one thread at a time, and counting every allocation would
/// make all threads take turns at one lock.
void configureSqlite() {
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

void bindValue(sqlite3_stmt* statement, int index, const SqlValue& value) {
    std::visit(
        [&]<class T>(const T& content) {
            if constexpr (std::is_same_v<T, std::monostate>) {
                sqlite3_bind_null(statement, index);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                sqlite3_bind_int64(statement, index, content);
            } else if constexpr (std::is_same_v<T, double>) {
                sqlite3_bind_double(statement, index, content);
            } else {
                sqlite3_bind_text(statement, index, content.data(), static_cast<int>(content.size()), SQLITE_TRANSIENT);
            }
        },
        value);
}

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

/// A value of either kind, seen in place.
struct ValueView {
    int type = SQLITE_NULL;
    std::int64_t whole = 0;
    double fraction = 0;
    std::string_view bytes;
};

int sign(auto difference) {
    return (difference > 0) - (difference < 0);
}

int orderOfKind(int type) {
    switch (type) {
        case SQLITE_NULL: return 0;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: return 1;
        case SQLITE_TEXT: return 2;
        default: return 3;
    }
}

/// As SQLite orders values without an affinity to apply, with the binary collation.
int compareViews(const ValueView& a, const ValueView& b) {
    if (orderOfKind(a.type) != orderOfKind(b.type)) return sign(orderOfKind(a.type) - orderOfKind(b.type));
    switch (orderOfKind(a.type)) {
        case 0: return 0;
        case 1:
            if (a.type == SQLITE_INTEGER && b.type == SQLITE_INTEGER) return sign(a.whole - b.whole);
            return sign((a.type == SQLITE_INTEGER ? static_cast<double>(a.whole) : a.fraction) -
                        (b.type == SQLITE_INTEGER ? static_cast<double>(b.whole) : b.fraction));
        default: return sign(a.bytes.compare(b.bytes));
    }
}

ValueView viewOf(const SqlValue& value) {
    ValueView view;
    std::visit(
        [&]<class T>(const T& content) {
            if constexpr (std::is_same_v<T, std::int64_t>) {
                view = {.type = SQLITE_INTEGER, .whole = content};
            } else if constexpr (std::is_same_v<T, double>) {
                view = {.type = SQLITE_FLOAT, .fraction = content};
            } else if constexpr (std::is_same_v<T, std::string>) {
                view = {.type = SQLITE_TEXT, .bytes = content};
            }
        },
        value);
    return view;
}

ValueView viewOf(sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    switch (type) {
        case SQLITE_INTEGER: return {.type = type, .whole = sqlite3_value_int64(value)};
        case SQLITE_FLOAT: return {.type = type, .fraction = sqlite3_value_double(value)};
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* bytes =
                type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(value)) : sqlite3_value_blob(value);
            return {.type = type, .bytes = {static_cast<const char*>(bytes), std::size_t(sqlite3_value_bytes(value))}};
        }
        default: return {};
    }
}

/// count_above's state, for one run of a statement. The thresholds are sorted once, and each value then finds its
/// place among them by halving: a page of ranking costs one pass over the rows ranked above it.
struct Tally {
    std::deque<std::string> bytes;  ///< Copies of the thresholds' texts, which `sorted` views.
    std::vector<ValueView> sorted;
    std::vector<int> placeOfArgument;  ///< Where each threshold went, or -1 for a NULL.
    std::vector<std::int64_t> beyond;  ///< beyond[i]: values above sorted[i - 1] but not above sorted[i].

    Tally(int count, sqlite3_value** thresholds) : placeOfArgument(count, -1) {
        std::vector<int> order;
        for (int i = 0; i < count; ++i) {
            if (sqlite3_value_type(thresholds[i]) != SQLITE_NULL) order.push_back(i);
        }
        std::ranges::sort(order,
                          [&](int a, int b) { return compareViews(viewOf(thresholds[a]), viewOf(thresholds[b])) < 0; });
        for (const int argument : order) {
            placeOfArgument[argument] = static_cast<int>(sorted.size());
            ValueView& threshold = sorted.emplace_back(viewOf(thresholds[argument]));
            threshold.bytes = bytes.emplace_back(threshold.bytes);
        }
        beyond.assign(sorted.size() + 1, 0);
    }

    void add(const ValueView& value) {
        if (value.type == SQLITE_NULL) return;
        const auto below =
            std::ranges::partition_point(sorted, [&](const ValueView& t) { return compareViews(t, value) < 0; });
        ++beyond[below - sorted.begin()];
    }

    std::vector<std::int64_t> counts() const {
        std::vector<std::int64_t> above(sorted.size() + 1, 0);
        for (std::size_t i = sorted.size(); i-- > 0;) above[i] = above[i + 1] + beyond[i + 1];
        std::vector<std::int64_t> counts;
        counts.reserve(placeOfArgument.size());
        for (const int place : placeOfArgument) counts.push_back(place < 0 ? 0 : above[place]);
        return counts;
    }
};

void countAboveStep(sqlite3_context* context, int count, sqlite3_value** arguments) {
    auto** tally = static_cast<Tally**>(sqlite3_aggregate_context(context, sizeof(Tally*)));
    if (!tally) return sqlite3_result_error_nomem(context);
    if (!*tally) *tally = new Tally(count - 1, arguments + 1);
    (*tally)->add(viewOf(arguments[0]));
}

void countAboveFinal(sqlite3_context* context) {
    auto** tally = static_cast<Tally**>(sqlite3_aggregate_context(context, 0));
    std::vector<std::int64_t> counts;
    if (tally && *tally) counts = (*tally)->counts();
    if (tally) delete std::exchange(*tally, nullptr);
    sqlite3_result_blob(context, counts.data(), static_cast<int>(counts.size() * sizeof(std::int64_t)),
                        SQLITE_TRANSIENT);
}

}  // namespace

int compareValues(const SqlValue& a, const SqlValue& b) {
    return compareViews(viewOf(a), viewOf(b));
}

int Columns::count() const {
    return sqlite3_column_count(statement_);
}

std::string_view Columns::text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string_view(text, sqlite3_column_bytes(statement_, column)) : std::string_view();
}

std::optional<std::int64_t> Columns::whole(int column) const {
    if (sqlite3_column_type(statement_, column) != SQLITE_INTEGER) return std::nullopt;
    return sqlite3_column_int64(statement_, column);
}

SqlValue Columns::value(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(statement_, column));
        case SQLITE_FLOAT: return sqlite3_column_double(statement_, column);
        case SQLITE_NULL: return {};
        default: return std::string(text(column));
    }
}

struct Database::Connection {
    SQLite::Database database;
    Access access;
    std::unordered_map<std::string, Statement> statements;
    Deadline deadline = Deadline::max();
    std::function<void(int)> onCommit;

    Connection(const std::filesystem::path& file, Access access)
        : database((configureSqlite(), file.string()), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE), access(access) {
        sqlite3* handle = database.getHandle();
        sqlite3_progress_handler(handle, kStepsBetweenLooks, isPastDeadline, this);
        sqlite3_busy_handler(handle, waitForLock, this);
        sqlite3_create_function_v2(handle, kCountAbove, -1, SQLITE_UTF8, nullptr, nullptr, countAboveStep,
                                   countAboveFinal, nullptr);
        // A checkpoint that copies the whole log sets the file's length, and a new length is a change of the
        // file's metadata, which the sync after it then waits for: tens of milliseconds, where the data alone take
        // one. Grown in large steps, the file keeps its length from one checkpoint to the next.
        int chunk = kFileGrowth;
        sqlite3_file_control(handle, "main", SQLITE_FCNTL_CHUNK_SIZE, &chunk);
    }

    static int isPastDeadline(void* self) { return SteadyClock::now() > static_cast<Connection*>(self)->deadline; }

    /// Non-zero to try the lock again. Without a deadline, for a while.
    static int waitForLock(void* self, int attempts) {
        const Deadline deadline = static_cast<Connection*>(self)->deadline;
        const bool isPast =
            deadline == Deadline::max() ? attempts * kBusyNap >= kBusyTime : SteadyClock::now() + kBusyNap > deadline;
        if (isPast) return 0;
        std::this_thread::sleep_for(kBusyNap);
        return 1;
    }

    static int heardCommit(void* self, sqlite3*, const char*, int frames) {
        static_cast<Connection*>(self)->onCommit(frames);
        return SQLITE_OK;
    }

    sqlite3_stmt* prepare(const Sql& sql) {
        if (statements.size() > kMaxCachedStatements) statements.clear();
        auto found = statements.find(sql.text);
        if (found == statements.end()) {
            sqlite3_stmt* prepared = nullptr;
            const int result =
                sqlite3_prepare_v3(database.getHandle(), sql.text.data(), static_cast<int>(sql.text.size()),
                                   SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
            if (result != SQLITE_OK) rethrow(SQLite::Exception(database.getHandle(), result));
            found = statements.emplace(sql.text, Statement(prepared)).first;
        }
        sqlite3_stmt* statement = found->second.get();
        int index = 0;
        for (const SqlValue& value : sql.values) bindValue(statement, ++index, value);
        return statement;
    }

    /// What a failure means to the caller.
    [[noreturn]] void rethrow(const SQLite::Exception& failure) const {
        // Both stop a little early rather than late: a lock wait gives up when one more nap would pass the deadline.
        const int code = failure.getErrorCode() & 0xFF;
        const bool isPast = deadline != Deadline::max() && SteadyClock::now() + kBusyNap > deadline;
        if ((code == SQLITE_INTERRUPT || code == SQLITE_BUSY || code == SQLITE_LOCKED) && isPast) {
            throw OverBudget(failure.what());
        }
        if (failure.getExtendedErrorCode() == SQLITE_CONSTRAINT_UNIQUE) throw DuplicateValue(failure.what());
        throw failure;
    }
};

Database::Database(const std::filesystem::path& file, Access access) : connection_(new Connection(file, access)) {
    runScript(kSettings);
    runScript(access == Access::Write ? kWriterSettings : kReaderSettings);
}

Database::~Database() = default;

std::vector<Database::Row> Database::query(const Sql& sql) {
    std::vector<Row> rows;
    forEach(sql, [&](const Columns& columns) {
        Row& row = rows.emplace_back(columns.count());
        int column = 0;
        for (std::string& value : row) value = columns.text(column++);
    });
    return rows;
}

void Database::forEach(const Sql& sql, const RowVisitor& visit) {
    sqlite3_stmt* statement = connection_->prepare(sql);
    try {
        int result = SQLITE_ROW;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) visit(Columns(statement));
        if (result != SQLITE_DONE) {
            sqlite3_reset(statement);
            connection_->rethrow(SQLite::Exception(connection_->database.getHandle(), result));
        }
    } catch (...) {
        sqlite3_reset(statement);
        throw;
    }
    sqlite3_reset(statement);
}

int Database::change(const Sql& sql) {
    forEach(sql, [](const Columns&) {});
    return sqlite3_changes(connection_->database.getHandle());
}

void Database::runScript(const std::string& script) {
    try {
        connection_->database.exec(script);
    } catch (const SQLite::Exception& failure) {
        connection_->rethrow(failure);
    }
}

void Database::transaction(const std::function<void()>& work) {
    using SQLite::TransactionBehavior;
    const bool writes = connection_->access == Access::Write;
    if (!writes && !sqlite3_get_autocommit(connection_->database.getHandle())) return work();
    try {
        SQLite::Transaction transaction(connection_->database,
                                        writes ? TransactionBehavior::IMMEDIATE : TransactionBehavior::DEFERRED);
        work();
        transaction.commit();
    } catch (const SQLite::Exception& failure) {
        connection_->rethrow(failure);
    }
}

std::vector<std::exception_ptr> Database::commitEach(std::span<const std::function<void()>> works, Deadline beginBy) {
    static const Sql kSavepoint{"SAVEPOINT one"};
    static const Sql kRelease{"RELEASE one"};
    static const Sql kUndo{"ROLLBACK TO one"};
    sqlite3* handle = connection_->database.getHandle();
    std::vector<std::exception_ptr> failures(works.size());
    struct NoDeadlineAfter {
        Database& database;
        ~NoDeadlineAfter() { database.setDeadline(Deadline::max()); }
    } noDeadlineAfter{*this};
    setDeadline(beginBy);
    try {
        SQLite::Transaction transaction(connection_->database, SQLite::TransactionBehavior::IMMEDIATE);
        setDeadline(Deadline::max());
        for (std::size_t i = 0; i < works.size(); ++i) {
            change(kSavepoint);
            try {
                works[i]();
            } catch (...) {
                // An I/O failure, or a full disk, may have undone the whole transaction already.
                if (sqlite3_get_autocommit(handle)) throw;
                failures[i] = std::current_exception();
                change(kUndo);
            }
            change(kRelease);
        }
        transaction.commit();
    } catch (const SQLite::Exception& failure) {
        connection_->rethrow(failure);
    }
    return failures;
}

void Database::syncLog() {
    sqlite3* handle = connection_->database.getHandle();
    const auto log = [&] {
        sqlite3_file* file = nullptr;
        sqlite3_file_control(handle, "main", SQLITE_FCNTL_JOURNAL_POINTER, static_cast<void*>(&file));
        return file && file->pMethods ? file : nullptr;
    };
    // A connection opens the log when it first reads, and keeps it open. Through SQLite's own descriptor: closing
    // one of this process's own would drop the locks it holds on the file.
    if (!log()) query({"SELECT count(*) FROM sqlite_schema"});
    sqlite3_file* file = log();
    if (!file) throw std::runtime_error("the write-ahead log is not open");
    if (file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) != SQLITE_OK) {
        throw std::runtime_error("the write-ahead log could not be synced");
    }
}

void Database::beginRead() {
    if (sqlite3_get_autocommit(connection_->database.getHandle())) runScript("BEGIN");
}

void Database::endRead() {
    if (!sqlite3_get_autocommit(connection_->database.getHandle())) runScript("COMMIT");
}

void Database::setDeadline(Deadline deadline) {
    connection_->deadline = deadline;
}

void Database::watchLog(std::function<void(int frames)> onCommit) {
    connection_->onCommit = std::move(onCommit);
    sqlite3_wal_hook(connection_->database.getHandle(), Connection::heardCommit, connection_.get());
}

int Database::copyLog() {
    sqlite3* handle = connection_->database.getHandle();
    int frames = 0;
    int copied = 0;
    sqlite3_wal_checkpoint_v2(handle, "main", SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
    // SQLite syncs what a checkpoint wrote only once it has copied the whole log. This one may leave some, and its
    // pages are synced now, through SQLite's own descriptor: closing another one of the same file would drop every
    // lock this process holds on it, and let another client take the log for abandoned and delete it.
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, static_cast<void*>(&file)) == SQLITE_OK &&
        file && file->pMethods) {
        file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
    }
    return std::max(copied, 0);
}

bool Database::restartLog() {
    // A deadline already past is a busy handler that never waits.
    setDeadline(Deadline::min());
    const int result = sqlite3_wal_checkpoint_v2(connection_->database.getHandle(), "main", SQLITE_CHECKPOINT_RESTART,
                                                 nullptr, nullptr);
    setDeadline(Deadline::max());
    return result == SQLITE_OK;
}

}  // namespace dashlings::server
