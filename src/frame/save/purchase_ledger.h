#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/platform/files.h"

namespace dashlings {

/// The purchases that have been credited, in a file of its own. A credit changes several section files, and the game
/// may die between any two writes. So their new texts go into the ledger, in the one write that enters the purchase,
/// and are copied out from there.
class PurchaseLedger {
public:
    /// By file name.
    using Texts = std::map<std::string, std::string>;

    explicit PurchaseLedger(Files& files) : files_(files) {}

    /// A damaged ledger is copied aside, and what still reads of it is taken.
    void load();
    bool contains(const std::string& transaction) const { return credited_.contains(transaction); }
    /// The ledger was damaged, so any transaction of an earlier run may have been credited.
    bool inDoubt() const { return inDoubt_; }
    /// False when nothing was written. `texts` may be empty.
    bool enter(const std::string& transaction, const Texts& texts);

    /// The text that a file is still to get. It counts in place of the file's own.
    std::optional<std::string> owedTo(const std::string& file) const;
    /// Writes what is owed. Until that has worked, whatever else is written to those files would be undone by it.
    void settle();

private:
    bool write(const std::set<std::string>& credited, const Texts& owed);

    Files& files_;
    /// False while writing would destroy a ledger that could neither be read nor copied.
    bool isWritable_ = true;
    bool inDoubt_ = false;
    std::set<std::string> credited_;
    Texts owed_;
};

}  // namespace dashlings
