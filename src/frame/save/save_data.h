#pragma once

#include <set>
#include <string_view>

#include "engine/platform/files.h"
#include "frame/save/purchase_ledger.h"
#include "frame/save/section_json.h"

namespace dashlings {

/// The sections and their files. Change a field, then save its section: nothing is saved by itself.
class SaveData : public Sections {
public:
    struct Start {
        bool lostBestTimes;  ///< The game has run before, but the section `time` had to be made anew.
    };

    explicit SaveData(Files& files) : files_(files), ledger_(files) {}

    /// Makes every section afresh from its file, and writes those that were missing, outdated or damaged.
    Start prepare();
    bool isPrepared() const { return prepared_; }

    void save(Section section);
    /// Takes every field of the file that reads and first-run values for the rest; without a file to read, nothing
    /// changes. A file that is damaged is copied to "NAME.txt.damaged".
    FileHealth load(Section section);

    bool isCredited(const std::string& transaction) const { return ledger_.contains(transaction); }
    /// Takes and saves the two sections that a purchase changes, and notes the transaction: all of that, or nothing.
    bool credit(const std::string& transaction, const DataSection& newData, const RecordSection& newRecord);

private:
    /// False while writing the section would destroy a file that could not be read, or not be copied.
    bool canSave(Section section) const { return !protected_.contains(section); }
    bool keepCopy(Section section, std::string_view text);

    Files& files_;
    PurchaseLedger ledger_;
    std::set<Section> protected_;
    bool prepared_ = false;
};

}  // namespace dashlings
