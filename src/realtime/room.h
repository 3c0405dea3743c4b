#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace dashlings::realtime {

/// A JSON value that never changes, and so is cheap to copy.
class Value {
public:
    Value() = default;
    explicit Value(nlohmann::json json);

    /// JSON null for a value that was never set.
    const nlohmann::json& json() const;

private:
    std::shared_ptr<const nlohmann::json> json_;
};

using Properties = std::map<std::string, Value>;

/// A member of a room.
struct Actor {
    int number = 0;  ///< Given by the room, from 1, in the order of joining.
    std::string name;
    Properties properties;

    /// JSON null when there is no such property. The reference lasts until the property is written again.
    const nlohmann::json& property(const std::string& key) const;
};

struct RoomOptions {
    bool visible = true;  ///< Shown in the room list.
    bool open = true;     ///< Can be joined.
    int maxActors = 4;
};

struct Room {
    std::string name;
    RoomOptions options;
    Properties properties;

    /// JSON null when there is no such property. The reference lasts until the property is written again.
    const nlohmann::json& property(const std::string& key) const;
};

}  // namespace dashlings::realtime
