#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/game/database.h"

namespace dashlings::server {

/// Every connection the game server has on its database, for any number of threads: one that writes, taken in turn,
/// one for each thread that reads, and one on a thread of its own that checkpoints.
///
/// A write is acknowledged once it is on the disk. Writes that arrive while another group commits wait for it and then
/// go together, in one transaction; and one sync of the log serves every commit made before it began, so that the next
/// group commits while the last one waits for the disk. The more there are at once, the less each one costs.
///
/// Beginning to read costs more than a load by id itself, and it takes a lock that every reader shares, so a reader
/// keeps its snapshot from one lease to the next for as long as nothing has been written since, and at most a moment.
/// An operator's change made from outside is seen within that moment.
class Connections {
    /// A reader, and the snapshot it holds.
    struct Reader {
        std::unique_ptr<Database> database;
        std::uint64_t commits = 0;  ///< Of this server's, before its snapshot was taken.
        std::chrono::steady_clock::time_point begun;
    };

public:
    /// A connection for as long as this lives, bound by a deadline.
    class Lease {
    public:
        Database& operator*() const { return *database_; }
        Database* operator->() const { return database_; }
        ~Lease();
        Lease(Lease&&) = delete;

    private:
        friend Connections;
        Lease(Connections& owner, Database& database, std::unique_lock<std::timed_mutex> writing, Deadline deadline);
        Lease(Connections& owner, Reader reader, Deadline deadline);

        Connections& owner_;
        Database* database_;
        std::unique_lock<std::timed_mutex> writing_;
        Reader reader_;
    };

    /// ":memory:" has no file, so every lease is of the one connection that writes.
    explicit Connections(const std::filesystem::path& file);
    ~Connections();
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    /// Waits for the writers before it. Throws OverBudget if that would take it past `deadline`, or a second from now
    /// if that is later.
    Lease writer(Deadline deadline);
    /// Runs `work` on the one that writes, with the writes that wait beside it, and returns once its changes are on the
    /// disk. What `work` throws comes back here, with none of its changes kept, and only its own. Waits as `writer`
    /// does; once begun, it is never cut short.
    void write(Deadline deadline, const std::function<void(Database&)>& work);

    /// Of `write`s since the start, of the commits that kept them, and of the syncs that put those on the disk: for
    /// measuring.
    struct Groups {
        std::uint64_t writes = 0;
        std::uint64_t commits = 0;
        std::uint64_t syncs = 0;
    };
    Groups groups() const { return {writesDone_.load(), commitsDone_.load(), syncsDone_.load()}; }
    Lease reader(Deadline deadline);

    /// The one that writes, unguarded: for setting up, and for tests that act as an operator.
    Database& unguardedWriter() { return writer_; }

private:
    struct Write;
    Lease lockWriter(Deadline deadline);
    /// Returns what `syncThrough` needs for the changes to be on the disk, or 0 if nothing was changed.
    std::uint64_t commitGroup(const std::vector<Write*>& group);
    /// Returns once the commits up to the `commit`th since the start are on the disk.
    void syncThrough(std::uint64_t commit);
    void giveBack(Reader reader);
    /// So that the log can be copied past what they saw.
    void endIdleSnapshots();
    void checkpoint(const std::stop_token& stop);
    void heardCommit(int frames);

    std::filesystem::path file_;
    bool hasFile_;
    std::timed_mutex writing_;
    Database writer_;

    std::mutex groupLock_;
    std::condition_variable groupDone_;
    std::vector<Write*> queued_;
    bool committing_ = false;
    std::atomic<std::uint64_t> writesDone_ = 0;
    std::atomic<std::uint64_t> commitsDone_ = 0;
    std::atomic<std::uint64_t> syncsDone_ = 0;
    /// Syncs the log for the writer, which may meanwhile go on to the next group; one sync serves every commit made
    /// before it began.
    std::mutex syncLock_;
    std::unique_ptr<Database> logSyncer_;
    std::uint64_t syncedThrough_ = 0;

    std::atomic<std::uint64_t> commits_ = 0;
    /// Idle readers, in a few pools: a thread takes one from its own pool and gives it back there, so that the
    /// threads seldom wait for each other's locks.
    struct Pool {
        std::mutex lock;
        std::vector<Reader> idle;
    };
    Pool& poolOfThisThread();
    std::array<Pool, 8> pools_;

    std::mutex logLock_;
    std::condition_variable_any logGrew_;
    int logFrames_ = 0;
    std::jthread checkpointer_;
};

}  // namespace dashlings::server
