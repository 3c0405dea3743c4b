#pragma once

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform/files.h"
#include "frame/save/purchase_ledger.h"
#include "frame/save/section_json.h"

namespace dashlings {

struct PlayerRow;

/// The sections and their files. Change a field, then save its section: nothing is saved by itself.
class SaveData : public Sections {
public:
    struct Start {
        bool lostBestTimes;  ///< The game has run before, but the section `time` had to be made anew.
        /// The keys of the fields that the player's own server row holds too, and that did not read.
        std::set<std::string> lostFromServerRow;
    };

    explicit SaveData(Files& files) : files_(files), ledger_(files) {}

    /// Makes every section afresh from its file, and writes those that were missing, outdated or damaged.
    Start prepare();
    bool isPrepared() const { return prepared_; }
    /// Takes from the player's own server row the fields that `lost` names, by the keys of `Start`, and saves them.
    void restoreFromServerRow(const PlayerRow& row, const std::set<std::string>& lost);

    /// Told when a save fails, once, until one works again.
    std::function<void()> onFailure;

    /// False when the section could not be written.
    bool save(Section section);
    /// Saves a change that must be kept or not be made at all: when a section cannot be written, it and those after it
    /// go back to what they held `before`. Put what the player gains before what the player pays.
    bool commit(std::initializer_list<Section> sections, const Sections& before);
    /// Takes every field of the file that reads, what it lost from the copy of its last good write, and first-run
    /// values for the rest; without a file to read, nothing changes. A file that is damaged is copied to
    /// "NAME.txt.damaged".
    FileHealth load(Section section);

    bool isCredited(const std::string& transaction) const { return ledger_.contains(transaction); }
    /// The list of credited purchases was damaged: any that an earlier run left unfinished may be on what was lost.
    bool creditsInDoubt() const { return ledger_.inDoubt(); }
    /// Lists the transaction as credited without crediting it.
    bool setAside(const std::string& transaction) { return ledger_.enter(transaction, {}); }
    /// Takes and saves the two sections that a purchase changes, and notes the transaction: all of that, or nothing.
    bool credit(const std::string& transaction, const DataSection& newData, const RecordSection& newRecord);

private:
    /// False while writing the section would destroy a file that could not be read, or not be copied.
    bool canSave(Section section) const { return !protected_.contains(section); }
    bool write(Section section);
    bool report(bool saved);
    void takeFromLastGoodCopy(Section section, std::string_view damaged);

    Files& files_;
    PurchaseLedger ledger_;
    std::set<Section> protected_;
    std::set<Section> mended_;    ///< Sections that took what their files lost from their last good copies.
    std::set<std::string> lost_;  ///< Keys of server-held fields that the last loads could not read.
    bool failing_ = false;
    bool prepared_ = false;
};

}  // namespace dashlings
