#pragma once

#include <string>
#include <string_view>

namespace dashlings {

enum class Directory { Resource, Documents, Temporary };

struct FileContent {
    enum class Status { Read, Missing, Unreadable };

    Status status = Status::Missing;
    std::string text;
};

/// Whole files, by their name within one of the game's directories.
class Files {
public:
    virtual ~Files() = default;

    virtual FileContent read(Directory directory, std::string_view name) = 0;
    /// Replaces the file whole or not at all. A failure is logged.
    virtual bool write(Directory directory, std::string_view name, std::string_view text) = 0;
};

}  // namespace dashlings
