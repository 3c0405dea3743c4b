#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/display_object.h"
#include "engine/time.h"

namespace dashlings {

/// Frames are numbered from 1 everywhere.
struct Sequence {
    int first = 1;  ///< Within the frame set.
    int count = 1;
    Millis duration{};  ///< Of one whole run.
    int loops = 0;      ///< Runs; 0 repeats without end.
};

/// Consecutive frames of a picture that is cut into equal frames, left to right and then top to bottom.
struct FrameSet {
    std::shared_ptr<Picture> picture;
    Size frameSize;
    int first = 1;  ///< Within the picture.
    int count = 1;
    std::map<std::string, Sequence> sequences;
};

enum class SpritePhase { Loop, End };

class Sprite : public DisplayObject {
public:
    using DisplayObject::DisplayObject;

    /// Selects a sequence of the frame set and stands on its first frame.
    void prepare(const std::string& sequence) const;
    /// Runs the selected sequence from its first frame.
    void play() const;
    void pause() const;
    bool isPlaying() const;

    /// Within the selected sequence.
    int currentFrame() const;
    void setCurrentFrame(int frame) const;

    /// Notified between frames. A sequence that ends stays on its last frame.
    void setListener(Callback<SpritePhase> listener) const;
};

}  // namespace dashlings
