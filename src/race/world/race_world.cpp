/*
 * Builds one race from its parts and carries it from the line-up to the finish. Once start() has
 * set the clock going, update() runs once a frame: figures are placed after the physics bodies,
 * computer racers decide, positions are synchronised, and only then is the local finish tested.
 * That finish splits the work, as raceFrame() gives way to the shorter goalUpdate(). Room events
 * come in through onEvent(), which picks a receive() by the event's type and lets fewer through
 * after the local goal.
 */
#include "race/world/race_world.h"

#include "courses/data_stage.h"
#include "frame/images.h"
#include "race/world/course_objects.h"
#include "race/world/hud.h"

namespace dashlings::race {
namespace {

constexpr Vec2 kGravity{0, 40};
constexpr float kStartX = 0.5f * wWidth;
/// How deep the goal's posts stand in the ground.
constexpr float kGoalSunk = 10;
constexpr Millis kGoNoticeTime = 500ms;
/// Between the event log and the opponents who wait at the right edge.
constexpr float kLogGap = 4;
/// Seconds of an opponent's velocity that its figure moves by in a frame, once the local racer has finished.
constexpr float kLeadAfterGoal = 0.016f;

/// Eases an opponent's figure after its body, within sight of the local racer at `player`. One who is done has no body
/// any more and no speed: its figure heads for where it comes to rest, and waits at the edge while that is out of
/// sight. All who have finished rest at one place, so at the edge each waits above those who arrived before it. Nobody
/// waits at the right edge behind the jump pad.
void follow(Racer& opponent, Vec2 player, int arrivedBefore, int finished) {
    RacerFigure& figure = opponent.figure;
    const bool isDone = opponent.isDone();
    const Vec2 target = isDone ? figure.restingPlace().value_or(opponent.position()) : opponent.position();
    const Vec2 velocity = isDone ? Vec2{} : Vec2{opponent.speedFound, opponent.speed.y};
    const Vec2 step = opponent.isHeld() ? Vec2{} : racingStep(target - figure.position(), velocity);
    ShownAt shown = keepOnScreen(figure.position() + step, target, player, figure.extent());
    const Rect view = cameraView(player);
    const float abovePad = view.top + kJumpPadTop - figure.ringHeight() / 2;
    if (shown.edge == Edge::Right && opponent.finFlag()) {
        // Where its resting place is held on screen, and from there away from the edge that holds it. The stack closes
        // up where it would not fit between the top of the screen and the pad.
        const float heldAt = std::min(keepOnScreen(target, target, player, figure.extent()).position.y, abovePad);
        // The stack grows away from the edge: a resting place above the view is held lower than it
        // really is, so later arrivals go downwards from it, otherwise upwards.
        const bool isDownwards = heldAt > target.y;
        const float room =
            std::max(0.0f, isDownwards ? abovePad - heldAt : heldAt - (view.top + figure.extent().height / 2));
        // With three finished, a ring 40 high and a room of 60, the gap is min(40, 60 / 2) = 30,
        // so the figures stand 0, 30 and 60 away from heldAt and the last just fits. A lone
        // finisher divides by 1, not 0.
        const float gap = std::min(figure.ringHeight(), room / static_cast<float>(std::max(finished - 1, 1)));
        shown.position.y = heldAt + (isDownwards ? 1.0f : -1.0f) * static_cast<float>(arrivedBefore) * gap;
    } else if (shown.edge == Edge::Right) {
        shown.position.y = std::min(shown.position.y, abovePad);
    }
    figure.moveTo(shown.position);
    figure.setEdge(shown.edge);
}

/// Those ahead wait at the right edge, in a column as wide as the widest of them.
float widestAtEdge(const Field& field) {
    float widest = 0;
    for (const Racer& opponent : field.opponents()) widest = std::max(widest, opponent.figure.widthAtEdge());
    return widest;
}

}  // namespace

RaceWorld::Layers::Layers(const Group& parent) : courseGroup(parent.newGroup()), scenery(courseGroup.newGroup()) {
    racers.marks = courseGroup.newGroup();
    racers.opponents = courseGroup.newGroup();
    racers.player = courseGroup.newGroup();
    effects.traps = attacks = courseGroup.newGroup();
    effects.flash = courseGroup.newGroup();
    racers.playerEffects = courseGroup.newGroup();

    // From here on the groups hang on the parent, not on courseGroup, so the camera does not carry
    // them along.
    effects.notices = parent.newGroup();
    progressGroup = parent.newGroup();
    uiGroup = parent.newGroup();
    itemBoxGroup = parent.newGroup();
}

// Members are built in the order the header declares them, whatever the order here. lineUp()
// already needs layers_, physics_ and course_, and log_ is placed by the widths of the figures in
// field_, so those declarations cannot be moved below their users.
RaceWorld::RaceWorld(const Kit& kit, const Group& parent, Random& random, const RaceSetup& setup, EventOutlet& room)
    : layers_(parent),
      clock_(kit.clock),
      physics_(kit.engine, kGravity),
      course_(setStageData(setup.stage, physics_, layers_.scenery).value()),
      field_(lineUp(kit, setup)),
      camera_(kit.engine, layers_.courseGroup),
      buttons_(kit.bt, layers_.uiGroup, layers_.itemBoxGroup),
      progress_(kit.sprite, layers_.progressGroup, layers_.uiGroup, field_),
      log_(layers_.uiGroup, wWidth - widestAtEdge(field_) - kLogGap, progress_.rankBottom()),
      reports_(clock_, log_, room),
      jumps_(clock_, room, kit.se),
      attacks_(kit.engine, kit.sprite, physics_, layers_.attacks, field_, clock_, room, kit.se),
      effects_(kit.engine, physics_, layers_.effects, field_, jumps_, reports_, kit.se),
      items_(random, clock_, field_, effects_, buttons_, room),
      collisions_(course_, field_, jumps_, items_, effects_, drivers_, room),
      finishLine_(kit.engine, random, clock_, field_, camera_, room, course_.goalGroundY),
      sync_(random, clock_, field_, finishLine_, room, setup.roomMaster),
      owner_(kit.engine) {
    for (Racer& racer : field_.opponents()) {
        if (racer.decidedHere) drivers_.emplace_back(racer, random, clock_, jumps_, attacks_, items_);
    }
    newArtwork(layers_.scenery, "image/stage/goal.png", {kGoalLine, course_.goalGroundY + kGoalSunk})
        .setAnchor(anchor::kBottom);
    waitNotice_ = newArtwork(layers_.effects.notices, "image/ui/swait.png", kContentArea.centre());
    camera_.follow(field_.local());
    items_.giveStartItem(setup.startItem);
}

Field RaceWorld::lineUp(const Kit& kit, const RaceSetup& setup) {
    Field field;
    // Two passes, so that the local racer goes in first and gets index 0, which is what isLocal()
    // tests. With places 1 to 3 taken and our own the third, the indexes 0, 1 and 2 go to the
    // numbers 3, 1 and 2. Empty places are skipped but keep their number.
    for (const bool local : {true, false}) {
        for (int number = 1; number <= kRoomSize; ++number) {
            const std::optional<RacerRecord>& record = setup.lineup[number - 1];
            if (!record || (record->id == setup.self) != local) continue;
            const bool decidedHere = local || (record->cpuFlag && setup.self == setup.roomMaster);
            field.emplace_back(kit.engine, kit.sprite, physics_, layers_.racers,
                               Entrant{*record, field.size(), number, decidedHere},
                               Vec2{kStartX, course_.startGroundY});
        }
    }
    return field;
}

void RaceWorld::start() {
    clock_.start();
    sync_.start();
    // Attached only now, so collisions_ hears of no contact before the start. owner_ is the last
    // member and so the first destroyed, ahead of the collisions_ that this callback uses.
    physics_.setContactListener(owner_.bind([this](const Contact& contact) { collisions_.onCollision(contact); }));
    for (Racer& racer : field_) {
        const RacerRecord& record = racer.record;
        // Grows with the level: a top speed of 10 at level 5 with a launch share of 0.02 gives 10
        // * 5 * 0.02 = 1. A share of 0 leaves the velocity alone.
        const float launch = record.stats.maxSpeed * record.lv * dataOf(record.look.type).perLevel.launch;
        if (launch > 0) racer.setVelocity({launch, 0});
    }

    waitNotice_.remove();
    const DisplayObject go = newArtwork(layers_.effects.notices, "image/ui/sgo.png", kContentArea.centre());
    owner_.after(kGoNoticeTime, [go] { go.remove(); });
}

std::optional<Breakdown> RaceWorld::update() {
    // Read before the work and handed to endFrame() after it, so time spent in the update counts
    // towards the next frame: with frames at 1000 and 1016 ms and 5 ms of work, the next one
    // covers 16 ms, not 11.
    const Millis now = clock_.now();
    if (goalFlag()) {
        goalUpdate(clock_.sinceFrame());
    } else {
        raceFrame(clock_.sinceFrame());
    }
    driveComputers();
    const auto breakdown = sync_.step();
    // Tested after driveComputers(), so a computer racer that crosses in the same frame is
    // finished first. Once goalFlag() holds this is skipped, and the next update() takes the other
    // branch above.
    if (!goalFlag() && FinishLine::isCrossedBy(field_.local())) {
        finishLine_.goal(field_.local());
        attacks_.atGoal(field_.local());
        log_.hide();
    }
    clock_.endFrame(now);
    return breakdown;
}

void RaceWorld::raceFrame(Millis sinceFrame) {
    field_.updateLivePositions();
    Racer& local = field_.local();
    local.run(sinceFrame);
    local.figure.moveTo(local.position());
    camera_.follow(local);

    for (Racer& opponent : field_.opponents()) {
        if (!opponent.isDone()) opponent.run(sinceFrame);
        // Equal times are settled by index, so that no two share a place in the stack: times of
        // 40, 42 and 42 at indexes 3, 1 and 2 count 0, 1 and 2 before them. Racers who left are
        // not counted.
        const auto arrivedBefore = [&](const Racer& other) {
            const double mine = opponent.standing().finTime;
            const double theirs = other.standing().finTime;
            return other.finFlag() && (theirs < mine || (theirs == mine && other.index < opponent.index));
        };
        follow(opponent, local.position(), static_cast<int>(std::ranges::count_if(field_.opponents(), arrivedBefore)),
               static_cast<int>(std::ranges::count_if(field_.opponents(), &Racer::finFlag)));
    }
    progress_.update(items_.inkTarget());
    items_.moveInkCursor();

    attacks_.step();
    removeBrokenObstacles(course_);
    for (MovingObject& moving : course_.moveObjs) moveObj(moving, clock_.raceTime());
    log_.eventDraw(clock_.raceTime());
}

void RaceWorld::goalUpdate(Millis sinceFrame) {
    // Figures are no longer held at the screen's edges, they only ease after their bodies. The
    // camera and the moving objects are not stepped any more.
    for (Racer& opponent : field_.opponents()) {
        if (opponent.isDone()) continue;
        opponent.run(sinceFrame);
        const Vec2 shown = opponent.figure.position();
        const Vec2 velocity{opponent.speedFound, opponent.speed.y};
        opponent.figure.moveTo(shown + easingStep(opponent.position() - shown, velocity, kLeadAfterGoal));
    }
    progress_.update(std::nullopt);
    attacks_.step();
    removeBrokenObstacles(course_);
}

void RaceWorld::driveComputers() {
    for (ComputerDriver& driver : drivers_) {
        Racer& racer = driver.racer();
        if (racer.isDone()) continue;
        driver.decide((goalFlag() ? racer.position() : racer.figure.position()).x);
        if (FinishLine::isCrossedBy(racer)) finishLine_.goal(racer);
    }
}

void RaceWorld::onEvent(const RaceEvent& event) {
    // Comes before the filter, so that even an event dropped below shows that the room is alive.
    // Otherwise a busy room could pass for a silent one after the goal.
    sync_.heardSomething();
    // After the goal it only matters where the others are, and when they finish.
    const bool stillMatters = std::holds_alternative<event::Refresh>(event) ||
                              std::holds_alternative<event::CPURefresh>(event) ||
                              std::holds_alternative<event::Finish>(event);
    // A type without a receive() of its own falls to the empty template in the header, so a new
    // event compiles and is ignored until it gets an overload.
    if (!goalFlag() || stillMatters) std::visit([this](const auto& message) { receive(message); }, event);
}

void RaceWorld::receive(const event::CPURefresh& refresh) {
    for (const Whereabouts& racer : refresh.racers) sync_.receive(racer);
}

void RaceWorld::receive(const event::Jump& jump) {
    if (Racer* const racer = field_.runningOpponent(jump.racer.id)) Jumps::oJump(*racer, jump);
}

void RaceWorld::receive(const event::Attack& attack) {
    if (Racer* const racer = field_.replayed(attack.id)) attacks_.oAttack(*racer);
}

void RaceWorld::receive(const event::BlockHit& hit) {
    if (Obstacle* const obstacle = course_.obstacleNumbered(hit.obstacle)) damageObstacle(*obstacle, hit.damage);
}

void RaceWorld::receive(const event::UseItem& use) {
    if (Racer* const racer = field_.replayed(use.id)) effects_.start(*racer, use);
}

void RaceWorld::receive(const event::HitItem& hit) {
    if (field_.knows(hit.entry)) log_.add(hit.entry);
}

void RaceWorld::receive(const event::TrapHit& hit) {
    Racer* const victim = field_.replayed(hit.victim);
    // Either one unknown drops the whole message, so this hit is not logged without trapHit()
    // being called as well.
    if (!victim || !field_.knows(hit.entry)) return;
    log_.add(hit.entry);
    effects_.trapHit(*victim, nullptr);
}

void RaceWorld::receive(const event::RateRef& news) {
    if (Racer* const racer = field_.replayed(news.id)) racer->record.rate = news.rate;
}

void RaceWorld::onActorLeave(PlayerId id) {
    Racer* const racer = field_.runningOpponent(id);
    if (racer && racer->isRemote()) finishLine_.markAsLeft(*racer);
}

Standings RaceWorld::standings() const {
    // In the field's order, not by rank; a racer still on its way has a finish time of 0.
    Standings standings;
    for (const Racer& racer : field_) standings.push_back(racer.standing());
    return standings;
}

}  // namespace dashlings::race
