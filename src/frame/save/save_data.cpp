#include "frame/save/save_data.h"

#include "engine/log.h"
#include "frame/util/local_files.h"

namespace dashlings {
namespace {

constexpr std::string_view kMarkerFile = "savedata.txt";

std::string fileOf(Section section) {
    return fmt::format("{}.txt", nameOf(section));
}

}  // namespace

SaveData::Start SaveData::prepare() {
    const Sections firstRun;
    Sections::operator=(firstRun);
    ledger_.load();
    ledger_.settle();
    const bool markerMissing = dataLoadSys(files_, kMarkerFile).status == FileContent::Status::Missing;

    // A first run is one that finds nothing at all: a lost marker alone must not cost the player anything.
    bool hasRunBefore = !markerMissing;
    bool lacksTimes = false;
    for (const Section section : kLoadedSections) {
        const FileHealth health = load(section);
        if (health != FileHealth::Missing) hasRunBefore = true;
        if (health == FileHealth::Sound || !canSave(section)) continue;
        if (section == Section::Time) lacksTimes = health >= FileHealth::Ruined;
        save(section);
    }
    if (markerMissing) dataSaveSys(files_, kMarkerFile, "OK");

    prepared_ = true;
    return {.lostBestTimes = hasRunBefore && lacksTimes};
}

void SaveData::save(Section section) {
    const auto text = encodeSection(*this, section);
    if (!text) return;
    if (!canSave(section)) return logWarning("{} is not saved over, since it could not be read", fileOf(section));
    ledger_.settle();
    if (ledger_.owedTo(fileOf(section))) return;

    constexpr std::string_view kRule = "------------------";
    logLine(LogLevel::Debug, kRule);
    logDebug(" save to <{}>", nameOf(section));
    logLine(LogLevel::Debug, kRule);
    dataSaveSys(files_, fileOf(section), *text);
}

bool SaveData::credit(const std::string& transaction, const DataSection& newData, const RecordSection& newRecord) {
    const Sections credited{.data = newData, .record = newRecord};
    PurchaseLedger::Texts texts;
    for (const Section section : {Section::Data, Section::Record}) {
        if (!canSave(section)) return false;
        texts[fileOf(section)] = encodeSection(credited, section).value();
    }
    if (!ledger_.enter(transaction, texts)) return false;
    data = newData;
    record = newRecord;
    ledger_.settle();
    return true;
}

FileHealth SaveData::load(Section section) {
    protected_.erase(section);
    if (const auto owed = ledger_.owedTo(fileOf(section))) return decodeSection(*owed, section, *this);

    const FileContent file = dataLoadSys(files_, fileOf(section));
    if (file.status == FileContent::Status::Missing) return FileHealth::Missing;
    if (file.status == FileContent::Status::Unreadable) {
        logWarning("Cannot read {}", fileOf(section));
        protected_.insert(section);
        return FileHealth::Ruined;
    }

    const FileHealth health = decodeSection(file.text, section, *this);
    if (file.text.empty()) return FileHealth::Missing;
    if (health >= FileHealth::Damaged && !keepCopy(section, file.text)) protected_.insert(section);
    return health;
}

/// An earlier copy may be the better one, so it stays, and later ones are numbered.
bool SaveData::keepCopy(Section section, std::string_view text) {
    constexpr int kMaxCopies = 100;
    for (int number = 1; number <= kMaxCopies; ++number) {
        const std::string name = fileOf(section) + ".damaged" + (number == 1 ? "" : std::to_string(number));
        const FileContent earlier = files_.read(Directory::Documents, name);
        if (earlier.text == text) return true;
        if (earlier.status != FileContent::Status::Missing) continue;
        logWarning("{} is damaged; a copy is kept as {}", fileOf(section), name);
        return dataSaveSys(files_, name, text);
    }
    return false;
}

}  // namespace dashlings
