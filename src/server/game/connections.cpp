#include "server/game/connections.h"

#include <algorithm>
#include <utility>

#include <spdlog/spdlog.h>

namespace dashlings::server {
namespace {

using namespace std::chrono_literals;

/// The log is copied into the database once it holds this many frames (of about 2 KiB), or after a second.
constexpr int kCopiedFrames = 2000;
constexpr auto kCopyInterval = 1s;
/// Copies go on while the writers have added more than this meanwhile. The last of them, with writes held off, copies
/// no more.
constexpr int kFramesLeftToWriters = 64;
constexpr int kMostCopyRounds = 32;
/// About 16 MB. Writers that outrun the disk wait for the checkpoint once the log has grown this long; a log this
/// long that a reader's snapshot keeps from starting afresh is worth a word to the operator.
constexpr int kLongLog = 8000;
/// A page and its header.
constexpr double kFrameBytes = 2048 + 24;
constexpr auto kRetryPause = 20ms;
/// While a reader's snapshot holds the copies back, each copy sorts the whole log again only to find that it can go
/// no further; trying less often only puts off the fresh start a little once the reader ends.
constexpr auto kHeldBackPause = 250ms;
/// What a write does is a row or two, which no budget cuts short; but the disk can keep the checkpointer, and so the
/// writer, waiting for a while. A save that has waited its budget away still waits that long rather than be lost.
constexpr auto kWriterPatience = 1s;
/// How long a reader may go on seeing the database as it was, when this server has not written since.
constexpr auto kSnapshotLife = 500ms;
/// Commits that no reader has seen.
constexpr std::uint64_t kNoSnapshot = ~std::uint64_t{0};

}  // namespace

Connections::Lease::Lease(Connections& owner, Database& database, std::unique_lock<std::timed_mutex> writing,
                          Deadline deadline)
    : owner_(owner), database_(&database), writing_(std::move(writing)) {
    database.setDeadline(deadline);
}

Connections::Lease::Lease(Connections& owner, Reader reader, Deadline deadline)
    : owner_(owner), database_(reader.database.get()), reader_(std::move(reader)) {
    database_->setDeadline(deadline);
}

Connections::Lease::~Lease() {
    database_->setDeadline(Deadline::max());
    if (reader_.database) owner_.giveBack(std::move(reader_));
}

Connections::Connections(const std::filesystem::path& file)
    : file_(file), hasFile_(file != ":memory:"), writer_(file, Access::Write) {
    if (!hasFile_) return;
    logSyncer_ = std::make_unique<Database>(file, Access::Read);
    writer_.watchLog([this](int frames) { heardCommit(frames); });
    checkpointer_ = std::jthread([this](const std::stop_token& stop) { checkpoint(stop); });
}

Connections::~Connections() = default;

Connections::Lease Connections::writer(Deadline deadline) {
    return lockWriter(std::max(deadline, std::chrono::steady_clock::now() + kWriterPatience));
}

struct Connections::Write {
    const std::function<void(Database&)>* work;
    Deadline patience;
    std::exception_ptr failure;
    bool done = false;
};

void Connections::write(Deadline deadline, const std::function<void(Database&)>& work) {
    Write mine{&work, std::max(deadline, std::chrono::steady_clock::now() + kWriterPatience)};
    std::unique_lock lock(groupLock_);
    queued_.push_back(&mine);
    // Whoever finds nobody committing takes all that wait, its own write among them, and commits them for all. While
    // it waits for the disk, the next group may commit.
    while (!mine.done) {
        if (committing_) {
            groupDone_.wait(lock);
            continue;
        }
        committing_ = true;
        const std::vector<Write*> group = std::exchange(queued_, {});
        lock.unlock();
        const std::uint64_t commit = commitGroup(group);
        lock.lock();
        committing_ = false;
        groupDone_.notify_all();
        lock.unlock();
        std::exception_ptr unsynced;
        try {
            if (commit > 0) syncThrough(commit);
        } catch (...) {
            unsynced = std::current_exception();
        }
        lock.lock();
        for (Write* write : group) {
            if (unsynced && !write->failure) write->failure = unsynced;
            write->done = true;
        }
        groupDone_.notify_all();
    }
    if (mine.failure) std::rethrow_exception(mine.failure);
}

std::uint64_t Connections::commitGroup(const std::vector<Write*>& group) {
    Deadline latest = Deadline::min();
    for (const Write* write : group) latest = std::max(latest, write->patience);
    const auto refuse = [](Write& write) {
        write.failure = std::make_exception_ptr(OverBudget("waited too long for the writer"));
    };
    std::unique_lock writing(writing_, latest);
    const auto now = std::chrono::steady_clock::now();
    std::vector<Write*> begun;
    std::vector<std::function<void()>> works;
    for (Write* write : group) {
        if (!writing || now > write->patience) {
            refuse(*write);
            continue;
        }
        begun.push_back(write);
        works.emplace_back([this, write] { (*write->work)(writer_); });
    }
    if (begun.empty()) return 0;
    try {
        const std::vector<std::exception_ptr> failures = writer_.commitEach(works, latest);
        for (std::size_t i = 0; i < begun.size(); ++i) begun[i]->failure = failures[i];
        writesDone_ += begun.size();
        return ++commitsDone_;
    } catch (...) {
        for (Write* write : begun) write->failure = std::current_exception();
        return 0;
    }
}

void Connections::syncThrough(std::uint64_t commit) {
    if (!logSyncer_) return;
    const std::lock_guard lock(syncLock_);
    if (syncedThrough_ >= commit) return;
    // Every commit counted here is in the log already.
    const std::uint64_t covered = commitsDone_.load();
    logSyncer_->syncLog();
    syncedThrough_ = covered;
    ++syncsDone_;
}

Connections::Lease Connections::lockWriter(Deadline deadline) {
    std::unique_lock writing(writing_, deadline);
    if (!writing) throw OverBudget("waited too long for the writer");
    return {*this, writer_, std::move(writing), deadline};
}

Connections::Lease Connections::reader(Deadline deadline) {
    if (!hasFile_) return lockWriter(deadline);
    Reader reader;
    {
        Pool& pool = poolOfThisThread();
        const std::lock_guard lock(pool.lock);
        if (!pool.idle.empty()) {
            reader = std::move(pool.idle.back());
            pool.idle.pop_back();
        }
    }
    if (!reader.database) reader.database = std::make_unique<Database>(file_, Access::Read);
    // Taken before the snapshot, which is then at least as new as this says.
    const std::uint64_t commits = commits_.load();
    const auto now = std::chrono::steady_clock::now();
    if (reader.commits != commits || now - reader.begun > kSnapshotLife) {
        reader.database->endRead();
        reader.database->beginRead();
        reader.commits = commits;
        reader.begun = now;
    }
    return {*this, std::move(reader), deadline};
}

void Connections::giveBack(Reader reader) {
    Pool& pool = poolOfThisThread();
    const std::lock_guard lock(pool.lock);
    pool.idle.push_back(std::move(reader));
}

Connections::Pool& Connections::poolOfThisThread() {
    return pools_[std::hash<std::thread::id>()(std::this_thread::get_id()) % pools_.size()];
}

void Connections::endIdleSnapshots() {
    for (Pool& pool : pools_) {
        const std::lock_guard lock(pool.lock);
        for (Reader& reader : pool.idle) {
            reader.database->endRead();
            reader.commits = kNoSnapshot;
        }
    }
}

void Connections::heardCommit(int frames) {
    ++commits_;
    const std::lock_guard lock(logLock_);
    logFrames_ = frames;
    if (frames >= kCopiedFrames) logGrew_.notify_one();
}

void Connections::checkpoint(const std::stop_token& stop) {
    Database database(file_, Access::Write);
    const auto framesNow = [this] {
        const std::lock_guard lock(logLock_);
        return logFrames_;
    };
    // Where the copies stopped short of a fresh start, and since when: while they stop at the same frame, a reader's
    // snapshot holds them there, and the log grows by whatever is written meanwhile.
    int stuckAt = -1;
    int framesWhenStuck = 0;
    auto stuckSince = std::chrono::steady_clock::now();
    bool warned = false;
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(logLock_);
            logGrew_.wait_for(lock, stop, kCopyInterval, [&] { return logFrames_ >= kCopiedFrames; });
        }
        endIdleSnapshots();
        const int frames = framesNow();
        if (frames == 0 || stop.stop_requested()) continue;

        // Each copy waits for the disk, and the writers add to the log meanwhile, less each time unless they outrun
        // the disk. A reader's snapshot, this server's or an operator's, keeps the copies from going past it.
        int copied = 0;
        bool heldBack = false;
        bool due = false;
        for (int round = 0; round < kMostCopyRounds && !due && !heldBack; ++round) {
            const int before = copied;
            // What it copies is on the disk when it returns, so that the last copy, with writes held off, waits for
            // its own frames alone.
            copied = database.copyLog();
            heldBack = round > 0 && copied <= before;
            due = framesNow() - copied <= kFramesLeftToWriters || framesNow() > kLongLog;
        }
        // Copies that stop at the same frame as last time, short of the end, are held there by a reader's snapshot.
        const bool stuck = copied == stuckAt && copied < framesNow();
        // The rest is copied with writes held off, and the log starts afresh unless a reader still needs it: that is
        // only tried, never waited for. So writes wait for a few frames and the disk, and for no reader; only when
        // they outrun the disk, and the log has grown long, do they wait for all that is left. Behind a snapshot a
        // try would only sort the whole log for nothing, with writes held off.
        bool restarted = false;
        if (due && !heldBack && !stuck) {
            const std::lock_guard writing(writing_);
            restarted = database.restartLog();
        }
        if (restarted) {
            const std::lock_guard lock(logLock_);
            logFrames_ = 0;
            warned = false;
            stuckAt = -1;
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!stuck) {
            stuckAt = copied;
            framesWhenStuck = framesNow();
            stuckSince = now;
        } else if (framesNow() > kLongLog && !std::exchange(warned, true)) {
            const double seconds = std::max(std::chrono::duration<double>(now - stuckSince).count(), 1e-3);
            spdlog::warn(
                "The write-ahead log has grown to {:.0f} MB, by {:.1f} MB a second: a reader keeps an old snapshot, "
                "and the log cannot start afresh until it ends",
                framesNow() * kFrameBytes / 1e6, (framesNow() - framesWhenStuck) * kFrameBytes / 1e6 / seconds);
        }
        std::this_thread::sleep_for(stuck ? kHeldBackPause : kRetryPause);
    }
}

}  // namespace dashlings::server
