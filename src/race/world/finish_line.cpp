/*
 * Ends the race for one racer after another and notes when none is left running. A racer decided
 * here comes through goal, which fixes its time and pose and tells the room; one decided elsewhere
 * comes through receive with the values from the message. Each path ends in checkOver, which for
 * the local racer waits until its glide has ended.
 */
#include "race/world/finish_line.h"

namespace dashlings::race {

FinishLine::FinishLine(Engine& engine, Random& random, const RaceClock& clock, Field& field, Camera& camera,
                       EventOutlet& room, float goalGroundY)
    : random_(random),
      clock_(clock),
      field_(field),
      camera_(camera),
      room_(room),
      goalGroundY_(goalGroundY),
      owner_(engine) {}

void FinishLine::goal(Racer& racer) {
    // The pose is rolled once and sent along, so that the other devices show the same one.
    const event::Finish finish{racer.record.id, clock_.raceTime() / 1s, random_.roll(kFinishPoses)};
    const Millis glide = glideTime(racer.speed.x);
    racer.finish(finish.finTime, finish.kime);
    room_.raise(finish);

    if (!racer.isLocal()) {
        racer.figure.glideTo(placeOf(racer), glide, {});
        return checkOver();
    }
    for (Racer& opponent : field_.opponents()) {
        RacerFigure& figure = opponent.figure;
        figure.setEdge(std::nullopt);
        // One who finished out of sight waited at the screen's edge; from here on it is seen where it stands.
        if (const auto place = figure.restingPlace()) figure.settleAt(*place);
    }
    camera_.glideToEnd(placeOf(racer).y, glide);
    // The callback is bound to owner_, as it uses this object when the glide ends.
    racer.figure.glideTo(placeOf(racer), glide, owner_.bind([this, &racer] {
        racer.figure.standStill();
        checkOver();
    }));
}

void FinishLine::receive(const event::Finish& finish) {
    // Null also for a racer who has finished or left already, so a repeated message changes
    // nothing.
    Racer* const racer = field_.replayed(finish.id);
    if (!racer) return;
    racer->finish(finish.finTime, finish.kime);
    racer->figure.settleAt(placeOf(*racer));
    checkOver();
}

void FinishLine::markAsLeft(Racer& racer) {
    racer.markAsLeft();
    checkOver();
}

Vec2 FinishLine::placeOf(const Racer& racer) const {
    // Half the racer's height above the ground, so that its feet rather than its middle rest on
    // it.
    return {kCourseWidth - 0.15f * wWidth, goalGroundY_ - racer.size().height / 2};
}

void FinishLine::checkOver() {
    isOver_ = field_.areAllDone();
}

}  // namespace dashlings::race
