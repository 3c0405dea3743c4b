/*
 * Answers the game's requests for files, sounds, network, store and widgets from memory. Files
 * answer at once, while the callbacks for sounds, replies, products and purchases wait until the
 * service is polled. State is taken out of its member before a callback runs, so that the callback
 * may make new requests of the same service.
 */
#include "support/headless_services.h"

#include <gtest/gtest.h>

#include "support/assets.h"

namespace dashlings::test {
namespace {

// Carries the path to `play`, which casts to this type without a check and so must be given sounds
// from `loadSound`.
struct NamedSound final : Sound {
    explicit NamedSound(std::string path) : path(std::move(path)) {}

    std::string path;
};

}  // namespace

HeadlessFiles::Folder& HeadlessFiles::folder(Directory directory) {
    return directory == Directory::Documents ? documents : directory == Directory::Resource ? resources : temporary;
}

FileContent HeadlessFiles::read(Directory directory, std::string_view name) {
    if (unreadable.contains(name)) return {FileContent::Status::Unreadable};
    const auto file = folder(directory).find(name);
    if (file == folder(directory).end()) return {FileContent::Status::Missing};
    return {FileContent::Status::Read, file->second};
}

bool HeadlessFiles::write(Directory directory, std::string_view name, std::string_view text) {
    // Unset means no limit. With 2, two writes succeed and the third leaves the folder as it was.
    if (writesLeft == 0) return false;
    if (writesLeft) --*writesLeft;
    folder(directory)[std::string(name)] = text;
    return true;
}

std::shared_ptr<Sound> HeadlessAudio::loadSound(const std::string& path) {
    EXPECT_TRUE(std::filesystem::exists(assetFile(path))) << "The assets lack " << path;
    return std::make_shared<NamedSound>(path);
}

std::optional<Channel> HeadlessAudio::findFreeChannel() {
    for (Channel channel = 0; channel < std::ssize(channels); ++channel) {
        if (!isPlaying(channel)) return channel;
    }
    return std::nullopt;
}

void HeadlessAudio::play(std::shared_ptr<Sound> sound, Channel channel, int loops, Callback<> onComplete) {
    if (!sound) return;
    ChannelState& state = channels.at(channel);
    // The channel's volume survives a new sound. The callback of a sound that is replaced is
    // dropped without a call.
    state = {static_cast<NamedSound&>(*sound).path, loops, state.volume, std::move(onComplete)};
    played.push_back(state.path);
}

void HeadlessAudio::poll() {
    for (ChannelState& state : channels) {
        if (state.path.empty() || state.loops == kForever) continue;
        // Freed before the callback runs, so that the callback finds the channel free and can play
        // the next sound on it.
        state.path.clear();
        std::exchange(state.onComplete, {})();
    }
}

void HeadlessHttp::post(HttpRequest request, NetworkCallback onReply) {
    // The server answers now, before the request is moved away below; the latency holds back just
    // the callback.
    replies_.push_back({clock_.now() + latency, server ? server(request) : NetworkEvent{true}, std::move(onReply)});
    posted.push_back(std::move(request));
}

void HeadlessHttp::poll() {
    // A request posted by one of these callbacks is answered at the next poll at the earliest.
    for (auto waiting = replies_.size(); waiting > 0 && replies_.front().due <= clock_.now(); --waiting) {
        // Taken off the queue first, because the callback may post and so change the queue.
        // Replies keep the order of posting: one with a latency of 100 waits behind an earlier one
        // with 300.
        const Reply reply = std::move(replies_.front());
        replies_.pop_front();
        reply.callback(reply.event);
    }
}

void HeadlessStore::loadProducts(const std::vector<std::string>& ids, Callback<const ProductsEvent&> onLoaded) {
    // A second request before the poll replaces this one. The catalogue is read at the poll, so a
    // test can still set it after the request.
    answerProducts_ = [this, ids, onLoaded] {
        ProductsEvent all;
        for (const std::string& id : ids) all.products.push_back({id});
        onLoaded(catalogue.value_or(all));
    };
}

void HeadlessStore::purchase(const std::string& productIdentifier) {
    purchases.push_back(productIdentifier);
    if (outcome) pending.push_back({*outcome, "purchase-" + std::to_string(purchases.size()), productIdentifier});
}

void HeadlessStore::poll() {
    if (answerProducts_) std::exchange(answerProducts_, nullptr)();
    // Transactions stay pending until `init` has set a listener.
    if (!listener_ || pending.empty()) return;
    for (const Transaction& transaction : std::exchange(pending, {})) listener_(transaction);
}

void HeadlessWebView::poll() {
    for (const std::string& url : std::exchange(requested_, {})) {
        stopped_ = false;
        onUrlRequest(url);
        // The callback can refuse an address by calling `stop`, which keeps it out of `loaded`.
        if (!stopped_) loaded.push_back(url);
    }
}

std::shared_ptr<TextField> HeadlessUi::newTextField(Size size, Callback<InputPhase> onInput) {
    const auto field = std::make_shared<HeadlessTextField>(graphics_, "text field", size);
    field->onInput = std::move(onInput);
    // Held weakly: the field lives as long as the game keeps it.
    textField = field;
    return field;
}

std::shared_ptr<WebView> HeadlessUi::newWebView(Size size, Callback<const std::string&> onUrlRequest) {
    const auto view = std::make_shared<HeadlessWebView>(graphics_, "web view", size);
    view->onUrlRequest = std::move(onUrlRequest);
    webView = view;
    return view;
}

void HeadlessUi::openUrl(const std::string& url) {
    if (isWebAddress(url)) openedUrls.push_back(url);
}

void HeadlessUi::closeAlert(int button) {
    ASSERT_FALSE(alerts.empty()) << "There is no alert to close";
    // Copied and taken off the queue before the call, so that the callback may show another alert.
    const auto onClose = alerts.front().onClose;
    alerts.pop_front();
    onClose(button);
}

void HeadlessUi::poll() {
    // The locked pointer keeps the view alive even if one of its callbacks lets go of it.
    if (const auto view = webView.lock()) view->poll();
}

}  // namespace dashlings::test
