/*
 * Makes a uniquely named directory under the system's temporary directory, and removes it with all
 * that it holds.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace dashlings::test {

/// A new directory that goes when this does.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string name = std::filesystem::temp_directory_path() / "dashlings-XXXXXX";
        // mkdtemp writes the unique name over the X's in place, so `path_` can be set only
        // afterwards.
        if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
        path_ = name;
    }
    ~ScratchDirectory() { std::filesystem::remove_all(path_); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace dashlings::test
