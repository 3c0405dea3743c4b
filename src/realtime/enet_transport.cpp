#include "realtime/enet_transport.h"

#include <array>
#include <chrono>
#include <future>
#include <thread>

#include <enet/time.h>

#include "realtime/enet_host.h"
#include "realtime/protocol.h"

namespace dashlings::realtime {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Kind = TransportEvent::Kind;

/// ENet gives up on the service after this long without a word from it. Its resends come often enough that a link
/// which loses a fifth of its datagrams never goes that long.
constexpr auto kGiveUpMillis = static_cast<enet_uint32>(kSilenceLimit.count());
/// How long `close` waits for the service to acknowledge the goodbye, and how long the destructor does.
constexpr auto kCloseLimit = 1s;
constexpr auto kLastWordsLimit = 250ms;
/// A knock or its answer may be lost, and is sent again before a slow link could have answered it: an answer is
/// smaller than its knock, so a second one costs nobody much. A caller gives up on an unanswered one as it does on a
/// silent service.
constexpr auto kKnockInterval = 250ms;
constexpr auto kKnockLimit = kSilenceLimit;

using Lookup = std::future<std::optional<ENetAddress>>;

/// A name can take seconds to resolve, so that happens on a thread nobody has to wait for.
Lookup lookUp(const std::string& host, std::uint16_t port) {
    std::promise<std::optional<ENetAddress>> result;
    Lookup lookup = result.get_future();
    ENetAddress address{.port = port};
    if (enet_address_set_host_ip(&address, host.c_str()) == 0) {
        result.set_value(address);
        return lookup;
    }
    std::thread([result = std::move(result), address, host]() mutable {
        const bool found = enet_address_set_host(&address, host.c_str()) == 0;
        result.set_value(found ? std::optional(address) : std::nullopt);
    }).detach();
    return lookup;
}

class EnetTransport final : public Transport {
public:
    ~EnetTransport() override {
        close();
        closeBy_ = Clock::now() + kLastWordsLimit;
        while (phase_ == Phase::Closing) service(1);
    }

    void connect(const std::string& host, std::uint16_t port) override {
        if (phase_ != Phase::Unused) return;
        lookup_ = lookUp(host, port);
        phase_ = Phase::LookingUp;
    }

    void send(ByteView message) override {
        if (phase_ == Phase::Open) sendReliably(*peer_, message);
    }

    std::optional<TransportEvent> poll() override {
        if (phase_ == Phase::LookingUp && lookup_.wait_for(0s) == std::future_status::ready) dial(lookup_.get());
        if (phase_ == Phase::Knocking) awaitToken();
        if (phase_ == Phase::Abandoned) return finish();
        return peer_ ? service(0) : std::nullopt;
    }

    std::chrono::milliseconds silence() const override {
        if (phase_ != Phase::Open) return {};
        return std::chrono::milliseconds(ENET_TIME_DIFFERENCE(enet_time_get(), peer_->lastReceiveTime));
    }

    void close() override {
        if (phase_ == Phase::Open) {
            enet_peer_disconnect_later(peer_, 0);
            closeBy_ = Clock::now() + kCloseLimit;
            phase_ = Phase::Closing;
        } else if (phase_ == Phase::LookingUp || phase_ == Phase::Knocking || phase_ == Phase::Dialling) {
            phase_ = Phase::Abandoned;
        }
    }

private:
    enum class Phase { Unused, LookingUp, Knocking, Dialling, Open, Closing, Abandoned, Closed };

    void dial(const std::optional<ENetAddress>& address) {
        if (address) host_ = newEnetHost(nullptr, 1);
        if (!host_) {
            phase_ = Phase::Abandoned;
            return;
        }
        service_ = *address;
        nonce_ = randomWord();
        nextKnock_ = Clock::now();
        knockBy_ = Clock::now() + kKnockLimit;
        phase_ = Phase::Knocking;
    }

    /// Until ENet calls, the socket is ours to read.
    void awaitToken() {
        std::array<std::uint8_t, 64> bytes{};
        ENetAddress from{};
        for (ENetBuffer buffer{.data = bytes.data(), .dataLength = bytes.size()};;) {
            const int length = enet_socket_receive(host_->socket, &from, &buffer, 1);
            if (length <= 0) break;
            if (from.host != service_.host || from.port != service_.port) continue;
            if (const auto token = tokenOfAnswer(ByteView(bytes).first(static_cast<std::size_t>(length)), nonce_)) {
                peer_ = enet_host_connect(host_.get(), &service_, kChannelCount, *token);
                if (peer_) enet_peer_timeout(peer_, 0, kGiveUpMillis, kGiveUpMillis);
                phase_ = peer_ ? Phase::Dialling : Phase::Abandoned;
                return;
            }
        }
        if (Clock::now() >= knockBy_) {
            phase_ = Phase::Abandoned;
        } else if (Clock::now() >= nextKnock_) {
            Bytes words = knock(nonce_);
            const ENetBuffer buffer{.data = words.data(), .dataLength = words.size()};
            enet_socket_send(host_->socket, &service_, &buffer, 1);
            nextKnock_ = Clock::now() + kKnockInterval;
        }
    }

    std::optional<TransportEvent> service(enet_uint32 waitMillis) {
        ENetEvent event;
        // An error here is a network that is down for the moment; if it stays down, the peer times out.
        const int serviced = enet_host_service(host_.get(), &event, waitMillis);
        keepResendsFrequent(*peer_);
        if (serviced <= 0) {
            if (phase_ == Phase::Closing && Clock::now() >= closeBy_) return finish();
            return std::nullopt;
        }
        if (event.type == ENET_EVENT_TYPE_RECEIVE) return TransportEvent{Kind::Message, takePacket(event.packet)};
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) return finish();
        phase_ = Phase::Open;
        return TransportEvent{Kind::Connected};
    }

    TransportEvent finish() {
        if (peer_) enet_peer_disconnect_now(peer_, 0);
        peer_ = nullptr;
        host_.reset();
        phase_ = Phase::Closed;
        return {Kind::Closed};
    }

    Phase phase_ = Phase::Unused;
    Lookup lookup_;
    EnetHost host_{nullptr, nullptr};
    ENetPeer* peer_ = nullptr;
    ENetAddress service_{};
    std::uint32_t nonce_ = 0;
    Clock::time_point nextKnock_;
    Clock::time_point knockBy_;
    Clock::time_point closeBy_;
};

}  // namespace

std::unique_ptr<Transport> newEnetTransport() {
    return std::make_unique<EnetTransport>();
}

}  // namespace dashlings::realtime
