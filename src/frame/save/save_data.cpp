#include "frame/save/save_data.h"

#include <tuple>

#include "engine/log.h"
#include "frame/db/reply.h"
#include "frame/save/last_good.h"
#include "frame/util/local_files.h"

namespace dashlings {
namespace {

constexpr std::string_view kMarkerFile = "savedata.txt";
constexpr std::string_view kMarkerText = "OK";

std::string fileOf(Section section) {
    return fmt::format("{}.txt", nameOf(section));
}

void copySection(const Sections& from, Section section, Sections& to) {
    switch (section) {
        case Section::Option: to.option = from.option; break;
        case Section::Data: to.data = from.data; break;
        case Section::News: to.news = from.news; break;
        case Section::Stage: to.stage = from.stage; break;
        case Section::Player: to.player = from.player; break;
        case Section::Record: to.record = from.record; break;
        case Section::Time: to.time = from.time; break;
        case Section::Cpu: to.cpu = from.cpu; break;
    }
}

}  // namespace

SaveData::Start SaveData::prepare() {
    const Sections firstRun;
    Sections::operator=(firstRun);
    failing_ = false;
    ledger_.load();
    ledger_.settle();
    const FileContent marker = dataLoadSys(files_, kMarkerFile);
    const bool markerMissing = marker.status == FileContent::Status::Missing;

    // A first run is one that finds nothing at all: a lost marker alone must not cost the player anything.
    bool hasRunBefore = !markerMissing;
    bool lacksTimes = false;
    lost_.clear();
    for (const Section section : kLoadedSections) {
        const FileHealth health = load(section);
        if (health >= FileHealth::Ruined) lost_.merge(fieldsOnServer(section));
        if (health != FileHealth::Missing) hasRunBefore = true;
        if (health == FileHealth::Sound || !canSave(section)) continue;
        if (section == Section::Time) lacksTimes = health >= FileHealth::Ruined && !mended_.contains(section);
        save(section);
    }
    // Reading it made it, empty: a first run that ended before it wrote the marker finishes it now.
    if (marker.text != kMarkerText) dataSaveSys(files_, kMarkerFile, kMarkerText);

    prepared_ = true;
    return {.lostBestTimes = hasRunBefore && lacksTimes, .lostFromServerRow = std::move(lost_)};
}

void SaveData::restoreFromServerRow(const PlayerRow& row, const std::set<std::string>& lost) {
    // What the row knows of, it may know of only since: take what the files lost, and only that.
    if (lost.contains(saveKey::kName) && !row.name.empty()) {
        player.name = row.name;
        save(Section::Player);
    }
    const std::tuple<const char*, int DataSection::*, int PlayerRow::*> fields[]{
        {saveKey::kMoney, &DataSection::money, &PlayerRow::point},
        {saveKey::kRate, &DataSection::rate, &PlayerRow::rate},
        {saveKey::kAllScore, &DataSection::allscore, &PlayerRow::allscore},
        {saveKey::kMonthScore, &DataSection::monthscore, &PlayerRow::monthscore},
        {saveKey::kDayScore, &DataSection::dayscore, &PlayerRow::dayscore},
        {saveKey::kMatchNumPL, &DataSection::matchNumPL, &PlayerRow::matchpl},
        {saveKey::kMatchNumCP, &DataSection::matchNumCP, &PlayerRow::matchcp},
    };
    bool restored = false;
    for (const auto& [key, field, column] : fields) {
        if (!lost.contains(key)) continue;
        data.*field = row.*column;
        restored = true;
    }
    if (restored) save(Section::Data);
}

bool SaveData::save(Section section) {
    return report(write(section));
}

bool SaveData::commit(std::initializer_list<Section> sections, const Sections& before) {
    for (const auto* section = sections.begin(); section != sections.end(); ++section) {
        if (write(*section)) continue;
        for (; section != sections.end(); ++section) copySection(before, *section, *this);
        return report(false);
    }
    return report(true);
}

bool SaveData::report(bool saved) {
    if (!saved && !std::exchange(failing_, true) && onFailure) onFailure();
    failing_ = !saved;
    return saved;
}

bool SaveData::write(Section section) {
    const auto text = encodeSection(*this, section);
    if (!text) return true;
    if (!canSave(section)) {
        logWarning("{} is not saved over, since it could not be read", fileOf(section));
        return false;
    }
    // Until what a purchase owes a file has been written, whatever else is written there would be undone.
    ledger_.settle();
    if (ledger_.owedTo(fileOf(section))) return false;

    constexpr std::string_view kRule = "------------------";
    logInfo("{}", kRule);
    logInfo(" save to <{}>", nameOf(section));
    logInfo("{}", kRule);
    return writeKeepingCopy(files_, fileOf(section), *text);
}

bool SaveData::credit(const std::string& transaction, const DataSection& newData, const RecordSection& newRecord) {
    const Sections credited{.data = newData, .record = newRecord};
    PurchaseLedger::Texts texts;
    for (const Section section : {Section::Data, Section::Record}) {
        if (!canSave(section)) return false;
        texts[fileOf(section)] = encodeSection(credited, section).value();
    }
    // The caller tells the player.
    failing_ = !ledger_.enter(transaction, texts);
    if (failing_) return false;
    data = newData;
    record = newRecord;
    ledger_.settle();
    return true;
}

FileHealth SaveData::load(Section section) {
    protected_.erase(section);
    mended_.erase(section);
    if (const auto owed = ledger_.owedTo(fileOf(section))) return decodeSection(*owed, section, *this, &lost_);

    const FileContent file = dataLoadSys(files_, fileOf(section));
    if (file.status == FileContent::Status::Missing) return FileHealth::Missing;
    const bool unreadable = file.status == FileContent::Status::Unreadable;
    if (unreadable) {
        logWarning("Cannot read {}", fileOf(section));
        protected_.insert(section);
    }

    FileHealth health = decodeSection(file.text, section, *this, &lost_);
    if (unreadable) health = FileHealth::Ruined;
    // Cut to nothing, which is how a write that died would leave it.
    if (file.text.empty() && !unreadable) health = FileHealth::Missing;
    if (health >= FileHealth::Damaged) takeFromLastGoodCopy(section, file.text);
    if (unreadable || file.text.empty()) return health;
    // A copy that could not follow the last write, or that an older version never made, catches up.
    if (health == FileHealth::Sound && readLastGoodCopy(files_, fileOf(section)) != file.text) {
        dataSaveSys(files_, lastGoodCopyOf(fileOf(section)), file.text);
    }
    if (health >= FileHealth::Damaged && !keepDamagedCopy(files_, fileOf(section), file.text)) {
        protected_.insert(section);
    }
    return health;
}

void SaveData::takeFromLastGoodCopy(Section section, std::string_view damaged) {
    const std::string copy = readLastGoodCopy(files_, fileOf(section));
    if (copy.empty()) return;
    // The copy's fields as the base, and over them what still reads of the file, which may be the newer.
    Sections mended;
    decodeSection(copy, section, mended);
    mendSection(damaged, section, mended);
    copySection(mended, section, *this);
    mended_.insert(section);
    logWarning("{} takes what it lost from {}", fileOf(section), lastGoodCopyOf(fileOf(section)));
}

}  // namespace dashlings
