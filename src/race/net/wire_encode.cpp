#include <nlohmann/json.hpp>

#include "race/net/wire_fields.h"

namespace dashlings::race::wire {
namespace {

using nlohmann::json;
using Message = std::pair<Code, json>;
using fields::list;

}  // namespace

Message encode(const RaceEvent& event) {
    return std::visit(
        [](const auto& alternative) -> Message {
            using Layout = fields::Layout<std::decay_t<decltype(alternative)>>;
            return {Layout::kCodeOf, Layout::put(alternative)};
        },
        event);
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
