/*
 * Gives read access to JSON values held behind shared pointers, so that an unset value or a
 * missing property reads as null.
 */
#include "realtime/room.h"

#include <nlohmann/json.hpp>

namespace dashlings::realtime {
namespace {

const nlohmann::json& lookUp(const Properties& properties, const std::string& key) {
    const auto found = properties.find(key);
    // A missing key yields the static null inside `json()`, so the reference outlives the
    // temporary `Value`.
    return found == properties.end() ? Value().json() : found->second.json();
}

}  // namespace

Value::Value(nlohmann::json json) : json_(std::make_shared<const nlohmann::json>(std::move(json))) {}

const nlohmann::json& Value::json() const {
    static const nlohmann::json kNull;
    return json_ ? *json_ : kNull;
}

const nlohmann::json& Actor::property(const std::string& key) const {
    return lookUp(properties, key);
}

const nlohmann::json& Room::property(const std::string& key) const {
    return lookUp(properties, key);
}

}  // namespace dashlings::realtime
