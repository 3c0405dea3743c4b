/*
 * Reads and writes the game's files in three folders, of which the assets are never written to. A
 * write goes to a draft beside the file, is flushed to disk and then renamed over it, so a reader
 * finds either the old text or the new one whole. Drafts left by a run that was cut short are
 * removed on construction.
 */
#include "desktop/services/disk_files.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <fcntl.h>

#include "desktop/services/descriptor.h"
#include "engine/log.h"

namespace dashlings::desktop {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDraft = ".new";

// Joining a folder with an absolute name would give that name alone, and ".." could climb out.
// Only a whole component counts, so "a..b" passes.
bool staysInside(const fs::path& name) {
    return name.is_relative() && std::find(name.begin(), name.end(), "..") == name.end();
}

/// Leaves the reason for a failure in errno.
bool writeToDisk(const fs::path& path, std::string_view text) {
    const Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file) return false;
    while (!text.empty()) {
        // A write may take fewer bytes than offered, so the loop goes on with the rest. One
        // interrupted by a signal is repeated.
        const auto written = TEMP_FAILURE_RETRY(write(file.get(), text.data(), text.size()));
        if (written < 0) return false;
        text.remove_prefix(written);
    }
    // The data must be on disk before the rename. Otherwise a power cut could leave the new name
    // on an incomplete file.
    return fsync(file.get()) == 0;
}

/// Every file of the game's own is a ".txt", its last good copy or a damaged copy of one.
bool isDraft(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    // "save.txt.new" is a draft, "photo.new" is not and stays.
    return entry.is_regular_file() && name.ends_with(kDraft) && name.find(".txt") != std::string::npos;
}

}  // namespace

DiskFiles::DiskFiles(fs::path assets, fs::path documents)
    : assets_(std::move(assets)), documents_(std::move(documents)) {
    for (const Directory directory : {Directory::Documents, Directory::Temporary}) {
        std::error_code ignored;
        // The error code keeps a folder that does not exist yet from throwing; it counts as empty.
        for (const auto& entry : fs::directory_iterator(folder(directory), ignored)) {
            if (!isDraft(entry)) continue;
            logInfo("Removing {}, which a run that ended while writing it left behind", entry.path().string());
            fs::remove(entry.path(), ignored);
        }
    }
}

fs::path DiskFiles::folder(Directory directory) const {
    return directory == Directory::Resource    ? assets_
           : directory == Directory::Documents ? documents_
                                               : documents_ / "tmp";
}

FileContent DiskFiles::read(Directory directory, std::string_view name) {
    using enum FileContent::Status;
    if (!staysInside(name)) return {Unreadable};
    const Descriptor file(open((folder(directory) / name).c_str(), O_RDONLY | O_CLOEXEC));
    // A file that was never written is told apart from one that exists but cannot be opened.
    if (!file) return {errno == ENOENT ? Missing : Unreadable};

    std::string text;
    std::array<char, 16384> buffer;
    // A count of 0 is the end of the file. An error is -1, which enters the loop and discards what
    // was read so far.
    while (const auto count = TEMP_FAILURE_RETRY(::read(file.get(), buffer.data(), buffer.size()))) {
        if (count < 0) return {Unreadable};
        text.append(buffer.data(), count);
    }
    return {Read, std::move(text)};
}

bool DiskFiles::write(Directory directory, std::string_view name, std::string_view text) {
    const fs::path file = folder(directory) / name;
    if (directory == Directory::Resource || !staysInside(name)) {
        logWarning("Cannot write {}: it is not among the game's own files", file.string());
        return false;
    }
    std::error_code ignored;
    // A failure here shows up when the draft cannot be opened, and is reported then.
    fs::create_directories(file.parent_path(), ignored);

    // In the same folder, because a rename cannot cross file systems.
    const fs::path draft = file.string() + std::string(kDraft);
    if (writeToDisk(draft, text) && std::rename(draft.c_str(), file.c_str()) == 0) return true;
    // Logged before unlink, which could overwrite errno.
    logWarning("Cannot write {}: {}", file.string(), std::strerror(errno));
    unlink(draft.c_str());
    return false;
}

}  // namespace dashlings::desktop
