#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/kit.h"
#include "menus/top/masters.h"

namespace dashlings::menus {

/// The title's window: pages of news, or the notice of a newer version, which cannot be closed.
class NewsWindow {
public:
    static constexpr std::string_view kCloseId = "bt_close";

    NewsWindow(const Kit& kit, const Group& parent, const NewVersion& version);
    /// There is at least one page.
    NewsWindow(const Kit& kit, const Group& parent, const std::vector<NewsPage>& newsList);
    NewsWindow(const NewsWindow&) = delete;
    NewsWindow& operator=(const NewsWindow&) = delete;
    ~NewsWindow() { group_.remove(); }

    /// Answers the link and page buttons.
    void press(std::string_view id);

private:
    struct Page {
        Group group;
        std::optional<std::string> url;
    };

    NewsWindow(const Kit& kit, const Group& parent);
    Group addPage(const std::optional<std::string>& linkLabel, const std::optional<std::string>& url);
    void newsPageChange(std::size_t page);

    const Kit kit_;
    Group group_;
    Button link_;
    Button prev_;
    Button next_;
    std::vector<Page> pages_;
    std::size_t newsPage_ = 0;
};

}  // namespace dashlings::menus
