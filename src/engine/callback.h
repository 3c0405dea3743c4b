#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace dashlings {

/// A function tied to the life of an Owner, as Owner::bind makes it. It converts to any Callback that fits.
template <class Function>
struct Bound {
    std::weak_ptr<const void> life;
    Function function;
};

/// Something to be called later, and dropped if its Owner has ended by then. There is no way to make one without
/// an owner, so whatever takes a Callback may keep it for as long as it likes. The default one does nothing.
template <class... Args>
class Callback {
public:
    Callback() = default;

    /// The function takes all the arguments or none.
    template <class Function>
    Callback(Bound<Function> bound) : life_(std::move(bound.life)) {
        if constexpr (std::is_invocable_v<Function&, Args...>) {
            function_ = std::make_shared<Stored>(std::move(bound.function));
        } else {
            function_ = std::make_shared<Stored>([call = std::move(bound.function)](Args...) mutable { call(); });
        }
    }

    /// Whether a call would do anything.
    explicit operator bool() const { return !life_.expired(); }

    void operator()(Args... args) const {
        if (life_.expired()) return;
        const auto running = function_;  // The call may destroy whatever holds this Callback.
        (*running)(std::forward<Args>(args)...);
    }

private:
    using Stored = std::function<void(Args...)>;

    std::weak_ptr<const void> life_;
    std::shared_ptr<Stored> function_;
};

/// Callbacks called in the order they were added. One added during a notification waits for the next.
template <class... Args>
class Listeners {
public:
    void add(Callback<Args...> listener) { listeners_.push_back(std::move(listener)); }

    void notify(Args... args) {
        std::erase_if(listeners_, [](const auto& listener) { return !listener; });
        for (std::size_t i = 0, count = listeners_.size(); i < count; ++i) listeners_[i](args...);
    }

private:
    std::vector<Callback<Args...>> listeners_;
};

}  // namespace dashlings
