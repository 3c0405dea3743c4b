#include "frame/save/salvage.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace dashlings {
namespace {

using nlohmann::json;

/// Save files are four deep at most; what goes deeper is damage, and is skipped without recursion.
constexpr int kMaxDepth = 16;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isCloser(char c) {
    return c == '}' || c == ']';
}

bool isSpace(char c) {
    return std::string_view(" \t\r\n").find(c) != std::string_view::npos;
}

/// What numbers, true, false and null are made of.
bool inScalar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
}

/// What may follow a value that is whole.
bool endsValue(char c) {
    return isSpace(c) || c == ',' || c == ':' || isCloser(c);
}

/// Neither part of a value nor what may follow one.
bool isStray(char c) {
    return !inScalar(c) && !endsValue(c) && c != '{' && c != '[' && c != '"';
}

bool isContinuation(unsigned char byte, unsigned char least = 0x80, unsigned char most = 0xBF) {
    return byte >= least && byte <= most;
}

/// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t sequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t offset) {
        return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return isContinuation(byte(1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char least = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char most = lead == 0xED ? 0x9F : 0xBF;
        return isContinuation(byte(1), least, most) && isContinuation(byte(2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char least = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char most = lead == 0xF4 ? 0x8F : 0xBF;
        return isContinuation(byte(1), least, most) && isContinuation(byte(2)) && isContinuation(byte(3)) ? 4 : 0;
    }
    return 0;
}

/// False when something had to be replaced.
bool repairUtf8(std::string_view text, std::string& repaired) {
    bool intact = true;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceAt(text, at);
        intact = intact && length > 0;
        repaired += length > 0 ? text.substr(at, length) : kReplacement;
        at += std::max<std::size_t>(length, 1);
    }
    return intact;
}

class Salvager {
public:
    explicit Salvager(std::string_view text) : text_(text) {}

    json top() {
        skipSpace();
        if (!atEnd() && (peek() == '{' || peek() == '[')) return value(0).value_or(nullptr);
        // The opening brace itself has gone bad: what follows may still be members.
        json object = json::object();
        readMembers(object, 0);
        return object;
    }

private:
    std::optional<json> value(int depth) {
        skipSpace();
        if (atEnd()) return std::nullopt;
        const char c = peek();
        if ((c == '{' || c == '[') && depth >= kMaxDepth) {
            skipDamage();
            return std::nullopt;
        }
        if (c == '{') {
            ++at_;
            json object = json::object();
            readMembers(object, depth);
            return object;
        }
        if (c == '[') return array(depth);
        if (c == '"') return string();
        if (inScalar(c)) return scalar();
        return std::nullopt;
    }

    /// Up to and including the closing brace.
    void readMembers(json& object, int depth) {
        if (closesAtOnce()) return;
        while (true) {
            skipSpace();
            bool intact = true;
            const std::optional<json> key = !atEnd() && peek() == '"' ? string(&intact) : std::nullopt;
            skipSpace();
            const std::optional<json> member = key && take(':') ? value(depth + 1) : std::nullopt;
            // A key with a bad byte names nothing that the game looks for, or the wrong thing.
            if (member && intact) object[key->get<std::string>()] = *member;

            Next next = after("\"");
            if (next == Next::Lost) {
                skipDamage();
                next = atEnd() || text_[at_++] != ',' ? Next::End : Next::More;
            }
            if (next == Next::End) return;
        }
    }

    /// After damage the places of the elements that follow are unknown, so they are left out. Only a bad byte between
    /// a list or a text and the next element can have been nothing but the comma.
    json array(int depth) {
        ++at_;
        json elements = json::array();
        if (closesAtOnce()) return elements;
        while (true) {
            const std::optional<json> element = value(depth + 1);
            if (!element) break;
            elements.push_back(*element);
            const Next next = after("{[\"");
            if (next == Next::End) return elements;
            if (next == Next::Lost) break;
        }
        skipPast();
        return elements;
    }

    /// The whole string, or nothing when it is cut off or holds what a string may not.
    std::optional<json> string(bool* intact = nullptr) {
        std::size_t end = at_ + 1;
        while (end < text_.size() && text_[end] != '"') end += text_[end] == '\\' ? 2 : 1;
        if (end >= text_.size()) {
            at_ = text_.size();
            return std::nullopt;
        }
        std::string repaired;
        const bool wasIntact = repairUtf8(text_.substr(at_, end + 1 - at_), repaired);
        if (intact) *intact = wasIntact;
        json parsed = json::parse(repaired, nullptr, false);
        at_ = end + 1;
        if (!parsed.is_string()) return std::nullopt;
        return parsed;
    }

    /// "30" followed by a bad byte may be the start of 3000, so only a scalar with a proper end counts.
    std::optional<json> scalar() {
        const std::size_t start = at_;
        while (!atEnd() && inScalar(peek())) ++at_;
        if (atEnd() || !endsValue(peek())) return std::nullopt;
        json parsed = json::parse(text_.substr(start, at_ - start), nullptr, false);
        if (parsed.is_discarded()) return std::nullopt;
        return parsed;
    }

    bool closesAtOnce() {
        skipSpace();
        if (atEnd() || !isCloser(peek())) return false;
        ++at_;
        return true;
    }

    enum class Next { More, End, Lost };

    /// After an entry. Stray bytes where the comma should be are taken for it when one of `follows` comes next; a
    /// text or a container ends where it ends, so they can have been nothing else.
    Next after(std::string_view follows) {
        skipSpace();
        if (atEnd()) return Next::End;
        if (isCloser(peek()) || peek() == ',') return text_[at_++] == ',' ? Next::More : Next::End;
        const std::size_t start = at_;
        while (!atEnd() && isStray(peek())) ++at_;
        const bool comma = at_ > start && !atEnd() && follows.find(peek()) != std::string_view::npos;
        return comma ? Next::More : Next::Lost;
    }

    /// Over whatever is left of a container, and its closing bracket.
    void skipPast() {
        do {
            skipDamage();
        } while (!atEnd() && text_[at_++] == ',');
    }

    /// To the next comma or closing bracket of this level, over strings and whole containers.
    void skipDamage() {
        for (int level = 0; !atEnd(); ++at_) {
            const char c = peek();
            if (c == '"') {
                for (++at_; !atEnd() && peek() != '"'; ++at_) at_ += peek() == '\\' ? 1 : 0;
                if (atEnd()) return;
            } else if (c == '{' || c == '[') {
                ++level;
            } else if (isCloser(c) || c == ',') {
                if (level == 0) return;
                if (c != ',') --level;
            }
        }
    }

    bool take(char c) {
        if (atEnd() || peek() != c) return false;
        ++at_;
        return true;
    }

    void skipSpace() {
        while (!atEnd() && std::string_view(" \t\r\n").find(peek()) != std::string_view::npos) ++at_;
    }

    bool atEnd() const { return at_ >= text_.size(); }
    char peek() const { return text_[at_]; }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

Salvage salvageJson(std::string_view text) {
    json parsed = json::parse(text, nullptr, false);
    if (!parsed.is_discarded()) return {std::move(parsed), true};
    return {Salvager(text).top(), false};
}

}  // namespace dashlings
