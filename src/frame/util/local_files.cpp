/*
 * Reads and writes whole text files in one of three directories. The CSV functions build on the
 * pair for the resource directory, and damaged files are copied to the documents directory under
 * numbered names.
 */
#include "frame/util/local_files.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "frame/util/text.h"

namespace dashlings {
namespace {

FileContent readOrCreate(Files& files, Directory directory, std::string_view name) {
    FileContent content = files.read(directory, name);
    if (content.status == FileContent::Status::Missing) files.write(directory, name, "");
    // Returns what was read before the file was created, so the first load still reports it
    // missing.
    return content;
}

}  // namespace

bool dataSaveSys(Files& files, std::string_view name, std::string_view text) {
    return files.write(Directory::Documents, name, text);
}

bool dataSaveTmp(Files& files, std::string_view name, std::string_view text) {
    return files.write(Directory::Temporary, name, text);
}

bool dataSave(Files& files, std::string_view name, std::string_view text) {
    return files.write(Directory::Resource, name, text);
}

FileContent dataLoadSys(Files& files, std::string_view name) {
    return readOrCreate(files, Directory::Documents, name);
}

FileContent dataLoadTmp(Files& files, std::string_view name) {
    return readOrCreate(files, Directory::Temporary, name);
}

FileContent dataLoad(Files& files, std::string_view name) {
    return readOrCreate(files, Directory::Resource, name);
}

bool keepDamagedCopy(Files& files, std::string_view name, std::string_view text) {
    constexpr int kMaxCopies = 100;
    for (int number = 1; number <= kMaxCopies; ++number) {
        // For "purchases.txt" the names run "purchases.txt.damaged", "purchases.txt.damaged2" and
        // so on up to 100.
        const std::string copy = fmt::format("{}.damaged{}", name, number == 1 ? "" : std::to_string(number));
        const FileContent earlier = files.read(Directory::Documents, copy);
        // The same damage met again on a later run adds no further copy.
        if (earlier.text == text) return true;
        // A copy that differs or cannot be read is left alone, and the next number is tried.
        if (earlier.status != FileContent::Status::Missing) continue;
        logWarning("{} is damaged; a copy is kept as {}", name, copy);
        return dataSaveSys(files, copy, text);
    }
    // All the names are taken by other copies, so nothing was written.
    return false;
}

bool seekFile(Files& files, std::string_view name, Directory directory) {
    // Reads the file to find out, but unlike the loaders does not create it. One that exists and
    // cannot be read counts as not found.
    return files.read(directory, name).status == FileContent::Status::Read;
}

// Rows of 1 and 2, then 3, become "1,2", a line break and "3", with no break at the end. A comma
// inside a field would come back as two fields.
bool csvSave(Files& files, std::string_view name, const CsvRows& rows) {
    std::vector<std::string> lines;
    for (const auto& row : rows) lines.push_back(fmt::to_string(fmt::join(row, ",")));
    return dataSave(files, name, fmt::to_string(fmt::join(lines, "\n")));
}

std::optional<CsvRows> csvLoad(Files& files, std::string_view name) {
    const FileContent content = dataLoad(files, name);
    // Tells a file that was not read from one without rows, which gives an empty list. A missing
    // file has been created by now.
    if (content.status != FileContent::Status::Read) return std::nullopt;
    return csv_to_array(content.text);
}

CsvRows csv_to_array(std::string_view text) {
    CsvRows rows;
    for (const std::string& line : explode("\n", text)) {
        if (!line.empty()) rows.push_back(explode(",", line));
    }
    return rows;
}

bool screenshot(Display& display, const DisplayObject& object, std::string_view name, Directory directory) {
    return display.save(object, directory, name);
}

}  // namespace dashlings
