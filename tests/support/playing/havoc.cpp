/*
 * Runs several players against one server and room service, all on the world's clock. Before each
 * frame a player first redraws whichever of its mood, web and room line have run out, then acts on
 * them. After the set time the spells stop, the faults are lifted, and each player must reach the
 * home screen and then a race's result. Seeded draws and a trace of requests, sounds and tables
 * let two runs be compared.
 */
#include "support/playing/havoc.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "support/monkey.h"
#include "support/playing/calm_player.h"
#include "support/playing/whole_game.h"

namespace dashlings::test {
namespace {

/// Six minutes for an entry point to come back, and as long again for the race in hand and a new one.
constexpr Millis kTimeToRecover = 12min;

// Idle leaves the game running untouched, while Away suspends it as well.
enum class Mood { Calm, Fidgety, Wild, Idle, Away };
enum class Web { Sound, Patchy, LosesRequests, LosesReplies };

/// Something that holds for a while, and is then drawn anew.
template <class Value>
struct Spell {
    // An `until` of zero has already run out, so a fresh spell is drawn anew at the next `suffer`.
    Value value{};
    Millis until{};
};

/// One player with a device and a line to the server.
class Victim {
public:
    Victim(TestWorld& world, std::uint64_t seed, HavocTally& tally)
        : world_(world), tally_(tally), random_(seed), monkey_(seed + 1), calm_(seed + 2) {
        // Leaving is allowed here because `act` reopens a game that has exited.
        monkey_.mayExit = true;
        use(random_.oneIn(3) ? world.addDevice() : addVeteran(seed));
        device_->platform.deviceInfo = {random_.oneIn(2) ? DeviceKind::Ios : DeviceKind::Android,
                                        random_.oneIn(2) ? "ja" : "en"};
    }

    /// Either comes before every frame.
    void suffer() {
        if (now() >= mood_.until) changeMood();
        if (now() >= web_.until) changeWeb();
        if (now() >= roomsCut_.until) changeRooms();
        if (random_.oneIn(20'000)) restart();
        act();
    }
    // Called every frame in place of `suffer`, so no spell is redrawn. The line is restored each
    // time because `act` may have swapped the device. Latency and delay stay as last drawn.
    void recover() {
        setMood(Mood::Calm);
        web_.value = Web::Sound;
        world_.rooms.restore(device_->number);
        act();
        wasHome_ |= device_->isOn(ScreenId::Home);
        // Needs `act` to have run first, since `watch` sets `isRacing_` there. Home must have been
        // seen during the recovery itself; a result left over from the havoc does not count.
        hasRecovered_ |= wasHome_ && device_->isOn(ScreenId::Game) && !isRacing_ && device_->shows(kGoHome);
    }

    bool hasRecovered() const { return hasRecovered_; }

    std::string screen() const {
        std::string names;
        for (const Drawn& drawn : device_->look()) names += drawn.name + ' ';
        return names;
    }

    /// Also counts what was bought on the device, so it comes once at the device's end.
    void inspect() {
        for (const auto& [name, text] : device_->platform.files().documents) {
            EXPECT_EQ(name.find("damaged"), name.npos) << name << ": " << text;
        }
        // Loads from a copy, so that whatever loading changes stays off the device.
        HeadlessFiles copy = device_->platform.files();
        SaveData stored(copy);
        for (const Section section : kLoadedSections) {
            const FileHealth health = stored.load(section);
            // Sound sections are demanded only once the game has prepared its saves; before that,
            // some may not have been written.
            if (device_->game && device_->saves().isPrepared()) {
                EXPECT_EQ(health, FileHealth::Sound) << nameOf(section);
            }
        }
        tally_.purchases +=
            std::ranges::count(device_->platform.store().finished, Transaction::State::Purchased, &Transaction::state);
        for (const std::string& request : device_->requests()) tally_.trace += request + '\n';
        for (const std::string& sound : device_->platform.audio().played) tally_.trace += sound + '\n';
    }

private:
    Millis now() const { return world_.clock.now(); }
    // Works in thousandths of `most`: a draw of 500 with 15s gives 7.5s from now.
    Millis inUpTo(Millis most) { return now() + most * random_.roll(1000) / 1000; }

    GameDevice& addVeteran(std::uint64_t seed) {
        return world_.addPlayer("V" + std::to_string(seed % 1000), [this](Sections& saves) {
            // One veteran in four is down to a single entry point and the rest are one short of
            // full, so both ends of the range are near.
            saves.data = {.money = random_.oneIn(2) ? random_.roll(60) : random_.roll(20'000),
                          .rate = random_.between(0, 3000),
                          .matchNumPL = random_.roll(300),
                          .limit = random_.oneIn(4) ? 1 : kMaxEntryPoints - 1,
                          .limRepTime = world_.clock.deviceTime(),
                          .ticket = random_.between(0, 1)};
        });
    }

    void use(GameDevice& device) {
        device_ = &device;
        // Captures `this`, so a Victim must keep its address; the list in `wreakHavoc` sees to
        // that.
        device.platform.http().server = [this](const HttpRequest& request) { return answer(request); };
        // The empty mood is Calm, which matches a device that has not been suspended. Left at
        // Away, the next change would send it a Resume without a Suspend.
        mood_ = {};
        roomsCut_ = {};
    }

    void restart() {
        // The old device must be inspected before it is replaced, or its purchases and trace would
        // be lost.
        inspect();
        // Cut first, so that the service learns of the switched-off device only by its silence.
        world_.rooms.cut(device_->number);
        use(world_.reopen(*device_));
        ++tally_.restarts;
    }

    NetworkEvent answer(const HttpRequest& request) {
        const bool isUnlucky = web_.value == Web::Patchy && random_.oneIn(4);
        if (web_.value == Web::LosesRequests || isUnlucky) return {.isError = true};
        // The server does its work even when the reply is then lost, so the game sees an error for
        // a request that took effect.
        const NetworkEvent reply = world_.answer(request);
        return web_.value == Web::LosesReplies ? NetworkEvent{.isError = true} : reply;
    }

    void changeMood() {
        // Calm and Wild are listed twice, so each has two chances in six, with a long and a short
        // limit.
        constexpr std::pair<Mood, Millis> kLongest[]{{Mood::Calm, 60s}, {Mood::Calm, 10s}, {Mood::Fidgety, 40s},
                                                     {Mood::Wild, 20s}, {Mood::Wild, 1s},  {Mood::Idle, 5s}};
        const auto [mood, longest] = random_.oneIn(12)
                                         ? std::pair<Mood, Millis>(Mood::Away, random_.oneIn(2) ? 1s : 20s)
                                         : random_.pick(kLongest);
        setMood(mood);
        mood_.until = inUpTo(longest);
    }

    void setMood(Mood mood) {
        // Sends an event only on entering or leaving Away, so Suspend and Resume take turns, and
        // `recover` may ask for Calm every frame.
        if ((mood == Mood::Away) != (mood_.value == Mood::Away)) {
            device_->platform.send(mood == Mood::Away ? SystemEvent::Suspend : SystemEvent::Resume);
            tally_.suspensions += mood == Mood::Away;
        }
        mood_.value = mood;
    }

    void changeWeb() {
        // Only a sound web can break, so a fault is followed by a sound spell and the game gets a
        // chance to catch up.
        const bool breaks = web_.value == Web::Sound && random_.oneIn(2);
        web_ = {breaks ? static_cast<Web>(random_.roll(3)) : Web::Sound, inUpTo(breaks ? 15s : 50s)};
        device_->platform.http().latency = 1ms * random_.roll(random_.oneIn(5) ? 3000 : 300);
        tally_.networkCuts += breaks;
    }

    void changeRooms() {
        // As with the web, a cut is followed by a spell with the line restored.
        const bool breaks = !roomsCut_.value && random_.oneIn(3);
        roomsCut_ = {breaks, inUpTo(breaks ? 15s : 80s)};
        breaks ? world_.rooms.cut(device_->number) : world_.rooms.restore(device_->number);
        world_.rooms.setDelay(device_->number, 1ms * random_.roll(random_.oneIn(5) ? 1500 : 150));
        tally_.networkCuts += breaks;
    }

    void act() {
        if (device_->engine.hasExited()) restart();
        // A device without a game has no saves or screen to look at yet.
        if (!device_->game) return;
        watch();
        const Mood mood = mood_.value;
        if (mood == Mood::Calm || mood == Mood::Fidgety) calm_.play(*device_);
        // A fidgety player plays properly and also meddles in about one frame in fifteen.
        if (mood == Mood::Wild || (mood == Mood::Fidgety && random_.oneIn(15))) monkey_.meddle(*device_);
    }

    void watch() {
        const DataSection& data = device_->saves().data;
        // A failed assertion leaves only this method; `wreakHavoc` asks for fatal failures to end
        // the run.
        ASSERT_GE(data.money, 0);
        ASSERT_GE(data.ticket, 0);
        ASSERT_TRUE(data.limit >= 0 && data.limit <= kMaxEntryPoints) << data.limit << " entry points";

        const race::RaceWorld* race = raceOn(device_->gm());
        // Stores the new state before returning, so a race is counted once, in the first frame it
        // is seen, and its end is noticed too.
        if (std::exchange(isRacing_, race != nullptr) || !race) return;
        ++tally_.racesBegun;
        tally_.racesWithPeople += std::ranges::any_of(race->field(), &race::Racer::isRemote);
    }

    TestWorld& world_;
    HavocTally& tally_;
    Random random_;
    Monkey monkey_;
    CalmPlayer calm_;
    GameDevice* device_ = nullptr;

    Spell<Mood> mood_;
    Spell<Web> web_;
    Spell<bool> roomsCut_;
    bool isRacing_ = false;
    bool wasHome_ = false;
    bool hasRecovered_ = false;
};

}  // namespace

void wreakHavoc(std::uint64_t seed, Millis duration, HavocTally& tally) {
    SCOPED_TRACE("havoc with seed " + std::to_string(seed));
    std::list<Victim> victims;  // They outlive the games, which still post as they end.
    TestWorld world(addEveryScreen, seed);
    setLogLevel(LogLevel::Off);
    // Players are ten apart and each uses three seeds in a row: seed 7 gives 700 to 702, then 710
    // to 712.
    for (int number = 0; number < race::kRoomSize; ++number)
        victims.emplace_back(world, seed * 100 + number * 10, tally);

    for (const Millis end = world.clock.now() + duration; world.clock.now() < end; world.runFrames()) {
        for (Victim& victim : victims) victim.suffer();
        if (testing::Test::HasFatalFailure()) return;
    }
    const auto allRecover = [&] {
        // Those who have recovered keep playing, as the others may still need company and time.
        for (Victim& victim : victims) victim.recover();
        // A fatal failure also ends the wait, instead of letting it run to the limit.
        return std::ranges::all_of(victims, &Victim::hasRecovered) || testing::Test::HasFatalFailure();
    };
    EXPECT_TRUE(world.runUntil(allRecover, kTimeToRecover));
    for (Victim& victim : victims) {
        EXPECT_TRUE(victim.hasRecovered()) << "A dead end, showing " << victim.screen();
        victim.inspect();
    }
    for (const char* table : {"players", "flags", "recordtime"}) {
        // Sorted by id, so that the trace does not depend on the order in which the database
        // returns rows.
        for (const auto& row : world.sql(std::string("SELECT * FROM ") + table + " ORDER BY id")) {
            for (const std::string& value : row) tally.trace += value + ' ';
            tally.trace += '\n';
        }
    }
}

}  // namespace dashlings::test
