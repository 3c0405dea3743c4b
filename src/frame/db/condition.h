#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dashlings {

enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

/// Which rows a load asks for. Entries are joined by AND unless they say otherwise:
///
///     Condition().equals("connect", 2).greater("modified", since)
class Condition {
public:
    Condition& compare(std::string_view field, Comparison comparison, std::int64_t value);
    Condition& equals(std::string_view field, std::int64_t value) { return compare(field, Comparison::Equal, value); }
    Condition& greater(std::string_view field, std::int64_t value) {
        return compare(field, Comparison::Greater, value);
    }
    /// Matches exactly `text`, whatever it holds. For `name` and `info`.
    Condition& like(std::string_view field, std::string_view text);
    /// Joined by OR, also to what comes before.
    Condition& oneOf(std::string_view field, std::span<const int> values);
    /// SQL as it stands, so never from outside input.
    Condition& freeFields(std::string sql);

    /// The entries of `group` joined by OR, or by AND. Groups within it are joined by OR either way.
    Condition& cOR(const Condition& group);
    Condition& cAND(const Condition& group);

    std::string text() const;
    /// False when a text holds one of the request's separators, for which there is no escape.
    bool isSendable() const { return sendable_; }

private:
    struct Entry {
        enum class Kind { Term, Alternatives, AnyOf, AllOf };

        Kind kind;
        std::string term;
        std::vector<Entry> members;
    };

    Condition& addGroup(Entry::Kind kind, const Condition& group);
    /// The terms of a group of any or all of them are written to the log as they are taken.
    enum class Logged { No, Yes };
    static std::string groupText(const std::vector<Entry>& members, std::string_view separator,
                                 Logged logged = Logged::No);

    std::vector<Entry> entries_;
    bool sendable_ = true;
};

}  // namespace dashlings
