#pragma once

#include "engine/geometry.h"

namespace dashlings {

enum class TouchPhase { Began, Moved, Ended };

struct TouchEvent {
    TouchPhase phase;
    Vec2 point;  ///< In content units.
};

enum class Key { Back, Other };
enum class KeyPhase { Down, Up };

struct KeyEvent {
    Key key;
    KeyPhase phase;
    bool handled = false;  ///< A listener sets this to keep the key from the listeners after it.
};

enum class SystemEvent { Suspend, Resume, Exit };

/// Where a platform delivers its input.
class EventSink {
public:
    virtual void deliver(TouchEvent event) = 0;
    virtual void deliver(KeyEvent event) = 0;
    virtual void deliver(SystemEvent event) = 0;

protected:
    ~EventSink() = default;
};

}  // namespace dashlings
