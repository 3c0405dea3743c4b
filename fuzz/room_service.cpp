// The room service, on peers that connect, send and leave as the input says. Each step of the input is a byte for
// what happens and one for the peer, and for a message two bytes of length and the message: 0 connects the peer, 1
// is a message from it, 2 is its disconnection, 3 lets a second pass.
//
// The service writes only to peers it has and has not hung up on, and only messages that read; a peer hears what a
// room's members send only while it is in that room, never its own, and room changes only from the room's master.

#include "server/rooms/room_service.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>

#include "check.h"

namespace {

using namespace dashlings;
using namespace dashlings::fuzz;
using namespace std::chrono_literals;

constexpr std::size_t kSlots = 6;

/// What one peer has been told, as far as its room goes.
struct Heard {
    bool inRoom = false;
    int actorNumber = 0;
};

class Links : public server::PeerLinks {
public:
    std::set<server::PeerId> live;
    std::map<server::PeerId, Heard> heard;

    void send(server::PeerId peer, realtime::ByteView message) override {
        expect(live.contains(peer), "the service writes only to peers it has");
        const auto notice = realtime::decodeNotice(message);
        expect(notice.has_value(), "the service writes only messages that read");
        Heard& state = heard[peer];
        std::visit(
            [&](const auto& n) {
                using N = std::decay_t<decltype(n)>;
                if constexpr (std::is_same_v<N, realtime::RoomJoined>) {
                    expect(n.actorNumber >= 1, "a member's number is from 1");
                    for (const realtime::Actor& other : n.others) {
                        expect(other.number != n.actorNumber, "the others of a room are others");
                    }
                    state = {true, n.actorNumber};
                } else if constexpr (std::is_same_v<N, realtime::LobbyEntered>) {
                    state = {};
                } else if constexpr (requires { n.sender; }) {
                    expect(state.inRoom, "a peer hears a room's members only while it is in the room");
                    expect(n.sender >= 1 && n.sender != state.actorNumber, "a peer hears the others, never itself");
                    if constexpr (!std::is_same_v<N, realtime::RelayedEvent>) {
                        expect(n.sender == realtime::kMasterActorNumber, "only the room's master changes the room");
                    }
                }
            },
            *notice);
    }

    void hangUp(server::PeerId peer) override {
        expect(live.erase(peer) == 1, "the service hangs up only on peers it has");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Links links;
    server::RoomService service(links, 4);
    std::array<std::optional<server::PeerId>, kSlots> slots;
    server::PeerId nextId = 1;
    server::RoomService::Time now{0};

    for (std::size_t at = 0; at + 2 <= size;) {
        const std::uint8_t what = data[at] % 4;
        auto& slot = slots[data[at + 1] % kSlots];
        const auto address = static_cast<server::Address>(0x7f000001 + data[at + 1] % 3);
        at += 2;
        now += 10ms;
        if (what == 0 && !slot) {
            slot = nextId++;
            links.live.insert(*slot);
            service.connected(*slot, address, now);
        } else if (what == 1) {
            if (at + 2 > size) break;
            const std::size_t length = std::min<std::size_t>(data[at] << 8 | data[at + 1], size - at - 2);
            const realtime::ByteView message(data + at + 2, length);
            at += 2 + length;
            if (slot && links.live.contains(*slot)) service.received(*slot, message, now);
        } else if (what == 2 && slot) {
            if (links.live.erase(*slot) == 1) service.disconnected(*slot);
            slot.reset();
        } else if (what == 3) {
            now += 1s;
            service.dropStrangers(now);
        }
    }
    return 0;
}
