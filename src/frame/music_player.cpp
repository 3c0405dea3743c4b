/*
 * Cross-fades between two slots: load fills next_, play gives it a channel, and fadeFinish moves
 * it to current_ once the fade is over.
 */
#include "frame/music_player.h"

#include "engine/engine.h"

namespace dashlings {

MusicPlayer::MusicPlayer(Engine& engine) : audio_(engine.platform().audio()), fadeSteps_(engine) {}

void MusicPlayer::load(const std::string& path) {
    if (!system) return;
    // Must come before next_ is replaced, as a running cross-fade still has its incoming piece
    // there.
    fadeFinish();
    next_ = {audio_.loadStream(path)};
}

void MusicPlayer::play(int frames) {
    if (!system) return;
    fadeFinish();
    if (next_.stream) {
        next_.channel = audio_.findFreeChannel();
        setVolume(next_, 0);
        if (next_.channel) audio_.play(next_.stream, *next_.channel, Audio::kForever, {});
    } else {
        // The current piece keeps its channel and becomes the incoming one, so the fade raises it
        // from zero.
        next_ = std::exchange(current_, {});
    }
    startFade(frames);
}

void MusicPlayer::stop(int frames) {
    fadeFinish();
    startFade(frames);
}

void MusicPlayer::free() {
    fadeFinish();
    release(current_);
    release(next_);
}

void MusicPlayer::startFade(int frames) {
    // Set even for a fade of no frames, because fadeFinish does nothing without it.
    fade_ = {frames, frames};
    if (frames <= 0) return fadeFinish();
    fadeSteps_.everyFrame([this] { fade(); });
}

/// A fade-out is a cross-fade to nothing: the next piece has a channel only after a play.
void MusicPlayer::fade() {
    // With volume 1 and 25 of 100 frames left, the old piece is at 0.25 and the new one at 0.75.
    const float outgoing = volume * fade_->framesLeft / fade_->frames;
    setVolume(current_, outgoing);
    setVolume(next_, volume - outgoing);
    // Compared before it is lowered, so a fade of 100 frames takes 101 steps, the last at the
    // final levels.
    if (fade_->framesLeft-- == 0) fadeFinish();
}

void MusicPlayer::fadeFinish() {
    if (!fade_) return;
    fade_.reset();
    fadeSteps_.cancelAll();
    setVolume(current_, 0);
    // After a fade to silence, or when no channel was free, the current piece stays, muted, and a
    // loaded one waits for the next play.
    if (!next_.channel) return;
    setVolume(next_, volume);
    release(current_);
    current_ = std::exchange(next_, {});
}

void MusicPlayer::setVolume(const Piece& piece, float level) {
    if (piece.channel) audio_.setVolume(*piece.channel, level);
}

void MusicPlayer::release(Piece& piece) {
    if (piece.channel) audio_.stop(*piece.channel);
    piece = {};
}

}  // namespace dashlings
