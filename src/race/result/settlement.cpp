#include "race/result/settlement.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "frame/entry_points.h"
#include "race/rules/item_tables.h"
#include "race/rules/rating_change.h"
#include "wire/columns.h"

namespace dashlings::race {
namespace {

int changed(int rating, int change) {
    return std::clamp(rating + change, -kMaxRating, kMaxRating);
}

Standings ranked(RaceOutcome& outcome) {
    Standings& standings = outcome.standings;
    if (!outcome.abort) {
        rankByTime(standings);
        return standings;
    }
    for (Standing& standing : standings) {
        if (standing.record.id == outcome.roomMaster) standing.finTime = kLeftTime;
    }
    rankAfterAbort(standings, outcome.roomMaster);
    return standings;
}

/// The player's own row could not be written. Like the rest of the result it is in one language only, and which one
/// depends on whether computer racers took part.
Alert ownRowUnwritten(bool withComputers) {
    if (withComputers) return {"error", "network error", {"ＯＫ"}};
    return {"エラー", "タイトルへ戻ります", {"ＯＫ"}};
}

}  // namespace

Settlement::Settlement(const Kit& kit, SaveData& save, GameServer& db, const Owner& lasting, ResultScreen& screen,
                       RaceOutcome outcome, Exits exits)
    : kit_(kit),
      save_(save),
      db_(db),
      lasting_(lasting),
      screen_(screen),
      standings_(ranked(outcome)),
      stage_(outcome.stage),
      abort_(outcome.abort),
      writesOthers_(abort_ ? isSuccessor(standings_) : own().record.id == outcome.roomMaster),
      dayBounds_(outcome.dayBounds.value_or(dayBoundsAt(kit.clock, kit.run.serverTime(kit.clock)))),
      exits_(std::move(exits)),
      owner_(kit.engine) {}

void Settlement::settle() {
    if (std::exchange(settled_, true)) return;
    before_ = save_;
    chargeStartItem();
    if (!abort_) keepBestTime(stage_);
    countRace();
    screen_.showStandings(standings_);
    if (own().rank == 1) grantWinnersPoint();
    pay();

    std::vector<PlayerId> cpuIds;
    for (const Standing& standing : standings_) {
        if (standing.record.cpuFlag) cpuIds.push_back(standing.record.id);
    }
    if (cpuIds.empty()) {
        settleAmongPlayers();
    } else {
        loadComputerRows(cpuIds);
    }
}

bool Settlement::keep(std::initializer_list<Section> sections, const Sections& before) {
    // The general notice would only say that the last change was lost: here the player is told what.
    std::function<void()> general = std::exchange(save_.onFailure, nullptr);
    const bool kept = save_.commit(sections, before);
    save_.onFailure = std::move(general);
    if (!kept && !std::exchange(toldUnkept_, true)) {
        kit_.ui.showAlert(couldNotSaveAlert(kit_.run, "このレースで得たものは保存されませんでした。",
                                            "What this race earned could not be kept."));
    }
    return kept;
}

void Settlement::chargeStartItem() {
    const Item item = std::exchange(save_.player.sitem, Item::None);
    if (!abort_) save_.data.money = plus(save_.data.money, -startItemCost(item));
}

void Settlement::keepBestTime(int stage) {
    // Best times are kept in whole milliseconds, here and on the server.
    const std::int64_t recTime = std::llround(own().finTime * 1000);
    Millis& best = save_.time[stage];
    if (best != 0ms && best <= Millis(recTime)) return;
    best = Millis(recTime);
    // The server keeps whatever it is sent, so a time that is not kept here would later be replaced by a worse one.
    if (!keep({Section::Time}, before_)) return;
    db_.saveDB(Table::RecordTime, byId(own().record.id), {{std::to_string(stage), recTime}});
}

void Settlement::countRace() {
    RecordSection& record = save_.record;
    record.battleNum.count = plus(record.battleNum.count, 1);
    if (own().rank == 1) record.firstNum.count = plus(record.firstNum.count, 1);
    keep({Section::Record}, before_);

    const auto computers = std::ranges::count_if(standings_, [](const Standing& each) { return each.record.cpuFlag; });
    if (computers == kRoomSize - 1) {
        save_.data.matchNumCP = plus(own().record.matchNumCP, 1);
    } else {
        save_.data.matchNumPL = plus(own().record.matchNumPL, 1);
    }
}

void Settlement::grantWinnersPoint() {
    // The point comes with the arrow that flies to the counter, but is the player's even if the screen has gone.
    // Unkept, it is taken back, so that the counter shows no point that the next start would not have.
    const auto grant = [&save = save_] {
        const Sections before = save;
        if (grantEntryPoint(save.data)) save.commit({Section::Data}, before);
    };
    const Callback<> screenIsUp = owner_.bind([] {});
    lasting_.after(ResultScreen::kArrowAppears, [&lasting = lasting_, grant, screenIsUp] {
        if (!screenIsUp) return grant();
        lasting.after(ResultScreen::kArrowHasArrived - ResultScreen::kArrowAppears, grant);
    });
}

void Settlement::pay() {
    DataSection& data = save_.data;
    const int gold = goldFor(own());
    data.money = plus(data.money, gold);
    for (int* score : {&data.allscore, &data.monthscore, &data.dayscore}) *score = plus(*score, scoreFor(own().rank));
    // Unkept, the race has paid nothing: the player's row is then written as the files hold it too.
    screen_.showMoney(keep({Section::Data}, before_) ? gold : 0);
}

void Settlement::settleAmongPlayers() {
    own().record.rate = changeOwnRating();
    writeOwnRow({});
    if (writesOthers_) writePenalties();
}

void Settlement::loadComputerRows(const std::vector<PlayerId>& cpuIds) {
    const LoadOptions options{.condition = Condition().oneOf(columns::kId, cpuIds),
                              .limit = static_cast<int>(cpuIds.size())};
    db_.loadDB(Table::Players, LoadType::All, options, owner_.bind([this](const RowsReply& reply) {
        const std::vector<PlayerRow> rows = reply.players();
        if (rows.empty()) return kit_.ui.showAlert(networkErrorAlert(), owner_.bind([this] { exits_.giveUp(); }));
        settleWithComputers(rows);
    }));
}

void Settlement::settleWithComputers(const std::vector<PlayerRow>& rows) {
    // Other rooms may have raced the same computer racers meanwhile, so their rows hold over their records.
    std::vector<std::pair<Standing*, const PlayerRow*>> loaded;
    for (Standing& standing : standings_) {
        const auto row = std::ranges::find(rows, standing.record.id, &PlayerRow::id);
        if (!standing.record.cpuFlag || row == rows.end()) continue;
        standing.record.rate = row->rate;
        loaded.emplace_back(&standing, &*row);
    }
    if (writesOthers_) {
        for (const auto& [cpu, row] : loaded) writeComputerRow(*cpu, *row);
        writePenalties();
    }
    changeOwnRating();
    writeOwnRow({{columns::kMatchCp, save_.data.matchNumCP}});
}

void Settlement::writeComputerRow(Standing& cpu, const PlayerRow& row) {
    int& rate = cpu.record.rate;
    rate = changed(rate, abort_ ? ratingChangeAfterAbort(standings_, cpu) : ratingChange(standings_, cpu));

    // The cap keeps computer racers, who race far more than anyone, from topping the daily ranking.
    const int divisor = kit_.run.cpuScoreNum;
    const int cap = cpu.record.dsm == 0 && divisor != 0 ? rate / divisor : cpu.record.dsm;
    const int dayScore = row.dayScoreWithin(dayBounds_);
    const int score = cappedScore(scoreFor(abort_ ? 1 : cpu.rank), dayScore, cap);
    db_.saveDB(Table::Players, byId(row.id),
               {{columns::kRate, rate},
                {columns::kAllScore, plus(row.allscore, score)},
                {columns::kMonthScore, plus(row.monthScoreWithin(dayBounds_), score)},
                {columns::kDayScore, plus(dayScore, score)},
                {columns::kMatchPl, plus(row.matchpl, 1)}});
}

void Settlement::writePenalties() {
    for (const Standing& leaver : standings_) {
        if (leaver.record.cpuFlag || !leaver.hasLeft()) continue;
        const int rate = changed(leaver.record.rate, leaverPenalty(standings_, leaver));
        db_.saveDB(Table::Players, byId(leaver.record.id), {{columns::kRate, rate}});
    }
}

int Settlement::changeOwnRating() {
    const int change = ratingChange(standings_, own());
    const Sections before = save_;
    int& rate = save_.data.rate;
    rate = changed(rate, change);
    screen_.showRatingChange(keep({Section::Data}, before) ? change : 0);
    screen_.showGoHome();
    return rate;
}

void Settlement::writeOwnRow(Values more) {
    const bool withComputers =
        std::ranges::any_of(standings_, [](const Standing& each) { return each.record.cpuFlag; });
    Alert onFailure = ownRowUnwritten(withComputers);
    const DataSection& data = save_.data;
    Values values{{columns::kRate, data.rate},
                  {columns::kAllScore, data.allscore},
                  {columns::kMonthScore, data.monthscore},
                  {columns::kDayScore, data.dayscore},
                  {columns::kPoint, data.money},
                  {columns::kMatchPl, data.matchNumPL}};
    values.insert(values.end(), more.begin(), more.end());
    db_.saveDB(Table::Players, byId(own().record.id), values,
               owner_.bind([this, onFailure = std::move(onFailure)](SaveReply reply) {
                   if (reply == SaveReply::Saved) return;
                   kit_.ui.showAlert(onFailure, owner_.bind([this] { exits_.toTitle(); }));
               }));
}

}  // namespace dashlings::race
