/*
 * Checks that a recorder keeps one racer's jumps and attacks with their positions, and writes them
 * to a file when that racer finishes.
 */
#include "race/recorder.h"

#include <gtest/gtest.h>

#include "support/racing/trial_race.h"

namespace dashlings::race {
namespace {

TEST(Recorder, KeepsThePlayersOwnActionsAndSavesThemAtTheOwnGoal) {
    test::HeadlessFiles files;
    SaveData save(files);
    Recorder recorder(save, test::racerOf(1, Character::Egg2));
    recorder.note(event::Jump{{1}}, 100);
    recorder.note(event::Jump{{4}}, 200);
    recorder.note(event::Attack{1}, 300);
    recorder.note(event::Finish{4}, 400);
    EXPECT_FALSE(files.documents.contains("cpu.txt"));
    recorder.note(event::Finish{1}, 500);

    EXPECT_TRUE(files.documents.contains("cpu.txt"));
    // Of the notes at 100 to 500, only racer 1's jump at 100 and attack at 300 remain; finishes
    // are not stored as actions.
    ASSERT_EQ(save.cpu->data.size(), 2u);
    EXPECT_EQ(save.cpu->data[0].action, CpuSection::Action::Jump);
    EXPECT_EQ(save.cpu->data[1].action, CpuSection::Action::Attack);
    EXPECT_EQ(save.cpu->data[1].x, 300);
}

}  // namespace
}  // namespace dashlings::race
