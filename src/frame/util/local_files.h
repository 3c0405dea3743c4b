#pragma once

// Whole files. "Sys" is the documents directory, "Tmp" the temporary one, and no suffix the resources.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display.h"
#include "engine/platform/files.h"

namespace dashlings {

/// The file is replaced whole or left as it was. False, and a line in the log, when it is left.
bool dataSaveSys(Files& files, std::string_view name, std::string_view text);
bool dataSaveTmp(Files& files, std::string_view name, std::string_view text);
bool dataSave(Files& files, std::string_view name, std::string_view text);

/// A file reported as missing has been created, empty.
FileContent dataLoadSys(Files& files, std::string_view name);
FileContent dataLoadTmp(Files& files, std::string_view name);
FileContent dataLoad(Files& files, std::string_view name);

/// Copies a file that does not read to "NAME.damaged", or "NAME.damaged2" and on when an earlier copy differs: that
/// one may be the better. True when the text is kept.
bool keepDamagedCopy(Files& files, std::string_view name, std::string_view text);

bool seekFile(Files& files, std::string_view name, Directory directory = Directory::Resource);

/// Comma-separated values, without quoting or trimming. Empty lines are dropped.
using CsvRows = std::vector<std::vector<std::string>>;

bool csvSave(Files& files, std::string_view name, const CsvRows& rows);
std::optional<CsvRows> csvLoad(Files& files, std::string_view name);
CsvRows csv_to_array(std::string_view text);

bool screenshot(Display& display, const DisplayObject& object, std::string_view name = "screenshot.jpg",
                Directory directory = Directory::Resource);

}  // namespace dashlings
