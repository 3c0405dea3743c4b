#include "menus/screens.h"

#include "frame/master.h"
#include "menus/home/proc_home.h"
#include "menus/rank/proc_rank.h"
#include "menus/top/proc_top.h"

namespace dashlings::menus {
namespace {

/// A screen that makes a new Manager for each visit, so nothing is left over from the last one.
template <class Manager>
class ManagedScreen final : public Screen {
public:
    using Screen::Screen;

private:
    void init(const ScreenArgument&) override { manager_.emplace(gm, group); }
    void touch(const TouchEvent& event) override { manager_->touch(event); }
    void play() override {
        if constexpr (requires { manager_->play(); }) manager_->play();
    }
    void final() override {
        if constexpr (requires { manager_->final(); }) manager_->final();
        manager_.reset();
    }

    std::optional<Manager> manager_;
};

}  // namespace

void addScreens(Master& gm) {
    gm.extend<ManagedScreen<TopManager>>(ScreenId::Top);
    gm.extend<ManagedScreen<HomeManager>>(ScreenId::Home);
    gm.extend<ManagedScreen<RankManager>>(ScreenId::Rank);
}

}  // namespace dashlings::menus
