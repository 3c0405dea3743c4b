/*
 * Translates requests and notices to MessagePack and back by way of JSON lists. A message is a
 * variant: its index leads the list and the members of the chosen struct follow, so the order of
 * alternatives and of members is the wire format, and changing either breaks the other end.
 * Decoding checks size and nesting before it builds anything, then demands the exact shape of the
 * struct and yields nothing on a mismatch.
 */
#include "realtime/protocol.h"

#include <algorithm>
#include <concepts>
#include <limits>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

namespace dashlings::realtime {
namespace {

using nlohmann::json;

/// The lists that a message wraps around a value add at most this to its depth.
constexpr int kEnvelopeDepth = 4;

// Const is stripped because pack hands members a const record and unpack a mutable one, and both
// must find the same branch.
template <class T, class... Candidates>
concept OneOf = (std::same_as<std::remove_const_t<T>, Candidates> || ...);

/// Every struct travels as the list of its members, in the order they are declared.
template <class T>
auto members(T& record) {
    // A structured binding must name exactly as many members as the struct has, so structs are
    // sorted by count here. One with two members needs no entry; a wrong count fails to compile,
    // except that a struct listed as empty would silently lose its fields.
    if constexpr (OneOf<T, LeaveRoom, RoomRefused>) {
        return std::tie();
    } else if constexpr (OneOf<T, LobbyEntered, Rejected, ActorJoined, ActorLeft>) {
        auto& [a] = record;
        return std::tie(a);
    } else if constexpr (OneOf<T, Actor, Room, RoomOptions, RoomJoined, RelayedEvent, RelayedRoomProperty,
                               RelayedRoomAccess>) {
        auto& [a, b, c] = record;
        return std::tie(a, b, c);
    } else {
        auto& [a, b] = record;
        // The tuple holds references, so unpack writes through it straight into the record.
        return std::tie(a, b);
    }
}

template <class T>
json pack(const T& from) {
    // The order of the branches matters: strings and Properties are ranges too, and must be caught
    // before the general list branch.
    if constexpr (OneOf<T, bool, int, std::string>) {
        return from;
    } else if constexpr (OneOf<T, Value>) {
        return from.json();
    } else if constexpr (OneOf<T, Properties>) {
        json map = json::object();
        for (const auto& [key, value] : from) map[key] = value.json();
        return map;
    } else if constexpr (std::ranges::range<T>) {
        json list = json::array();
        for (const auto& element : from) list.push_back(pack(element));
        return list;
    } else {
        // Made an array explicitly, so that a struct without members becomes [] and not null.
        json list = json::array();
        std::apply([&](const auto&... member) { (list.push_back(pack(member)), ...); }, members(from));
        return list;
    }
}

bool nestsWithin(const json& value, int depth) {
    // A plain value fits at depth 0, where even an empty list does not. At depth 1, [1] passes and
    // [[1]] fails.
    if (!value.is_structured()) return true;
    return depth > 0 &&
           std::all_of(value.begin(), value.end(), [&](const json& part) { return nestsWithin(part, depth - 1); });
}

/// False when `from` does not have the shape of a T. Takes the contents of `from`.
template <class T>
bool unpack(json& from, T& to) {
    if constexpr (OneOf<T, bool, std::string>) {
        // Comparing types first keeps get_to from throwing on a mismatch.
        if (from.type() != json(to).type()) return false;
        from.get_to(to);
        return true;
    } else if constexpr (OneOf<T, int>) {
        // The reader stores non-negative integers as unsigned, so -1 and 2.0 are refused, as is
        // anything above the largest int.
        if (!from.is_number_unsigned() || from.get<std::uint64_t>() > std::numeric_limits<int>::max()) return false;
        from.get_to(to);
        return true;
    } else if constexpr (OneOf<T, Value>) {
        to = Value(std::move(from));
        // DepthGuard limits the message as a whole; this holds each value to its own limit,
        // wherever it sits in the message.
        return nestsWithin(to.json(), kMaxValueDepth);
    } else if constexpr (OneOf<T, Properties>) {
        if (!from.is_object()) return false;
        // Entries are created as they are read, so after a failure `to` may be half filled and has
        // to be discarded, as unpackNumbered does.
        return std::ranges::all_of(from.get_ref<json::object_t&>(),
                                   [&](auto& entry) { return unpack(entry.second, to[entry.first]); });
    } else if constexpr (std::ranges::range<T>) {
        return from.is_array() &&
               std::all_of(from.begin(), from.end(), [&](json& element) { return unpack(element, to.emplace_back()); });
    } else {
        // With the sizes equal, the iterator below cannot run past the end, and both missing and
        // surplus fields are refused.
        if (!from.is_array() || from.size() != std::tuple_size_v<decltype(members(to))>) return false;
        auto next = from.begin();
        return std::apply([&](auto&... member) { return (unpack(*next++, member) && ...); }, members(to));
    }
}

/// A dry run of the MessagePack reader, which recurses: stops it before deep nesting can exhaust the stack.
class DepthGuard final : public nlohmann::json_sax<json> {
public:
    bool start_object(std::size_t) override { return descend(); }
    bool start_array(std::size_t) override { return descend(); }
    bool end_object() override { return ascend(); }
    bool end_array() override { return ascend(); }
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool key(string_t&) override { return true; }
    // Returning false ends the reading, so a message with binary data is refused as a whole.
    bool binary(binary_t&) override { return false; }
    bool parse_error(std::size_t, const std::string&, const json::exception&) override { return false; }

private:
    // Counts the new level before comparing: if kMaxValueDepth were 8, the twelfth level would
    // pass and the thirteenth would stop the reader.
    bool descend() { return ++depth_ <= kEnvelopeDepth + kMaxValueDepth; }
    bool ascend() { return --depth_ >= 0; }

    int depth_ = 0;
};

template <class Message>
Bytes encode(const Message& message) {
    json list = std::visit([](const auto& record) { return pack(record); }, message);
    // A struct {7, "x"} that is alternative 2 travels as [2, 7, "x"].
    list.insert(list.begin(), message.index());
    return json::to_msgpack(list);
}

template <class Message, std::size_t kIndex = 0>
std::optional<Message> unpackNumbered(std::size_t number, json& fields) {
    if constexpr (kIndex == std::variant_size_v<Message>) {
        return std::nullopt;
    } else {
        // Tries the alternatives one after another, since the type to fill must be known when
        // compiling; a number past the last ends in nullopt.
        if (number != kIndex) return unpackNumbered<Message, kIndex + 1>(number, fields);
        std::variant_alternative_t<kIndex, Message> record;
        if (!unpack(fields, record)) return std::nullopt;
        return Message(std::move(record));
    }
}

template <class Message>
std::optional<Message> decode(ByteView bytes, std::size_t maxBytes) {
    DepthGuard guard;
    // The size is tested first, so an oversized message is not read at all. The dry run also
    // refuses malformed or trailing bytes, over which from_msgpack would throw.
    if (bytes.size() > maxBytes || !json::sax_parse(bytes, &guard, json::input_format_t::msgpack)) return std::nullopt;
    json list = json::from_msgpack(bytes);
    int number = 0;
    if (!list.is_array() || list.empty() || !unpack(list.front(), number)) return std::nullopt;
    // With the number gone, what is left matches the struct's members one for one.
    list.erase(list.begin());
    return unpackNumbered<Message>(number, list);
}

}  // namespace

// Size limits are enforced in decoding; encoding does not check them.
Bytes encodeRequest(const Request& request) {
    return encode(request);
}

Bytes encodeNotice(const Notice& notice) {
    return encode(notice);
}

std::optional<Request> decodeRequest(ByteView message) {
    return decode<Request>(message, kMaxRequestBytes);
}

std::optional<Notice> decodeNotice(ByteView message) {
    return decode<Notice>(message, kMaxNoticeBytes);
}

std::size_t encodedSize(const Properties& properties) {
    // Measures the map without an envelope, which is also what it takes up inside a message.
    return json::to_msgpack(pack(properties)).size();
}

}  // namespace dashlings::realtime
