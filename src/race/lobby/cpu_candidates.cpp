/*
 * Fetches computer racers of about the player's rating and queues a random few, which take hands
 * out one by one. When the queue runs dry, take asks again through load, and mayAsk_ keeps those
 * requests from overlapping.
 */
#include "race/lobby/cpu_candidates.h"

#include "wire/columns.h"

namespace dashlings::race {
namespace {

constexpr int kRowsAsked = 30;
constexpr Millis kPauseBetweenRequests = 2s;

}  // namespace

CpuCandidates::CpuCandidates(Engine& engine, GameServer& db, int rating, Callback<> onFailure)
    : db_(db), random_(engine.platform().random()), rating_(rating), onFailure_(std::move(onFailure)), owner_(engine) {}

void CpuCandidates::load() {
    // take may call this again and again while the queue is empty; only the first call gets
    // through until the flag is set again.
    if (!std::exchange(mayAsk_, false)) return;
    Condition nearby;
    // Both limits are exclusive: a rating of 5000 finds those above 3000 and below 7000.
    nearby.equals(columns::kCpu, 1).greater(columns::kRate, rating_ - kRatingRange);
    nearby.compare(columns::kRate, Comparison::Less, rating_ + kRatingRange);
    // Those who have not raced for longest come first, so that all of them get their turn.
    db_.loadDB(Table::Players, LoadType::All, {.condition = nearby, .limit = kRowsAsked, .order = "modified ASC"},
               owner_.bind([this](const RowsReply& reply) { onReply(reply); }));
}

void CpuCandidates::onReply(const RowsReply& reply) {
    // Returning before the timer is set leaves mayAsk_ false for good.
    if (reply.status != RowsReply::Status::Rows) return onFailure_();
    owner_.after(kPauseBetweenRequests, [this] { mayAsk_ = true; });

    std::vector<RacerRecord> usable;
    for (const PlayerRow& row : reply.players()) {
        const auto record = cpuFromRow(row);
        if (record && record->rate < rating_ + kRatingRange) usable.push_back(*record);
    }
    // Draws without replacement, so one reply cannot queue the same row twice.
    for (int drawn = 0; drawn < kRoomSize - 1 && !usable.empty(); ++drawn) {
        const auto chosen = usable.begin() + random_.between(0, std::ssize(usable) - 1);
        cpuQueue_.push_back(std::move(*chosen));
        usable.erase(chosen);
    }
}

std::optional<RacerRecord> CpuCandidates::take(const Roster& roster) {
    std::erase_if(cpuQueue_, [&](const RacerRecord& record) { return roster.contains(record.id); });
    if (cpuQueue_.empty()) {
        load();
        return std::nullopt;
    }
    RacerRecord next = std::move(cpuQueue_.front());
    cpuQueue_.pop_front();
    return next;
}

}  // namespace dashlings::race
