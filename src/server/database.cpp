#include "server/database.h"

#include <unordered_map>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace dashlings::server {
namespace {

/// How long a save waits for an operator who has the database locked.
constexpr int kBusyMillis = 1000;

/// The game asks in a few dozen shapes. Anyone inventing more only empties the cache.
constexpr std::size_t kMaxCachedStatements = 128;

// A commit is in the write-ahead log, and so in the kernel's hands, before it returns; only checkpoints wait for the
// disk, so they are kept rare. A save rewrites about nine pages, which small pages make cheaper. A negative cache size
// is in KiB.
constexpr char kSettings[] = R"(
    PRAGMA page_size = 2048;
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA wal_autocheckpoint = 16000;
    PRAGMA cache_size = -24000;
    PRAGMA case_sensitive_like = ON;
)";

void bindValue(SQLite::Statement& statement, int index, const SqlValue& value) {
    std::visit(
        [&]<class T>(const T& content) {
            if constexpr (std::is_same_v<T, std::monostate>) {
                statement.bind(index);
            } else {
                statement.bind(index, content);
            }
        },
        value);
}

}  // namespace

struct Database::Connection {
    SQLite::Database database;
    std::unordered_map<std::string, SQLite::Statement> statements;

    SQLite::Statement& prepare(const Sql& sql) {
        if (statements.size() > kMaxCachedStatements) statements.clear();
        SQLite::Statement& statement = statements.try_emplace(sql.text, database, sql.text).first->second;
        int index = 0;
        for (const SqlValue& value : sql.values) bindValue(statement, ++index, value);
        return statement;
    }
};

Database::Database(const std::filesystem::path& file)
    : connection_(new Connection{{file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyMillis}}) {
    runScript(kSettings);
}

Database::~Database() = default;

std::vector<Database::Row> Database::query(const Sql& sql) {
    SQLite::Statement& statement = connection_->prepare(sql);
    std::vector<Row> rows;
    try {
        while (statement.executeStep()) {
            Row& row = rows.emplace_back(statement.getColumnCount());
            int column = 0;
            for (std::string& value : row) value = statement.getColumn(column++).getString();
        }
    } catch (const SQLite::Exception& failure) {
        statement.tryReset();
        if (failure.getExtendedErrorCode() == SQLITE_CONSTRAINT_UNIQUE) throw DuplicateValue(failure.what());
        throw;
    }
    statement.reset();
    return rows;
}

int Database::change(const Sql& sql) {
    query(sql);
    return connection_->database.getChanges();
}

void Database::runScript(const std::string& script) {
    connection_->database.exec(script);
}

void Database::transaction(const std::function<void()>& work) {
    SQLite::Transaction transaction(connection_->database, SQLite::TransactionBehavior::IMMEDIATE);
    work();
    transaction.commit();
}

}  // namespace dashlings::server
