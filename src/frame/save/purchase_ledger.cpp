#include "frame/save/purchase_ledger.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "frame/util/local_files.h"

namespace dashlings {
namespace {

using nlohmann::json;

constexpr std::string_view kLedgerFile = "purchases.txt";

}  // namespace

void PurchaseLedger::load() {
    const FileContent file = files_.read(Directory::Documents, kLedgerFile);
    isReadable_ = file.status != FileContent::Status::Unreadable;
    if (file.status != FileContent::Status::Read) return;
    try {
        const json ledger = json::parse(file.text);
        credited_ = ledger.at("credited").get<std::set<std::string>>();
        owed_ = ledger.at("owed").get<Texts>();
    } catch (const json::exception&) {
        logWarning("{} is damaged", kLedgerFile);
    }
}

bool PurchaseLedger::enter(const std::string& transaction, const Texts& texts) {
    std::set<std::string> credited = credited_;
    credited.insert(transaction);
    return write(credited, texts);
}

std::optional<std::string> PurchaseLedger::owedTo(const std::string& file) const {
    const auto found = owed_.find(file);
    return found == owed_.end() ? std::nullopt : std::optional(found->second);
}

void PurchaseLedger::settle() {
    const auto copyOut = [this](const auto& entry) { return dataSaveSys(files_, entry.first, entry.second); };
    if (!owed_.empty() && std::ranges::all_of(owed_, copyOut)) write(credited_, {});
}

bool PurchaseLedger::write(const std::set<std::string>& credited, const Texts& owed) {
    const json ledger{{"credited", credited}, {"owed", owed}};
    if (!isReadable_) return false;
    if (!dataSaveSys(files_, kLedgerFile, ledger.dump(-1, ' ', false, json::error_handler_t::replace))) return false;
    credited_ = credited;
    owed_ = owed;
    return true;
}

}  // namespace dashlings
