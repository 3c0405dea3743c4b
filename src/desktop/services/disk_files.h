#pragma once

#include <filesystem>

#include "engine/platform/files.h"

namespace dashlings::desktop {

/// Temporary files are kept in a folder of the documents, where no other user can get at them.
class DiskFiles final : public Files {
public:
    /// Removes the drafts that a run which was killed while writing left behind.
    DiskFiles(std::filesystem::path assets, std::filesystem::path documents);

    FileContent read(Directory directory, std::string_view name) override;
    bool write(Directory directory, std::string_view name, std::string_view text) override;

private:
    std::filesystem::path folder(Directory directory) const;

    std::filesystem::path assets_;
    std::filesystem::path documents_;
};

}  // namespace dashlings::desktop
