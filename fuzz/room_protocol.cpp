// The messages between the room client and the room service, as either side gets them, and the knock before a call
// and its answer. The input is one message, or one datagram.
//
// A message that reads is written again to what reads back and is written the same, and its values nest no deeper
// than the limit. A knock or an answer that reads is the one its nonce and token make.

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "check.h"
#include "realtime/enet_host.h"
#include "realtime/protocol.h"

namespace {

using namespace dashlings;
using namespace dashlings::fuzz;
using nlohmann::json;

int depthOf(const json& value) {
    int deepest = 0;
    if (value.is_structured()) {
        for (const json& part : value) deepest = std::max(deepest, depthOf(part) + 1);
    }
    return deepest;
}

int deepestValue(const realtime::Properties& properties) {
    int deepest = 0;
    for (const auto& [key, value] : properties) deepest = std::max(deepest, depthOf(value.json()));
    return deepest;
}

/// The deepest of a message's values: an event's content, a property.
template <class Message>
int deepestValue(const Message& message) {
    return std::visit(
        [](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (requires { m.content; }) return depthOf(m.content.json());
            if constexpr (requires { m.value; }) return depthOf(m.value.json());
            if constexpr (requires { m.room; }) return deepestValue(m.room.properties);
            if constexpr (std::is_same_v<M, realtime::ActorJoined>) return deepestValue(m.actor.properties);
            return 0;
        },
        message);
}

template <class Message>
void checkRoundTrip(const std::optional<Message>& read, realtime::Bytes (*encode)(const Message&),
                    std::optional<Message> (*decode)(realtime::ByteView)) {
    if (!read) return;
    expect(deepestValue(*read) <= realtime::kMaxValueDepth, "a value that reads nests within the limit");
    const realtime::Bytes written = encode(*read);
    const auto again = decode(written);
    expect(again.has_value(), "a message that was read and written again reads");
    expect(again->index() == read->index(), "a message written again is the same message");
    expect(encode(*again) == written, "a message written again is written the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const realtime::ByteView message(data, size);
    checkRoundTrip(realtime::decodeRequest(message), realtime::encodeRequest, realtime::decodeRequest);
    checkRoundTrip(realtime::decodeNotice(message), realtime::encodeNotice, realtime::decodeNotice);

    // A knock is padded to be larger than its answer, and what pads it says nothing.
    if (const auto nonce = realtime::nonceOfKnock(message)) {
        const realtime::Bytes made = realtime::knock(*nonce);
        expect(made.size() == size && std::equal(made.begin(), made.begin() + 11, data),
               "a knock that reads is the knock of its nonce");
    }
    // An answer is read only against the nonce it must repeat: the one it holds, if any.
    if (size >= 11) {
        const std::uint32_t nonce = static_cast<std::uint32_t>(data[7] << 24 | data[8] << 16 | data[9] << 8 | data[10]);
        if (const auto token = realtime::tokenOfAnswer(message, nonce)) {
            expect(realtime::knockAnswer(nonce, *token) == realtime::Bytes(message.begin(), message.end()),
                   "an answer that reads is the answer of its nonce and token");
        }
    }
    return 0;
}
