#pragma once

#include <deque>

#include <sys/types.h>

#include "desktop/ui/alert_panel.h"
#include "desktop/ui/desktop_text_field.h"
#include "desktop/ui/desktop_web_view.h"
#include "engine/platform.h"

namespace dashlings::desktop {

/// The controls a phone would bring along, drawn in the game's own window.
class DesktopUi final : public NativeUi {
public:
    DesktopUi(DesktopGraphics& graphics, const Device& device) : graphics_(graphics), device_(device) {}

    void showAlert(Alert alert, Callback<int> onClose) override;
    std::shared_ptr<TextField> newTextField(Size size, Callback<InputPhase> onInput) override;
    std::shared_ptr<WebView> newWebView(Size size, Callback<const std::string&> onUrlRequest) override;
    void openUrl(const std::string& url) override;

    bool hasAlert() const { return !alerts_.empty(); }
    void touchAlert(const TouchEvent& event);
    /// For the keyboard: closes the alert unless it asks for a choice.
    void dismissAlert();

    /// Where the last frame showed a text field, in content units.
    const std::optional<Rect>& typingArea() const { return typingArea_; }
    /// The field that typing goes to: the one on show, unless an alert covers it.
    std::shared_ptr<DesktopTextField> typingField() const;
    /// For the mouse wheel.
    void scrollBy(float distance);

    /// Call it after the stage has been drawn.
    void draw();
    void poll();

private:
    struct QueuedAlert {
        std::unique_ptr<AlertPanel> panel;
        Callback<int> onClose;
    };

    bool isJapanese() const { return device_.language == "ja"; }
    void closeAlert(int button);

    DesktopGraphics& graphics_;
    const Device& device_;
    std::deque<QueuedAlert> alerts_;
    std::vector<std::weak_ptr<DesktopTextField>> fields_;
    std::vector<std::weak_ptr<DesktopWebView>> webViews_;
    std::weak_ptr<DesktopTextField> shownField_;
    std::optional<Rect> typingArea_;
    std::vector<pid_t> browsers_;  ///< Started and not yet seen to end.
};

}  // namespace dashlings::desktop
