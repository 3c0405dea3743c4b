/*
 * Locates the assets beside the program and claims the data directory for this process. Failures
 * are thrown as a StartupError that names the path.
 */
#include "desktop/directories.h"

#include <cstring>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>

#include "desktop/startup_error.h"

namespace dashlings::desktop {
namespace {

namespace fs = std::filesystem;

StartupError unusable(const fs::path& directory, const std::string& reason) {
    return StartupError(fmt::format("cannot use the data directory \"{}\": {}", directory.string(), reason));
}

int openLockFile(const fs::path& directory) {
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) throw unusable(directory, error.message());
    // Here and in a failed open, -1 comes back with the reason in errno, which the constructor
    // reads; nothing may overwrite it in between.
    if (access(directory.c_str(), R_OK | W_OK | X_OK) != 0) return -1;
    // A lock file that already exists is simply opened, since the lock counts and not the file.
    // O_CLOEXEC keeps programs started from here from inheriting the descriptor and holding the
    // lock.
    return open((directory / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
}

}  // namespace

fs::path findAssets() {
    std::error_code ignored;
    const fs::path assets = fs::read_symlink("/proc/self/exe", ignored).parent_path() / "assets";
    for (const char* folder : {"image", "sound"}) {
        if (!fs::is_directory(assets / folder, ignored)) {
            throw StartupError(fmt::format("the assets are missing: there is no {}", (assets / folder).string()));
        }
    }
    return assets;
}

DataDirectoryLock::DataDirectoryLock(const fs::path& directory) : file_(openLockFile(directory)) {
    // LOCK_NB makes flock fail at once with EWOULDBLOCK instead of waiting for the other game to
    // end.
    if (file_ && flock(file_.get(), LOCK_EX | LOCK_NB) == 0) return;
    throw unusable(directory, errno == EWOULDBLOCK ? "another running game has it (name another with --data-dir)"
                                                   : std::strerror(errno));
}

}  // namespace dashlings::desktop
