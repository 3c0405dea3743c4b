#pragma once

#include <memory>
#include <string>

#include "engine/owner.h"
#include "engine/platform/native_ui.h"
#include "frame/settings.h"

namespace dashlings {

/// The maker's page of recommended apps, in a web view that slides up over the whole screen.
class RecommendedApps {
public:
    RecommendedApps(Engine& engine, const Settings& settings);

    /// While set, the next address outside the maker's domain opens in the browser and closes the panel.
    bool linkCheckFlag = false;

    /// Does nothing while the panel is open, or on a device that the page does not know.
    void showRecomApp();
    bool isShowWindow() const { return static_cast<bool>(panel_); }

private:
    void urlRequest(const std::string& url);
    void onKey(KeyEvent& event);
    void slideOut();
    void closeWindow();

    Engine& engine_;
    std::string address_;
    std::string makerDomain_;
    std::weak_ptr<WebView> webView_;
    DisplayObject panel_;
    bool closing_ = false;
    Owner whileOpen_;
    Owner slide_;
    Owner backKey_;
};

}  // namespace dashlings
