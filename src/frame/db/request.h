#pragma once

// The texts that the game server is sent.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/db/condition.h"

namespace dashlings {

enum class Table { Players, Flags, RecordTime, Masters, Items, Logs };

enum class LoadType { First, All };

struct LoadOptions {
    Condition condition;
    int limit = 1;
    int offset = 0;
    std::string order = "id ASC";
};

/// The conditions and the order are SQL as it stands, so never from outside input.
struct RankingOptions {
    std::string getCondition = "id>0";   ///< The rows to return.
    std::string rankCondition = "id>0";  ///< The rows among which they are ranked.
    std::vector<std::string> getFields;
    std::string key = "score";
    int limit = 1;
    int offset = 0;
    std::string order = "id ASC";
};

struct KeyField {
    std::string name;
    std::optional<int> value;
};

/// Names the row of a save.
using Keys = std::vector<KeyField>;

inline Keys byId(int id) {
    return {{"id", id}};
}

inline Keys newRow() {
    return {{"id", std::nullopt}};
}

struct ValueField {
    ValueField(std::string name, std::string text) : name(std::move(name)), text(std::move(text)) {}
    ValueField(std::string name, std::integral auto number) : ValueField(std::move(name), std::to_string(number)) {}
    ValueField(std::string name, double number);

    std::string name;
    std::string text;
};

/// What a save writes: {{"rate", 1200}, {"name", name}}.
using Values = std::vector<ValueField>;

/// Whether the server stamps the row's `modified`.
enum class AutoTime { Stamp, Keep, Unsaid };

/// These two give nothing when a text holds a separator, and so could change the request.
std::optional<std::string> loadRequest(Table table, LoadType type, const LoadOptions& options);
std::optional<std::string> saveRequest(Table table, const Keys& keys, const Values& values, AutoTime autoTime);

std::string keyText(const Keys& keys);
std::string countRequest(Table table);
std::string rankingRequest(Table table, const RankingOptions& options);

/// Percent-encodes a whole request, separators and all.
std::string escape(std::string_view text);

}  // namespace dashlings
