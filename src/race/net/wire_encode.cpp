#include <nlohmann/json.hpp>

#include "race/net/wire.h"

namespace dashlings::race::wire {
namespace {

using nlohmann::json;
using Message = std::pair<Code, json>;

json list(const auto&... elements) {
    return json::array({json(elements)...});
}

json point(Vec2 value) {
    return list(value.x, value.y);
}

json orNull(const std::optional<int>& value) {
    return value ? json(*value) : json();
}

json logEntry(const LogEntry& entry) {
    json icon = static_cast<int>(entry.icon);
    if (entry.icon == ItemIcon::EggTrap) icon = letterOf(CharaKind::Egg);
    if (entry.icon == ItemIcon::PantsuTrap) icon = letterOf(CharaKind::Pantsu);
    return list(entry.raceTime.count(), entry.attacker, entry.victim, icon);
}

Message message(const event::Refresh& e) {
    return {Code::Refresh, list(e.racer.id, e.raceTime.count(), point(e.racer.position), point(e.racer.velocity))};
}

Message message(const event::Jump& e) {
    return {Code::Jump, list(e.racer.id, orNull(e.frame), point(e.racer.position), point(e.racer.velocity))};
}

Message message(const event::Attack& e) {
    return {Code::Attack, list(e.id)};
}

Message message(const event::Finish& e) {
    return {Code::Finish, list(e.id, e.finTime, e.kime)};
}

Message message(const event::BlockHit& e) {
    return {Code::BlockHit, list(e.obstacle, e.damage)};
}

Message message(const event::UseItem& e) {
    return {Code::UseItem, list(e.id, static_cast<int>(e.item), orNull(e.target), point(e.position))};
}

Message message(const event::TrapHit& e) {
    return {Code::TrapHit, list(e.victim, logEntry(e.entry))};
}

Message message(const event::HitItem& e) {
    return {Code::HitItem, logEntry(e.entry)};
}

Message message(const event::CPURefresh& e) {
    json racers = json::array();
    for (const Whereabouts& racer : e.racers) {
        racers.push_back(list(racer.id, point(racer.position), point(racer.velocity)));
    }
    return {Code::CPURefresh, racers};
}

Message message(const event::Timing& e) {
    json content = list(e.id, static_cast<int>(e.phase));
    if (e.phase == event::Timing::Phase::Go) {
        json& table = content.emplace_back(json::object());
        for (const auto& [id, latency] : e.latencies) table[std::to_string(id)] = latency.count();
    }
    return {Code::Timing, content};
}

Message message(const event::MatchActorChange& e) {
    json roster = json::object();
    for (const auto& [id, record] : e.roster) roster[std::to_string(id)] = encode(record);
    return {Code::MatchActorChange, list(e.roomMaster, roster)};
}

Message message(const event::MatchFail& e) {
    return {Code::MatchFail, list(e.refused)};
}

Message message(const event::RateRef& e) {
    return {Code::RateRef, list(e.id, e.rate)};
}

}  // namespace

Message encode(const RaceEvent& event) {
    return std::visit([](const auto& alternative) { return message(alternative); }, event);
}

json encode(const RacerRecord& record) {
    const Equipment& equ = record.look.equ;
    json fields{{"id", record.id},
                {"name", record.name},
                {"type", nameOf(record.look.type)},
                {"type2", letterOf(record.look.kind())},
                {"equ", list(equ.clothes, equ.shoes, equ.other)},
                {"lv", record.lv},
                {"rate", record.rate},
                {"maxSpeed", record.stats.maxSpeed},
                {"addSpeed", record.stats.addSpeed},
                {"jumpForce", record.stats.jumpForce},
                {"attack", record.stats.attack}};
    if (record.cpuFlag) {
        fields.update({{"cpuFlag", true}, {"dsm", record.dsm}});
    } else {
        fields.update({{"matchNumPL", record.matchNumPL}, {"matchNumCP", record.matchNumCP}});
    }
    return fields;
}

json encode(const Places& places) {
    json entries = json::array();
    for (const auto& id : places) entries.push_back(id ? json(*id) : json("none"));
    return entries;
}

}  // namespace dashlings::race::wire
