// What a save that was acknowledged survives: a power cut, a kill, an operator's client beside the server.

#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <unistd.h>

#include "server/game/bad_request.h"
#include "server/server.h"
#include "support/server_process.h"

namespace dashlings::server {
namespace {

using namespace std::chrono_literals;
using test::HttpConnection;
using testing::HasSubstr;

/// Far longer than any of these should take: only there so that a fault fails instead of hanging.
constexpr auto kSafetyNet = 20s;

// The recursive query counts from 1 to count. Each rate is 500 plus (i * 7919) % 5000, which
// scatters them from 500 to 5499: player 1 gets 3419, player 2 gets 1338. A count of 0 would still
// add one row, because the first SELECT has no condition.
void addPlayers(const std::filesystem::path& file, int count) {
    Database(file).change({R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
                              INSERT INTO players (name, rate) SELECT 'p' || i, 500 + i * 7919 % 5000 FROM n)",
                           {std::int64_t{count}}});
}

// The body of a save as the server reads it: fields parted by &, each name parted from its value
// by @. savePoint(3, 7) ends in key@`id`=3&values@point=7.
std::string savePoint(int id, int point) {
    return fmt::format("findCase@save&table@players&key@`id`={}&values@point={}", id, point);
}

// The database hands back text, hence the conversion. For an id that has no row, at() throws, so
// the test fails instead of reading past the end.
std::int64_t pointOf(Database& database, int id) {
    return std::stoll(database.query({"SELECT point FROM players WHERE id = ?", {std::int64_t{id}}}).at(0).at(0));
}

/// A disk, as SQLite sees it through a file layer over the usual one: what is written stays in the disk's cache until
/// it is synced, and a power cut, after a given number of writes and syncs, loses any part of what was not. From
/// the cut on, every write, sync and read fails, as they would on a machine that has stopped. Registered as the
/// default for as long as it lives.
class PowerCutDisk {
public:
    // The usual layer has to be looked up before this one is registered as the default; afterwards
    // the lookup would find this object and each call would go round in circles.
    PowerCutDisk() : base_(sqlite3_vfs_find(nullptr)) {
        // SQLite allocates szOsFile bytes for each open file, so the size covers File and, right
        // behind it, whatever the usual layer keeps for its own.
        vfs_ = {.iVersion = 2,
                .szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile,
                .mxPathname = base_->mxPathname,
                .zName = "power-cut",
                .pAppData = this,
                .xOpen = open,
                .xDelete = remove,
                .xAccess = [](sqlite3_vfs* vfs, const char* name, int flags,
                              int* out) { return of(vfs).base_->xAccess(of(vfs).base_, name, flags, out); },
                .xFullPathname = [](sqlite3_vfs* vfs, const char* name, int size,
                                    char* out) { return of(vfs).base_->xFullPathname(of(vfs).base_, name, size, out); },
                .xRandomness = [](sqlite3_vfs* vfs, int size,
                                  char* out) { return of(vfs).base_->xRandomness(of(vfs).base_, size, out); },
                .xSleep = [](sqlite3_vfs* vfs, int micro) { return of(vfs).base_->xSleep(of(vfs).base_, micro); },
                .xCurrentTime = [](sqlite3_vfs* vfs,
                                   double* out) { return of(vfs).base_->xCurrentTime(of(vfs).base_, out); },
                .xGetLastError = [](sqlite3_vfs* vfs, int size,
                                    char* out) { return of(vfs).base_->xGetLastError(of(vfs).base_, size, out); },
                .xCurrentTimeInt64 =
                    [](sqlite3_vfs* vfs, sqlite3_int64* out) {
                        return of(vfs).base_->xCurrentTimeInt64(of(vfs).base_, out);
                    }};
        // The 1 makes this the default, so a database opened without naming a file layer goes
        // through it. SQLite keeps the pointer to vfs_, which is why the object cannot be copied.
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Any database opened through the disk must be closed by now: its files point back to this
    // object.
    ~PowerCutDisk() { sqlite3_vfs_unregister(&vfs_); }
    PowerCutDisk(const PowerCutDisk&) = delete;
    PowerCutDisk& operator=(const PowerCutDisk&) = delete;

    /// The power goes at the `operations`th write, truncation or sync from now, which fails.
    void cutAfter(int operations) {
        const std::lock_guard lock(lock_);
        // With 3, two operations succeed and the third fails. Zero or less sets no cut, as
        // operate() counts down only from above zero.
        left_ = operations;
    }
    // Takes no lock, as the flag is atomic. An operation that has already passed operate() may
    // still finish.
    void cutNow() { cut_ = true; }
    bool isCut() const { return cut_; }

    /// The power comes back, with nothing open: each write that was not synced is on the disk or not, as `random`
    /// has it, and so is the length of a file that changed.
    void restore(std::mt19937& random) {
        const std::lock_guard lock(lock_);
        for (auto& [path, state] : files_) {
            // Opened directly, past SQLite and this layer, so that putting old bytes back is
            // neither counted nor recorded.
            const int file = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
            // A file that has been deleted has nothing left to lose.
            if (file < 0) continue;
            // Newest first, so that where two writes overlap, undoing both ends with what the
            // older one replaced.
            for (auto undo = state.unsynced.rbegin(); undo != state.unsynced.rend(); ++undo) {
                // About a quarter of the unsynced writes are left on the disk, and the others are
                // undone.
                if (random() % 4 == 0) continue;
                std::string before = undo->before;
                // A write past the end of the file replaced less than its own length, and the rest
                // becomes zeros. Writing 4096 bytes at the very end replaced nothing, so 4096
                // zeros go there.
                before.resize(undo->length, '\0');
                EXPECT_EQ(pwrite(file, before.data(), before.size(), undo->offset), std::ssize(before));
            }
            // Half of the time the file also returns to its length at the last sync, which drops
            // whatever was appended since.
            if (random() % 2 == 0) {
                EXPECT_EQ(ftruncate(file, state.syncedSize), 0);
            }
            ::close(file);
            // What is on the disk now counts as synced: the list of writes starts empty and the
            // length is the present one.
            state = {.syncedSize = static_cast<sqlite3_int64>(std::filesystem::file_size(path))};
        }
        left_ = -1;
        cut_ = false;
    }

private:
    /// What a write replaced, so that it can be lost.
    struct Undo {
        sqlite3_int64 offset;
        std::string before;  ///< What the file held there, up to its end then.
        // The length of the write itself, which exceeds that of the bytes kept when the write went
        // past the end.
        int length;
    };
    // The record of one path. It is shared by all that have the file open and outlives their
    // closing, as a closed file can still hold writes that were not synced.
    struct Kept {
        // In the order they were made, which restore() depends on.
        std::vector<Undo> unsynced;
        // The length at the last sync, at the first opening through this disk or after the last
        // restore, whichever came latest.
        sqlite3_int64 syncedSize = 0;
    };
    // SQLite's view of an open file. The sqlite3_file has to stay the first member, because SQLite
    // passes a pointer to it and of() casts that to the whole struct.
    struct File {
        sqlite3_file file;
        PowerCutDisk* disk;
        Kept* kept;  ///< Null for a file without a name.
        // The usual layer's own file lies directly behind this struct, in the extra room that
        // szOsFile asks for.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static PowerCutDisk& of(sqlite3_vfs* vfs) { return *static_cast<PowerCutDisk*>(vfs->pAppData); }
    static File& of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }

    /// Counts one more operation that changes the disk: false if the power is off, or goes now.
    bool operate() {
        // The caller holds lock_, since left_ is a plain number that several threads count down.
        if (cut_) return false;
        // The operation that brings the count to zero is itself the first to fail. From then on
        // left_ stays at 0 and cut_ does the refusing.
        if (left_ > 0 && --left_ == 0) cut_ = true;
        return !cut_;
    }

    /// What [offset, offset + length) of `file` holds now, up to its end.
    static Undo before(sqlite3_file* file, sqlite3_int64 offset, sqlite3_int64 length) {
        // Takes the usual layer's file, not a File of this class, so the reading here goes on
        // below the cut.
        sqlite3_int64 size = 0;
        file->pMethods->xFileSize(file, &size);
        // In a file of 100 bytes, a write of 50 at offset 80 replaces 20 bytes. At offset 120 the
        // difference is -20, which the clamp turns into none.
        Undo undo{offset, std::string(std::clamp<sqlite3_int64>(size - offset, 0, length), '\0'),
                  static_cast<int>(length)};
        if (!undo.before.empty()) file->pMethods->xRead(file, undo.before.data(), std::ssize(undo.before), offset);
        return undo;
    }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* opened, int flags, int* outFlags) {
        PowerCutDisk& disk = of(vfs);
        File& file = of(opened);
        // SQLite closes a file whose methods are set even when opening it failed, so they stay
        // null until everything has succeeded.
        file.file.pMethods = nullptr;
        file.disk = &disk;
        file.kept = nullptr;
        // Opening is neither counted nor stopped by the cut; the reads and writes that follow are.
        const int result = disk.base_->xOpen(disk.base_, name, file.real(), flags, outFlags);
        if (result != SQLITE_OK) return result;
        // SQLite opens its temporary files without a name. Their writes count towards the cut, but
        // there is nothing to restore them to.
        if (name) {
            const std::lock_guard lock(disk.lock_);
            // A path opened before goes on with its earlier record, unsynced writes included. Only
            // a new one takes its present length as synced.
            auto [kept, isNew] = disk.files_.try_emplace(name);
            if (isNew) file.real()->pMethods->xFileSize(file.real(), &kept->second.syncedSize);
            file.kept = &kept->second;
        }
        file.file.pMethods = &kMethods;
        return SQLITE_OK;
    }

    static int remove(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
        PowerCutDisk& disk = of(vfs);
        const std::lock_guard lock(disk.lock_);
        if (!disk.operate()) return SQLITE_IOERR_DELETE;
        // The record is emptied and not erased, since an open File may still point to it. The
        // deletion itself counts as lasting at once: restore() does not bring the file back.
        if (const auto kept = disk.files_.find(name); kept != disk.files_.end()) kept->second = {};
        return disk.base_->xDelete(disk.base_, name, syncDirectory);
    }

    static int write(sqlite3_file* opened, const void* data, int length, sqlite3_int64 offset) {
        File& file = of(opened);
        const std::lock_guard lock(file.disk->lock_);
        if (!file.disk->operate()) return SQLITE_IOERR_WRITE;
        // Noted before the write, which destroys what it replaces. The lock is held across both,
        // so the list has the order in which the disk was changed.
        if (file.kept) file.kept->unsynced.push_back(before(file.real(), offset, length));
        return file.real()->pMethods->xWrite(file.real(), data, length, offset);
    }

    static int truncate(sqlite3_file* opened, sqlite3_int64 size) {
        File& file = of(opened);
        const std::lock_guard lock(file.disk->lock_);
        if (!file.disk->operate()) return SQLITE_IOERR_TRUNCATE;
        sqlite3_int64 now = 0;
        file.real()->pMethods->xFileSize(file.real(), &now);
        // Shortening is recorded as a write over the part cut off, so that the tail can come back:
        // from 8192 to 4096 it keeps the last 4096 bytes. Lengthening loses no bytes and is
        // covered by syncedSize.
        if (file.kept && now > size) file.kept->unsynced.push_back(before(file.real(), size, now - size));
        return file.real()->pMethods->xTruncate(file.real(), size);
    }

    static int sync(sqlite3_file* opened, int flags) {
        File& file = of(opened);
        const std::lock_guard lock(file.disk->lock_);
        // The cut can fall on the sync itself. The writes before it then stay unsynced and can be
        // lost.
        if (!file.disk->operate()) return SQLITE_IOERR_FSYNC;
        const int result = file.real()->pMethods->xSync(file.real(), flags);
        // Only a sync that succeeded makes the writes lasting; after a failed one they must stay
        // on the list.
        if (file.kept && result == SQLITE_OK) {
            file.kept->unsynced.clear();
            file.real()->pMethods->xFileSize(file.real(), &file.kept->syncedSize);
        }
        return result;
    }

    static int read(sqlite3_file* opened, void* data, int length, sqlite3_int64 offset) {
        File& file = of(opened);
        // Reads are not counted and need no lock, as they change nothing and cut_ is atomic.
        if (file.disk->cut_) return SQLITE_IOERR_READ;
        return file.real()->pMethods->xRead(file.real(), data, length, offset);
    }

    // Version 2 brings the shared-memory methods that the write-ahead log needs, but not those of
    // version 3, which would hand out mapped pages past read(). Shared memory goes straight to the
    // usual layer, neither counted nor undone.
    static inline const sqlite3_io_methods kMethods = {
        .iVersion = 2,
        .xClose =
            [](sqlite3_file* file) {
                // Closing works after the cut too, so that a stopped server still gives back its
                // file descriptors.
                const int result = of(file).real()->pMethods->xClose(of(file).real());
                file->pMethods = nullptr;
                return result;
            },
        .xRead = read,
        .xWrite = write,
        .xTruncate = truncate,
        .xSync = sync,
        .xFileSize = [](sqlite3_file* file,
                        sqlite3_int64* size) { return of(file).real()->pMethods->xFileSize(of(file).real(), size); },
        .xLock = [](sqlite3_file* file, int level) { return of(file).real()->pMethods->xLock(of(file).real(), level); },
        .xUnlock = [](sqlite3_file* file,
                      int level) { return of(file).real()->pMethods->xUnlock(of(file).real(), level); },
        .xCheckReservedLock =
            [](sqlite3_file* file, int* out) {
                return of(file).real()->pMethods->xCheckReservedLock(of(file).real(), out);
            },
        .xFileControl =
            [](sqlite3_file* file, int operation, void* argument) {
                return of(file).real()->pMethods->xFileControl(of(file).real(), operation, argument);
            },
        .xSectorSize = [](sqlite3_file* file) { return of(file).real()->pMethods->xSectorSize(of(file).real()); },
        .xDeviceCharacteristics =
            [](sqlite3_file* file) { return of(file).real()->pMethods->xDeviceCharacteristics(of(file).real()); },
        .xShmMap =
            [](sqlite3_file* file, int region, int size, int extend, void volatile** out) {
                return of(file).real()->pMethods->xShmMap(of(file).real(), region, size, extend, out);
            },
        .xShmLock =
            [](sqlite3_file* file, int offset, int count, int flags) {
                return of(file).real()->pMethods->xShmLock(of(file).real(), offset, count, flags);
            },
        .xShmBarrier = [](sqlite3_file* file) { of(file).real()->pMethods->xShmBarrier(of(file).real()); },
        .xShmUnmap = [](sqlite3_file* file,
                        int remove) { return of(file).real()->pMethods->xShmUnmap(of(file).real(), remove); },
    };

    sqlite3_vfs* base_;
    // Linked into SQLite's own list while registered, so its address must not change.
    sqlite3_vfs vfs_{};
    // Guards files_, the records in it and left_.
    std::mutex lock_;
    // Open files keep pointers to the entries, which a map leaves in place when others are added.
    std::map<std::string, Kept> files_;
    // Operations left until the cut, or -1 when none is set.
    int left_ = -1;
    std::atomic<bool> cut_ = false;
};

// Each round saves from several threads until the power goes, restores the disk at random and
// compares each player's points with what the savers were told.
TEST(PowerCut, EveryAcknowledgedSaveSurvivesAndTheDatabaseStaysSound) {
    constexpr int kRounds = 12;
    constexpr int kSavers = 4;
    constexpr int kPlayers = 200;
    constexpr int kSavesEach = 400;
    const test::ScratchDatabase database;
    // Makes the tables and closes again before any PowerCutDisk exists, so the cut cannot hit the
    // setting up.
    GameServer(database.file(), [] { return 0; });
    addPlayers(database.file(), kPlayers);
    // Made before the savers, which log the failures that follow the cut.
    spdlog::default_logger();
    // For each player, the last save acknowledged and the last one tried: the points only grow.
    std::vector<int> acknowledged(kPlayers + 1, 0);
    // Indexed by player id, which starts at 1; entry 0 is unused.
    std::vector<int> tried(kPlayers + 1, 0);
    for (int round = 0; round < kRounds; ++round) {
        // A seed per round repeats the cut's position and the losses drawn, though not how the
        // threads interleave.
        std::mt19937 random(2027 + round);
        SCOPED_TRACE(fmt::format("round {}", round));
        {
            PowerCutDisk disk;
            {
                // The inner scope closes the server before restore(), which needs all files
                // closed, and before the disk goes.
                GameServer server(database.file(), [] { return 1'800'000'000; });
                // Set once the server is up, so the cut falls among its later operations, from the
                // 1st to the 12,000th.
                disk.cutAfter(1 + static_cast<int>(random() % 12'000));
                std::vector<std::jthread> savers;
                for (int saver = 0; saver < kSavers; ++saver) {
                    savers.emplace_back([&, saver] {
                        // Each saver has players of its own, so that what it was told is all there is to know.
                        for (int i = 0; i < kSavesEach && !disk.isCut(); ++i) {
                            // Saver 0 takes players 1, 5, 9 up to 197 and, at i = 50, starts again
                            // with 1; saver 3 takes 4 to 200.
                            const int id = 1 + saver + kSavers * (i % (kPlayers / kSavers));
                            // Raised before the save is sent, since one that is not acknowledged
                            // may still have reached the disk.
                            const int point = ++tried[id];
                            if (server.handle(kDataPath, savePoint(id, point)).text == "OK") acknowledged[id] = point;
                        }
                    });
                }
                // Joins the threads, after which the two vectors can be read without a lock.
                savers.clear();
                // If the savers finished first, the power goes here. Otherwise closing the server
                // could still sync its files and hide a loss.
                disk.cutNow();
            }
            disk.restore(random);
        }
        Database after(database.file());
        ASSERT_EQ(after.query({"PRAGMA integrity_check"}).at(0).at(0), "ok");
        for (int id = 1; id <= kPlayers; ++id) {
            // With 5 acknowledged and 6 tried but unanswered, both 5 and 6 are right; 4 is a lost
            // save and 7 was not sent.
            const std::int64_t point = pointOf(after, id);
            ASSERT_GE(point, acknowledged[id]) << "player " << id << " lost an acknowledged save";
            ASSERT_LE(point, tried[id]) << "player " << id;
            // The next round goes on from what the disk really holds, so the numbers of lost
            // attempts are given out again.
            tried[id] = static_cast<int>(point);
            acknowledged[id] = static_cast<int>(point);
        }
    }
}

// commitEach() returns one entry per piece of work, in order, null where it succeeded. A failure
// must undo its own work and leave its neighbours' alone.
TEST(Writes, OneThatFailsInAGroupLeavesOutItsOwnChangesAlone) {
    Database database(":memory:");
    database.runScript("CREATE TABLE t (name TEXT UNIQUE)");
    const auto insert = [&](const char* name) { database.change({"INSERT INTO t VALUES (?)", {name}}); };
    const std::vector<std::function<void()>> works{
        [&] { insert("a"); },
        [&] { insert("a"); },  // Taken by the first.
        [&] {
            // This insert succeeds before the refusal, so the missing b below shows that it was
            // taken back.
            insert("b");
            throw BadRequest("refused after a change");
        },
        [&] {
            insert("c");
            insert("d");
        },
    };
    const std::vector<std::exception_ptr> failures = database.commitEach(works, Deadline::max());
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_FALSE(failures[0]);
    EXPECT_THROW(std::rethrow_exception(failures[1]), DuplicateValue);
    EXPECT_THROW(std::rethrow_exception(failures[2]), BadRequest);
    EXPECT_FALSE(failures[3]);
    const std::vector<Database::Row> rows = database.query({"SELECT name FROM t ORDER BY name"});
    EXPECT_EQ(rows, (std::vector<Database::Row>{{"a"}, {"c"}, {"d"}}));
}

TEST(Writes, SavesThatArriveTogetherAreRefusedOnlyForThemselves) {
    const test::ScratchDatabase database;
    // Each saver registers far more players than one address may in a minute.
    const Server server(ServerOptions{.database = database.file(), .limits = {.registrationsPerMinute = 1000}});
    addPlayers(database.file(), 100);
    constexpr int kSavers = 12;
    std::atomic<int> registered = 0;
    std::vector<std::jthread> savers;
    for (int saver = 0; saver < kSavers; ++saver) {
        savers.emplace_back([&, saver] {
            // Each saver has a connection of its own and waits for each reply, so its saves arrive
            // in order.
            HttpConnection connection(server.port(), 10 + saver);
            for (int i = 1; i <= 50; ++i) {
                EXPECT_EQ(connection.post(savePoint(1 + saver, i)).text, "OK");
                // Only one of each name is made, whoever asked beside it.
                const Reply reply =
                    connection.post(fmt::format("findCase@save&table@players&key@id=&values@name=n{}", i));
                registered += reply.text == "OK";
                if (reply.text != "OK") {
                    EXPECT_EQ(reply.text, "MISS: the name is taken");
                }
            }
        });
    }
    savers.clear();
    // Twelve savers ask for the same fifty names: of 600 registrations, 50 succeed and 550 are
    // refused.
    EXPECT_EQ(registered, 50);
    Database after(database.file());
    for (int saver = 0; saver < kSavers; ++saver) EXPECT_EQ(pointOf(after, 1 + saver), 50);
}

/// The names of the files that `process` has open, as the kernel tells them.
std::vector<std::string> openFiles(pid_t process) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", process))) {
        // A descriptor may be closed between the listing and the reading of its link. The error is
        // then ignored and the name is empty.
        std::error_code error;
        names.push_back(std::filesystem::read_symlink(entry.path(), error).string());
    }
    return names;
}

TEST(Program, AnOperatorsClientBesideItTakesNothingFromIt) {
    const test::ScratchDatabase database;
    GameServer(database.file(), [] { return 0; });
    addPlayers(database.file(), 100);
    test::ServerProcess server(DASHLINGS_SERVER, database.file());
    HttpConnection saver(server.port());
    ASSERT_EQ(saver.post(savePoint(1, 1)).text, "OK");
    // The checkpointer has been at work once the database file has grown by a step of its own.
    const auto written = std::filesystem::last_write_time(database.file());
    // Sent after the time was read, so that there is something new to carry into the database file
    // and the time can change.
    ASSERT_EQ(saver.post(savePoint(1, 1)).text, "OK");
    const auto until = std::chrono::steady_clock::now() + kSafetyNet;
    while (std::filesystem::last_write_time(database.file()) == written) {
        ASSERT_LT(std::chrono::steady_clock::now(), until) << "the checkpointer never ran";
        std::this_thread::sleep_for(20ms);
    }

    // A client that closes a database as its last user removes the write-ahead log. It must notice
    // that the server still has it open, or the saves below would go to a file without a name.
    const int status = std::system(
        fmt::format("sqlite3 '{}' 'SELECT count(*) FROM players;' > /dev/null", database.file().string()).c_str());
    ASSERT_EQ(status, 0);
    std::map<int, int> points;
    for (int point = 2; point <= 200; ++point) {
        // Spreads the points over players 1 to 10, each later value replacing the earlier: player
        // 1 ends with 200, player 2 with 191.
        const int id = 1 + point % 10;
        ASSERT_EQ(saver.post(savePoint(id, point)).text, "OK");
        points[id] = point;
    }
    // The kernel adds "(deleted)" to the link of a removed file. This has to be looked at while
    // the process still runs.
    for (const std::string& name : openFiles(server.pid())) EXPECT_THAT(name, testing::Not(HasSubstr("(deleted)")));
    // A kill leaves no time for an orderly close, so the second server has only what the files
    // hold.
    server.stop(SIGKILL);

    test::ServerProcess again(DASHLINGS_SERVER, database.file());
    HttpConnection loader(again.port());
    for (const auto& [id, point] : points) {
        EXPECT_THAT(loader.post(fmt::format("type@first&findCase@load&table@players&key@`id`={}", id)).text,
                    HasSubstr(fmt::format("\"point\":\"{}\"", point)))
            << "player " << id;
    }
}

TEST(OutsideReader, ASnapshotThatKeepsTheLogLongIsToldOfWithItsSizeAndGrowth) {
    const test::ScratchDatabase database;
    auto heard = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    // Added before the server starts and removed after it has gone, so that the list of sinks does
    // not change while its threads log.
    spdlog::default_logger()->sinks().push_back(heard);
    {
        GameServer server(database.file(), [] { return 0; });
        addPlayers(database.file(), 1000);
        Database outside(database.file(), Access::Read);
        // While this snapshot is held, the log cannot be started afresh from its beginning, so
        // each save makes it longer.
        outside.beginRead();
        outside.query({"SELECT count(*) FROM players"});
        const std::string log = database.file().string() + "-wal";
        // Saves, spread over a thousand players, go on until the log passes 17,000,000 bytes.
        for (int i = 0; std::filesystem::file_size(log) < 17'000'000; ++i) {
            ASSERT_EQ(server.handle(kDataPath, savePoint(1 + i % 1000, i)).text, "OK");
        }
        const auto until = std::chrono::steady_clock::now() + kSafetyNet;
        const auto warnings = [&] {
            std::string all;
            for (const std::string& line : heard->last_formatted()) all += line;
            return all;
        };
        // The warning comes from another thread, hence the polling.
        while (warnings().find("write-ahead log") == std::string::npos) {
            ASSERT_LT(std::chrono::steady_clock::now(), until) << "no word of the long log";
            std::this_thread::sleep_for(20ms);
        }
        // The pattern has to match the whole text, hence the open ends. It takes sizes from 16 to
        // 19 MB, as the log ends somewhat above 17,000,000 bytes.
        EXPECT_THAT(warnings(), testing::MatchesRegex(".*grown to 1[6-9] MB, by [0-9.]+ MB a second.*"));
        outside.endRead();
    }
    spdlog::default_logger()->sinks().pop_back();
}

}  // namespace
}  // namespace dashlings::server
