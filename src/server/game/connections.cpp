#include "server/game/connections.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace dashlings::server {
namespace {

using namespace std::chrono_literals;

/// The log is copied into the database once it holds this many frames (of about 2 KiB), or after a second.
constexpr int kCopiedFrames = 2000;
constexpr auto kCopyInterval = 1s;
/// Copies run beside the writers while they leave more than this; the rest is copied with writes held off, which
/// lets the log start afresh.
constexpr int kFramesLeftToWriters = 64;
constexpr int kMostCopyRounds = 8;
/// How long writes are held off for the readers of the old log to finish. Past the limit the checkpointer waits for
/// them as long as a request may take, or the log would grow for as long as someone keeps a costly read going.
constexpr auto kReaderPatience = 2ms;
constexpr int kMostLogFrames = 16'000;
constexpr auto kLongReaderPatience = 500ms;
constexpr auto kRetryPause = 20ms;
/// What a write does is a row or two, which no budget cuts short; but the disk can keep the checkpointer, and so the
/// writer, waiting for a while. A save that has waited its budget away still waits that long rather than be lost.
constexpr auto kWriterPatience = 1s;

}  // namespace

Connections::Lease::Lease(Connections& owner, Database& database, std::unique_lock<std::timed_mutex> writing,
                          Deadline deadline)
    : owner_(owner), database_(&database), writing_(std::move(writing)) {
    database.setDeadline(deadline);
}

Connections::Lease::~Lease() {
    database_->setDeadline(Deadline::max());
    if (!writing_) owner_.giveBack(*database_);
}

Connections::Connections(const std::filesystem::path& file)
    : file_(file), hasFile_(file != ":memory:"), writer_(file, Access::Write) {
    if (!hasFile_) return;
    writer_.watchLog([this](int frames) { heardCommit(frames); });
    checkpointer_ = std::jthread([this](const std::stop_token& stop) { checkpoint(stop); });
}

Connections::~Connections() = default;

Connections::Lease Connections::writer(Deadline deadline) {
    return lockWriter(std::max(deadline, std::chrono::steady_clock::now() + kWriterPatience));
}

Connections::Lease Connections::lockWriter(Deadline deadline) {
    std::unique_lock writing(writing_, deadline);
    if (!writing) throw OverBudget("waited too long for the writer");
    return {*this, writer_, std::move(writing), deadline};
}

Connections::Lease Connections::reader(Deadline deadline) {
    if (!hasFile_) return lockWriter(deadline);
    std::unique_ptr<Database> reader;
    {
        const std::lock_guard lock(readersLock_);
        if (!idleReaders_.empty()) {
            reader = std::move(idleReaders_.back());
            idleReaders_.pop_back();
        }
    }
    if (!reader) reader = std::make_unique<Database>(file_, Access::Read);
    return {*this, *reader.release(), {}, deadline};
}

void Connections::giveBack(Database& reader) {
    const std::lock_guard lock(readersLock_);
    idleReaders_.emplace_back(&reader);
}

void Connections::heardCommit(int frames) {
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
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(logLock_);
            logGrew_.wait_for(lock, stop, kCopyInterval, [&] { return logFrames_ >= kCopiedFrames; });
        }
        const int frames = framesNow();
        if (frames == 0 || stop.stop_requested()) continue;

        // Each copy waits for the disk, and the writers add to the log meanwhile, but less each time.
        for (int round = 0; round < kMostCopyRounds && framesNow() - database.copyLog() > kFramesLeftToWriters;) {
            ++round;
        }
        bool restarted = false;
        {
            const std::lock_guard writing(writing_);
            restarted = database.restartLog(frames > kMostLogFrames ? kLongReaderPatience : kReaderPatience);
        }
        if (restarted) {
            const std::lock_guard lock(logLock_);
            logFrames_ = 0;
        } else {
            if (frames > kMostLogFrames) spdlog::warn("The write-ahead log holds {} frames and cannot restart", frames);
            std::this_thread::sleep_for(kRetryPause);
        }
    }
}

}  // namespace dashlings::server
