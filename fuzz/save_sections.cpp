// The reader of the section files, on any text. The input is the section's number, one byte, and the file's text.
//
// Whatever it makes of a file, the game writes again to a file that reads as sound and to the same values, losing
// nothing it had read; and the only fields it says were lost are those the player's server row holds too.

#include <cstdint>
#include <set>
#include <string>

#include "check.h"
#include "frame/save/section_json.h"

namespace {

using namespace dashlings;
using namespace dashlings::fuzz;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return -1;
    const Section section = kLoadedSections[data[0] % kLoadedSections.size()];
    const std::string_view text = textOf(data + 1, size - 1);

    Sections read;
    std::set<std::string> lost;
    decodeSection(text, section, read, &lost);
    const std::set<std::string> held = fieldsOnServer(section);
    for (const std::string& key : lost) expect(held.contains(key), "only fields the server holds are noted as lost");

    const std::string written = encodeSection(read, section).value();
    Sections again;
    std::set<std::string> lostAgain;
    const FileHealth healthAgain = decodeSection(written, section, again, &lostAgain);
    expect(healthAgain == FileHealth::Sound, "what the game writes reads as sound", [&] { return written; });
    for (const std::string& key : lostAgain) {
        expect(lost.contains(key), "what the game writes loses nothing that it read", [&] { return written; });
    }
    expect(encodeSection(again, section) == written, "what the game writes reads back the same",
           [&] { return written; });
    return 0;
}
