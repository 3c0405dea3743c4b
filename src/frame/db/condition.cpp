/*
 * Collects the parts of an SQL condition and writes them out as one text. Calls only add entries;
 * separators and parentheses are decided in text(), which goes through the entries in the order
 * they were added. Plain terms are joined by AND, and groups are kept as copies of their entries,
 * so changing a group after it was added has no effect here. Whether the text can be sent is
 * tracked beside the entries and, once false, stays false.
 */
#include "frame/db/condition.h"

#include <fmt/core.h>

#include "engine/log.h"

namespace dashlings {
namespace {

constexpr std::string_view kAnd = " AND ";
constexpr std::string_view kOr = " OR ";

std::string_view signOf(Comparison comparison) {
    switch (comparison) {
        case Comparison::NotEqual: return "!=";
        case Comparison::Less: return "<";
        case Comparison::LessOrEqual: return "<=";
        case Comparison::Greater: return ">";
        case Comparison::GreaterOrEqual: return ">=";
        case Comparison::Equal: break;
    }
    return "=";
}

bool contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

void append(std::string& text, std::string_view separator, std::string_view part) {
    if (!text.empty()) text += separator;
    text += part;
}

void appendGroup(std::string& text, const std::string& group) {
    // Parentheses are left out only when the text already has an AND and the group has no OR.
    // After "`a`=1" alone, a group of b and c becomes "`a`=1 AND (`b`=2 AND `c`=3)". The search is
    // for capital letters, so an OR passed to freeFields must be written in capitals to be
    // noticed.
    const bool bare = contains(text, "AND") && !contains(group, "OR");
    append(text, kAnd, bare ? group : '(' + group + ')');
}

}  // namespace

Condition& Condition::compare(std::string_view field, Comparison comparison, std::int64_t value) {
    return freeFields(fmt::format("`{}`{}{}", field, signOf(comparison), value));
}

Condition& Condition::like(std::string_view field, std::string_view text) {
    if (text.find_first_of("&@") != std::string_view::npos) sendable_ = false;
    std::string pattern;
    for (const char character : text) {
        // The quote would end the literal, and % and _ are wildcards to LIKE: "it's 5%" becomes
        // "it\'s 5\%". The backslash is escaped too, or it would act on the character after it.
        if (contains(R"('\%_)", {&character, 1})) pattern += '\\';
        pattern += character;
    }
    return freeFields(fmt::format("`{}` LIKE '{}'", field, pattern));
}

Condition& Condition::oneOf(std::string_view field, std::span<const int> values) {
    // With no values the group is empty and addGroup drops it, so the condition is left unnarrowed
    // rather than matching no rows.
    Condition alternatives;
    for (const int value : values) alternatives.equals(field, value);
    return addGroup(Entry::Kind::Alternatives, alternatives);
}

Condition& Condition::freeFields(std::string sql) {
    entries_.push_back({Entry::Kind::Term, std::move(sql)});
    return *this;
}

Condition& Condition::cOR(const Condition& group) {
    return addGroup(Entry::Kind::AnyOf, group);
}

Condition& Condition::cAND(const Condition& group) {
    return addGroup(Entry::Kind::AllOf, group);
}

Condition& Condition::addGroup(Entry::Kind kind, const Condition& group) {
    sendable_ = sendable_ && group.sendable_;
    if (!group.entries_.empty()) entries_.push_back({kind, "", group.entries_});
    return *this;
}

std::string Condition::text() const {
    std::string text;
    for (const Entry& entry : entries_) {
        switch (entry.kind) {
            case Entry::Kind::Term: append(text, kAnd, entry.term); break;
            // No parentheses here: equals("x", 1) and then oneOf("id", {2, 3}) gives "`x`=1 OR
            // `id`=2 OR `id`=3".
            case Entry::Kind::Alternatives: append(text, kOr, groupText(entry.members, kOr)); break;
            case Entry::Kind::AnyOf: appendGroup(text, groupText(entry.members, kOr, Logged::Yes)); break;
            case Entry::Kind::AllOf: appendGroup(text, groupText(entry.members, kAnd, Logged::Yes)); break;
        }
    }
    return text;
}

/// The outermost group's separator serves every group within it.
std::string Condition::groupText(const std::vector<Entry>& members, std::string_view separator, Logged logged) {
    std::string text;
    for (const Entry& member : members) {
        if (member.kind == Entry::Kind::Term) {
            if (logged == Logged::Yes) logInfo("{}", member.term);
            append(text, separator, member.term);
        } else {
            // Example: with AND as separator, terms a=1 and b=2 and an inner group of c=3 and d=4
            // give "a=1 AND b=2 OR (c=3 AND d=4)", whichever kind the inner group is.
            append(text, kOr, '(' + groupText(member.members, separator, logged) + ')');
        }
    }
    return text;
}

}  // namespace dashlings
