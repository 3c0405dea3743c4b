/*
 * Keeps one JSON file of the transactions credited and the texts that other files are still to
 * get. Entering a purchase records both in a single write; settling copies the texts out and then
 * strikes them off. A run that ends in between leaves the debt in the file, for the next load and
 * settle to finish. Both change the lists in memory only once the ledger file is written.
 */
#include "frame/save/purchase_ledger.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "frame/save/last_good.h"
#include "frame/save/salvage.h"
#include "frame/util/local_files.h"

namespace dashlings {
namespace {

using nlohmann::json;

constexpr std::string_view kLedgerFile = "purchases.txt";

}  // namespace

void PurchaseLedger::load() {
    credited_.clear();
    owed_.clear();
    inDoubt_ = false;
    const FileContent file = files_.read(Directory::Documents, kLedgerFile);
    // A missing ledger counts as empty and may be written; an unreadable one may still hold
    // purchases, so it is left alone.
    isWritable_ = file.status != FileContent::Status::Unreadable;
    if (file.status != FileContent::Status::Read) return;

    const Salvage salvage = salvageJson(file.text);
    const json& ledger = salvage.value;
    // The salvaged value may be null, and value() throws on anything but an object. A missing list
    // comes back as null, which counts as damage below.
    const auto list = [&](const char* name) { return ledger.is_object() ? ledger.value(name, json()) : json(); };
    const json credited = list("credited");
    const json owed = list("owed");
    bool whole = salvage.whole && credited.is_array() && owed.is_object();
    for (const json& transaction : credited.is_array() ? credited : json::array()) {
        whole = whole && transaction.is_string();
        if (transaction.is_string()) credited_.insert(transaction.get<std::string>());
    }
    if (owed.is_object()) {
        for (const auto& [name, text] : owed.items()) {
            whole = whole && text.is_string();
            if (text.is_string()) owed_[name] = text.get<std::string>();
        }
    }
    if (whole) return;

    // What was lost may have listed a purchase that the store is yet to hear is finished.
    inDoubt_ = true;
    isWritable_ = keepDamagedCopy(files_, kLedgerFile, file.text);
}

bool PurchaseLedger::enter(const std::string& transaction, const Texts& texts) {
    std::set<std::string> credited = credited_;
    credited.insert(transaction);
    Texts owed = owed_;
    // A newer text replaces the older one owed to the same file; debts to other files stay.
    for (const auto& [file, text] : texts) owed[file] = text;
    return write(credited, owed);
}

std::optional<std::string> PurchaseLedger::owedTo(const std::string& file) const {
    const auto found = owed_.find(file);
    return found == owed_.end() ? std::nullopt : std::optional(found->second);
}

void PurchaseLedger::settle() {
    // The copy too: one that lags behind a credit would give the purchase back to the damage.
    const auto copyOut = [this](const auto& entry) {
        const auto& [file, text] = entry;
        return dataSaveSys(files_, file, text) && dataSaveSys(files_, lastGoodCopyOf(file), text);
    };
    // The debt is struck off only after every text is out. A failure on the way keeps all of it,
    // and the next call writes the same full texts again.
    if (!owed_.empty() && std::ranges::all_of(owed_, copyOut)) write(credited_, {});
}

bool PurchaseLedger::write(const std::set<std::string>& credited, const Texts& owed) {
    const json ledger{{"credited", credited}, {"owed", owed}};
    if (!isWritable_) return false;
    // By default dump throws on bytes that are no UTF-8; here they become U+FFFD.
    if (!dataSaveSys(files_, kLedgerFile, ledger.dump(-1, ' ', false, json::error_handler_t::replace))) return false;
    credited_ = credited;
    owed_ = owed;
    return true;
}

}  // namespace dashlings
