#pragma once

#include <filesystem>

#include "engine/platform/files.h"

namespace dashlings::desktop {

/// Temporary files are kept in a folder of the documents, where no other user can get at them.
class DiskFiles final : public Files {
public:
    DiskFiles(std::filesystem::path assets, std::filesystem::path documents)
        : assets_(std::move(assets)), documents_(std::move(documents)) {}

    FileContent read(Directory directory, std::string_view name) override;
    bool write(Directory directory, std::string_view name, std::string_view text) override;

private:
    std::filesystem::path folder(Directory directory) const;

    std::filesystem::path assets_;
    std::filesystem::path documents_;
};

}  // namespace dashlings::desktop
