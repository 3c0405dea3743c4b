/*
 * Registers a name through a chain of requests, each made in the reply to the one before: send
 * saves the player's row, findId reads back its id, and createRows adds the rows kept under that
 * id. A failed reply ends the chain.
 */
#include "menus/top/registration.h"

#include "wire/columns.h"

namespace dashlings::menus {

void Registration::send(const std::string& name) {
    const auto onReply = [this, name](SaveReply reply) {
        switch (reply) {
            case SaveReply::Failed: return outcomes_.failed();
            case SaveReply::Miss: return outcomes_.taken();
            case SaveReply::Saved: return findId(name);
        }
    };
    // The name is passed as the condition of the save, and a Miss is reported as a name already
    // taken.
    db_.saveDB(Table::Players, newRow(), {{columns::kName, name}}, owner_.bind(onReply));
}

void Registration::findId(const std::string& name) {
    const auto onReply = [this, name](const RowsReply& reply) {
        const auto player = reply.player();
        if (!player) return outcomes_.failed();
        createRows(player->id, name);
    };
    db_.loadDB(Table::Players, LoadType::First, {.condition = Condition().like(columns::kName, name)},
               owner_.bind(onReply));
}

void Registration::createRows(PlayerId id, const std::string& name) {
    const auto onReply = [this, id, name](SaveReply reply) {
        // Unlike in send, a Miss counts as a failure here.
        if (reply != SaveReply::Saved) return outcomes_.failed();
        // Sent without a callback, so registered does not wait for its reply.
        db_.saveDB(Table::RecordTime, byId(id), {{columns::kCreated, run_.serverTime(clock_)}});
        outcomes_.registered(id, name);
    };
    db_.saveDB(Table::Flags, byId(id), {{columns::kConnect, std::string()}}, owner_.bind(onReply), AutoTime::Keep);
}

}  // namespace dashlings::menus
