/*
 * Turns the server's raw replies into rows, save results and times without throwing on malformed
 * JSON. A row keeps its fields as text, and numbers are parsed and checked for range only when
 * they are asked for. Strictness differs by level: readRows gives up a whole list for one
 * malformed element, while players() just leaves out a row that does not make a valid player.
 */
#include "frame/db/reply.h"

#include <nlohmann/json.hpp>

#include "frame/util/text.h"
#include "wire/columns.h"

namespace dashlings {
namespace {

using nlohmann::json;

/// Nothing for a row that holds anything but texts, numbers and nulls.
std::optional<Row> readRow(const json& object) {
    if (!object.is_object()) return std::nullopt;
    Row::Fields fields;
    for (const auto& [name, value] : object.items()) {
        // A null is left out, so it later reads as "", the same as a field that was never sent.
        if (value.is_null()) continue;
        if (!value.is_string() && !value.is_number()) return std::nullopt;
        // Numbers become text as well, so 12 and "12" read alike.
        fields[name] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return Row(std::move(fields));
}

}  // namespace

std::string Row::text(std::string_view field) const {
    const auto found = fields_.find(field);
    return found == fields_.end() ? "" : found->second;
}

std::optional<double> Row::number(std::string_view field) const {
    return toNumber(text(field));
}

std::optional<int> Row::integer(std::string_view field, int least, int most) const {
    return toInteger(text(field), least, most);
}

std::optional<EpochSeconds> Row::time(std::string_view field) const {
    return toInteger(text(field), 0, kMaxTime);
}

std::optional<PlayerRow> PlayerRow::from(const Row& row) {
    const auto id = row.integer(columns::kId, 1);
    const auto rate = row.rating(columns::kRate);
    // Id and rating are required; the fields below may be missing.
    if (!id || !rate) return std::nullopt;

    bool reads = true;
    const auto orZero = [&](std::string_view field, const auto& number) {
        // An empty field counts as 0, but one with unreadable content spoils the row: "" gives 0,
        // "120" gives 120, and "abc" makes from() return nothing.
        if (!number && !row.text(field).empty()) reads = false;
        return number.value_or(0);
    };
    const auto count = [&](std::string_view field) { return orZero(field, row.integer(field)); };
    const PlayerRow player{.id = *id,
                           .name = row.text(columns::kName),
                           .rate = *rate,
                           .point = count(columns::kPoint),
                           .buypoint = count(columns::kBuyPoint),
                           .allscore = count(columns::kAllScore),
                           .monthscore = count(columns::kMonthScore),
                           .dayscore = count(columns::kDayScore),
                           .matchpl = count(columns::kMatchPl),
                           .matchcp = count(columns::kMatchCp),
                           .data = row.text(columns::kData),
                           .modified = orZero(columns::kModified, row.time(columns::kModified))};
    // Tested only now, because the flag is set by the lambdas that run while `player` is being
    // filled in.
    return reads ? std::optional(player) : std::nullopt;
}

std::vector<PlayerRow> RowsReply::players() const {
    std::vector<PlayerRow> players;
    for (const Row& row : rows) {
        // The result can be shorter than `rows`, so positions in the two need not match.
        if (const auto player = PlayerRow::from(row)) players.push_back(*player);
    }
    return players;
}

std::optional<PlayerRow> RowsReply::player() const {
    // Gives nothing both for an empty reply and for a row that cannot be read; the reply's status
    // tells the two apart.
    return rows.empty() ? std::nullopt : PlayerRow::from(rows.front());
}

RowsReply readRows(const NetworkEvent& event, LoadType type) {
    if (event.isError) return {};
    // Checked before parsing, since this answer is plain text and would otherwise count as broken
    // JSON.
    if (event.response.starts_with("NoData")) return {RowsReply::Status::NoData};

    // With exceptions turned off, bad JSON gives a discarded value that is neither object nor
    // array, so both branches below treat it as a failure.
    const json parsed = json::parse(event.response, nullptr, false);
    if (type == LoadType::First) {
        const auto row = readRow(parsed);
        return row ? RowsReply{RowsReply::Status::Rows, {*row}} : RowsReply{};
    }
    if (!parsed.is_array()) return {};
    // "[]" counts as NoData, "[{"id":7}]" gives one row, and "[{"id":7},3]" fails as a whole, so a
    // list cut short is not mistaken for a full one.
    RowsReply reply{parsed.empty() ? RowsReply::Status::NoData : RowsReply::Status::Rows};
    for (const json& element : parsed) {
        const auto row = readRow(element);
        if (!row) return {};
        reply.rows.push_back(*row);
    }
    return reply;
}

SaveReply readSave(const NetworkEvent& event) {
    if (event.isError) return SaveReply::Failed;
    // Any answer that does not begin with MISS counts as saved, whatever its text.
    return event.response.starts_with("MISS") ? SaveReply::Miss : SaveReply::Saved;
}

std::optional<EpochSeconds> readClock(const NetworkEvent& event) {
    // Text that is not a whole number from 0 to kMaxTime gives nothing, just as a network error
    // does.
    return event.isError ? std::nullopt : toInteger(event.response, 0, kMaxTime);
}

}  // namespace dashlings
