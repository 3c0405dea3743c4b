#include "frame/save/salvage.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace dashlings {
namespace {

using nlohmann::json;

/// Save files are four deep at most; what goes deeper is damage.
constexpr int kMaxDepth = 16;
/// Places at which the members after some damage are looked for; each costs a read of the rest of the text.
constexpr int kMaxResyncs = 64;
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

bool isContinuation(unsigned char byte, unsigned char least = 0x80, unsigned char most = 0xBF) {
    return byte >= least && byte <= most;
}

/// The length of the well-formed UTF-8 sequence at `at`, or 0. Control characters may not stand in a JSON text.
std::size_t sequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t offset) {
        return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x20) return 0;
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

/// What one value of the text gave.
struct Piece {
    /// Containers keep what they held before any damage, and nothing after it.
    std::optional<json> value;
    /// The value ended where it seems to, so what follows it may be read. After damage that may have eaten a bracket,
    /// a quote or a comma, nothing says which level the text has reached.
    bool sure = false;
};

/// How the text goes on after a value that is whole.
enum class Next { More, End, Lost };

class Salvager {
public:
    explicit Salvager(std::string_view text) : text_(text) {}

    json top() {
        skipSpace();
        if (!atEnd() && peek() == '[') return array(0).value.value_or(nullptr);
        json object = json::object();
        bool sure = false;
        if (take('{')) {
            sure = members(object, 0);
        } else if (!atEnd() && peek() != '"') {
            // One bad byte before the first key can have been nothing but the opening brace.
            ++at_;
            skipSpace();
            sure = !atEnd() && peek() == '"' && members(object, 0);
        }
        if (!sure) resync(object);
        return object;
    }

private:
    Piece value(int depth) {
        skipSpace();
        if (atEnd()) return {};
        const char c = peek();
        if ((c == '{' || c == '[') && depth >= kMaxDepth) return {};
        if (c == '{') {
            ++at_;
            json object = json::object();
            const bool sure = members(object, depth);
            return {std::move(object), sure};
        }
        if (c == '[') return array(depth);
        if (c == '"') {
            // A bad byte in a list may have eaten the quote between two texts, and so moved the rest one place.
            const Text text = string();
            return {text.value, text.closed && text.intact};
        }
        if (inScalar(c)) return scalar();
        return {};
    }

    /// Up to and including the closing brace. True when the object ended where it should have.
    bool members(json& object, int depth) {
        skipSpace();
        if (take('}')) return true;
        while (true) {
            skipSpace();
            if (atEnd() || peek() != '"') return false;
            const Text key = string();
            skipSpace();
            if (!key.closed || !take(':')) return false;
            skipSpace();
            Piece member;
            bool damagedText = false;
            if (!atEnd() && peek() == '"') {
                // A text with bad bytes in it is kept marked: being keyed, it cannot land in another's place, and
                // what follows it says whether its closing quote was one of them.
                const Text text = string();
                member = {text.value, text.closed};
                damagedText = !text.intact;
            } else {
                member = value(depth + 1);
            }
            // A key with a bad byte names nothing that the game looks for, or the wrong thing.
            if (member.value && key.intact && key.value) object.emplace(key.value->get<std::string>(), *member.value);
            if (!member.sure) return false;

            const Next next = after('}', damagedText ? "" : "\"");
            if (next != Next::More) return next == Next::End;
        }
    }

    Piece array(int depth) {
        ++at_;
        json elements = json::array();
        skipSpace();
        if (take(']')) return {std::move(elements), true};
        while (true) {
            Piece element = value(depth + 1);
            if (element.value) elements.push_back(std::move(*element.value));
            if (!element.sure) return {std::move(elements), false};
            const Next next = after(']', "{[\"");
            if (next != Next::More) return {std::move(elements), next == Next::End};
        }
    }

    struct Text {
        std::optional<json> value;
        bool closed = false;  ///< It has a closing quote.
        bool intact = false;  ///< No byte of it had to be replaced.
    };

    Text string() {
        std::size_t end = at_ + 1;
        while (end < text_.size() && text_[end] != '"') end += text_[end] == '\\' ? 2 : 1;
        if (end >= text_.size()) {
            at_ = text_.size();
            return {};
        }
        std::string repaired;
        const bool intact = repairUtf8(text_.substr(at_, end + 1 - at_), repaired);
        json parsed = json::parse(repaired, nullptr, false);
        at_ = end + 1;
        if (!parsed.is_string()) return {.closed = true};
        return {std::move(parsed), true, intact};
    }

    /// "30" followed by a bad byte may be the start of 3000, so only a scalar with a proper end counts: what may follow
    /// a value, or one bad byte before the start of the next entry, which can have been nothing but the comma.
    Piece scalar() {
        const std::size_t start = at_;
        while (!atEnd() && inScalar(peek())) ++at_;
        if (atEnd()) return {};
        if (!endsValue(peek())) {
            const std::size_t next = text_.find_first_not_of(" \t\r\n", at_ + 1);
            if (next == std::string_view::npos ||
                std::string_view("\"{[").find(text_[next]) == std::string_view::npos) {
                return {};
            }
        }
        json parsed = json::parse(text_.substr(start, at_ - start), nullptr, false);
        if (parsed.is_discarded()) return {};
        return {std::move(parsed), true};
    }

    /// After an entry that is whole. Only one byte stood between it and the next entry that begins with one of
    /// `follows`, and that byte can have been nothing but the comma.
    Next after(char closer, std::string_view follows) {
        skipSpace();
        if (atEnd()) return Next::Lost;
        if (take(',')) return Next::More;
        if (take(closer)) return Next::End;
        if (follows.empty() || follows.find(peek()) != std::string_view::npos) return Next::Lost;
        ++at_;
        skipSpace();
        return !atEnd() && follows.find(peek()) != std::string_view::npos ? Next::More : Next::Lost;
    }

    /// Takes the members that follow the damage, when some place after it begins members that read to the end of
    /// the text and close one object there: that can only be the outermost one, whatever the damage ate.
    void resync(json& object) const {
        int tries = 0;
        for (std::size_t comma = text_.find(',', at_); comma != std::string_view::npos && tries < kMaxResyncs;
             comma = text_.find(',', comma + 1)) {
            const std::size_t key = text_.find_first_not_of(" \t\r\n", comma + 1);
            if (key == std::string_view::npos || text_[key] != '"') continue;
            ++tries;
            std::string rest = "{";
            rest += text_.substr(key);
            const json parsed = json::parse(rest, nullptr, false);
            if (!parsed.is_object()) continue;
            for (const auto& [name, member] : parsed.items()) object.emplace(name, member);
            return;
        }
    }

    bool take(char c) {
        if (atEnd() || peek() != c) return false;
        ++at_;
        return true;
    }

    void skipSpace() {
        while (!atEnd() && isSpace(peek())) ++at_;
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
