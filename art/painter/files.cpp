/*
 * Reads and writes whole files as raw bytes, turning stream failures into exceptions.
 */
#include "painter/files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dashlings::art {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void replaceFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    // Lies beside the target, so the rename stays within one folder.
    const std::string draft = file.string() + ".part";
    std::ofstream out(draft, std::ios::binary);
    out << bytes;
    // Closing flushes, so a late write error shows in the check below, before the old file is
    // replaced.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + draft);
    std::filesystem::rename(draft, file);
}

}  // namespace dashlings::art
