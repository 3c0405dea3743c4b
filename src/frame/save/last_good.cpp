#include "frame/save/last_good.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "frame/util/local_files.h"

namespace dashlings {

std::string lastGoodCopyOf(std::string_view file) {
    return fmt::format("{}.last", file);
}

bool writeKeepingCopy(Files& files, std::string_view file, std::string_view text) {
    if (!dataSaveSys(files, file, text)) return false;
    // The file holds it all the same; the copy catches up with the next write.
    if (!dataSaveSys(files, lastGoodCopyOf(file), text)) logWarning("No copy of {} is kept", file);
    return true;
}

std::string readLastGoodCopy(Files& files, std::string_view file) {
    // Read without making it: an empty copy would be taken for a file that was cut to nothing.
    FileContent copy = files.read(Directory::Documents, lastGoodCopyOf(file));
    return copy.status == FileContent::Status::Read ? std::move(copy.text) : std::string();
}

}  // namespace dashlings
