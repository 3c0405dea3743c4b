/*
 * Joins the window, the input and the services into one platform. poll passes window events to the
 * sink before it lets the services catch up, and showFrame paints the stage and the alerts into
 * one frame.
 */
#include "desktop/desktop_platform.h"

#include "realtime/enet_transport.h"

namespace dashlings::desktop {

// Members are built in the order in which the class declares them, so `ui_` must stay below
// `graphics_`, and `store_` and `input_` below `ui_`.
DesktopPlatform::DesktopPlatform(Device device, const std::filesystem::path& assets,
                                 const std::filesystem::path& documents)
    : device_(std::move(device)),
      random_(std::random_device()()),  // Not the time: two games started in the same second would draw alike.
      files_(assets, documents),
      graphics_(assets, files_),
      audio_(assets),
      ui_(graphics_, device_),
      store_(device_, files_, ui_),
      input_(ui_) {}

DesktopPlatform::~DesktopPlatform() {
    http_.finish(1s);
}

std::unique_ptr<realtime::Transport> DesktopPlatform::newRoomTransport() {
    return realtime::newEnetTransport();
}

void DesktopPlatform::poll(EventSink& sink) {
    input_.yieldToAlert(sink);
    for (SDL_Event event; SDL_PollEvent(&event);) {
        input_.handle(event, window_.area(), sink);
        // Leaves later events in the queue and skips the services for this round.
        if (event.type == SDL_QUIT) return;
    }
    // After the events, so that a suspension among them silences the sound at once.
    audio_.setPaused(input_.isSuspended());
    http_.poll();
    store_.poll();
    audio_.poll();
    ui_.poll();
}

void DesktopPlatform::requestExit() {
    // Goes through the event queue, so poll meets it just like the closing of the window.
    SDL_Event quit{SDL_QUIT};
    SDL_PushEvent(&quit);
}

void DesktopPlatform::showFrame(const std::function<void()>& paintStage) {
    graphics_.paintOn(window_.presenter().beginFrame(), [&] {
        paintStage();
        ui_.draw();
    });
    window_.presenter().present();
    window_.setTypingArea(ui_.typingArea());
}

}  // namespace dashlings::desktop
