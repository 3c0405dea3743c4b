#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/events.h"
#include "engine/platform/graphics.h"

namespace dashlings {

/// A control of the platform. It is shown by Group::newWidget, and so moves, fades and goes like any display object.
class Widget : public Picture {
public:
    /// A touch that began on the widget, measured from its top left corner. The game sees nothing of it.
    virtual void touch(const TouchEvent& event) = 0;
};

enum class InputPhase { Began, Editing, Submitted, Ended };

/// One line of text. Touching it gives it the keyboard.
class TextField : public Widget {
public:
    virtual std::string text() const = 0;
    virtual void setFocus(bool focused) = 0;
};

class WebView : public Widget {
public:
    /// Like a followed link, the address is reported between frames and then loaded.
    virtual void request(const std::string& url) = 0;
    /// Called while an address is being reported, it keeps that address from loading.
    virtual void stop() = 0;
};

struct Alert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons{"OK"};  ///< The first is the one that goes ahead.
};

class NativeUi {
public:
    virtual ~NativeUi() = default;

    /// Alerts queue up and take all touches while frames go on. `onClose` gets the button's index, from 0.
    virtual void showAlert(Alert alert, Callback<int> onClose = {}) = 0;

    virtual std::shared_ptr<TextField> newTextField(Size size, Callback<InputPhase> onInput) = 0;
    virtual std::shared_ptr<WebView> newWebView(Size size, Callback<const std::string&> onUrlRequest) = 0;

    /// Opens the browser, for an address that isWebAddress accepts.
    virtual void openUrl(const std::string& url) = 0;
};

/// Whether `url` is an http or https address without blanks or control characters.
bool isWebAddress(std::string_view url);

}  // namespace dashlings
