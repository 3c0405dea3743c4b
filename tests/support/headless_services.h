#pragma once

// The platform's services, kept in memory with their state open to the test.

#include <array>
#include <deque>
#include <map>
#include <set>

#include "engine/platform.h"
#include "support/headless_graphics.h"

namespace dashlings::test {

class HeadlessFiles final : public Files {
public:
    using Folder = std::map<std::string, std::string, std::less<>>;

    Folder documents;
    Folder resources;
    Folder temporary;
    std::set<std::string, std::less<>> unreadable;
    /// Once these are used up, every write fails.
    std::optional<int> writesLeft;

    FileContent read(Directory directory, std::string_view name) override;
    bool write(Directory directory, std::string_view name, std::string_view text) override;

private:
    Folder& folder(Directory directory);
};

/// A sound that the assets lack fails the running test.
class HeadlessAudio final : public Audio {
public:
    struct ChannelState {
        std::string path;  ///< Empty while the channel is free.
        int loops = 0;
        float volume = 1;
        Callback<> onComplete;
    };

    std::array<ChannelState, 32> channels;
    std::vector<std::string> played;

    std::shared_ptr<Sound> loadSound(const std::string& path) override;
    std::shared_ptr<Sound> loadStream(const std::string& path) override { return loadSound(path); }
    std::optional<Channel> findFreeChannel() override;
    void play(std::shared_ptr<Sound> sound, Channel channel, int loops, Callback<> onComplete) override;
    void stop(Channel channel) override { channels.at(channel).path.clear(); }
    void setVolume(Channel channel, float volume) override { channels.at(channel).volume = volume; }
    bool isPlaying(Channel channel) const override { return !channels.at(channel).path.empty(); }

    /// Ends every sound that does not repeat for ever.
    void poll();
};

class HeadlessHttp final : public Http {
public:
    explicit HeadlessHttp(const Clock& clock) : clock_(clock) {}

    /// Sees each request as it is posted. Without one every request fails.
    std::function<NetworkEvent(const HttpRequest&)> server;
    Millis latency{};
    std::vector<HttpRequest> posted;

    void post(HttpRequest request, NetworkCallback onReply) override;
    void poll();

private:
    struct Reply {
        Millis due;
        NetworkEvent event;
        NetworkCallback callback;
    };

    const Clock& clock_;
    std::deque<Reply> replies_;
};

class HeadlessStore final : public Store {
public:
    std::optional<StoreKind> present = StoreKind::GooglePlay;
    bool purchasesAllowed = true;
    /// What loadProducts answers; every id asked for when unset.
    std::optional<ProductsEvent> catalogue;
    /// How a purchase ends; when unset it stays open until the test adds a transaction.
    std::optional<Transaction::State> outcome = Transaction::State::Purchased;

    std::vector<std::string> purchases;
    std::deque<Transaction> pending;  ///< Delivered at the next poll after init.
    std::vector<Transaction> finished;
    int restores = 0;

    std::optional<StoreKind> kind() const override { return present; }
    void init(Callback<const Transaction&> onTransaction) override { listener_ = std::move(onTransaction); }
    bool canLoadProducts() const override { return present.has_value(); }
    void loadProducts(const std::vector<std::string>& ids, Callback<const ProductsEvent&> onLoaded) override;
    bool canMakePurchases() const override { return present && purchasesAllowed; }
    void purchase(const std::string& productIdentifier) override;
    void restore() override { ++restores; }
    void finishTransaction(const Transaction& transaction) override { finished.push_back(transaction); }

    void poll();

private:
    Callback<const Transaction&> listener_;
    std::function<void()> answerProducts_;
};

/// What the two widgets share: a size, and showing up in the draw calls.
template <class Interface>
class HeadlessWidget : public Interface {
public:
    HeadlessWidget(HeadlessGraphics& graphics, std::string name, Size size)
        : graphics_(graphics), name_(std::move(name)), size_(size) {}

    Size size() const override { return size_; }
    void draw(const Rect&, const Placement& placement) override {
        graphics_.record({Drawn::Kind::Widget, name_}, placement);
    }

private:
    HeadlessGraphics& graphics_;
    std::string name_;
    Size size_;
};

class HeadlessTextField final : public HeadlessWidget<TextField> {
public:
    using HeadlessWidget::HeadlessWidget;

    std::string typed;
    bool focused = false;
    Callback<InputPhase> onInput;

    void touch(const TouchEvent&) override { focused = true; }
    std::string text() const override { return typed; }
    void setFocus(bool focus) override { focused = focus; }
};

class HeadlessWebView final : public HeadlessWidget<WebView> {
public:
    using HeadlessWidget::HeadlessWidget;

    std::vector<std::string> loaded;
    Callback<const std::string&> onUrlRequest;

    void touch(const TouchEvent&) override {}
    void request(const std::string& url) override { requested_.push_back(url); }
    void stop() override { stopped_ = true; }

    void poll();

private:
    std::vector<std::string> requested_;
    bool stopped_ = false;
};

class HeadlessUi final : public NativeUi {
public:
    struct OpenAlert : Alert {
        Callback<int> onClose;
    };

    explicit HeadlessUi(HeadlessGraphics& graphics) : graphics_(graphics) {}

    std::deque<OpenAlert> alerts;  ///< The first is on show.
    std::weak_ptr<HeadlessTextField> textField;
    std::weak_ptr<HeadlessWebView> webView;
    std::vector<std::string> openedUrls;

    void showAlert(Alert alert, Callback<int> onClose) override { alerts.push_back({std::move(alert), onClose}); }
    std::shared_ptr<TextField> newTextField(Size size, Callback<InputPhase> onInput) override;
    std::shared_ptr<WebView> newWebView(Size size, Callback<const std::string&> onUrlRequest) override;
    void openUrl(const std::string& url) override;

    /// Presses a button of the alert on show.
    void closeAlert(int button = 0);
    void poll();

private:
    HeadlessGraphics& graphics_;
};

}  // namespace dashlings::test
