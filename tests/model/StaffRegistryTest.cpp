/*
 * Pins down the numbers of the staff registry: which target ids are staff, finger or machine, whom
 * an achievement id measures, and which id and layer a role has. Two tests walk a table of cases
 * and print the id on failure, so a shifted boundary names itself. The last one checks single
 * members.
 */
#include <gtest/gtest.h>

#include "model/GameConstants.h"
#include "model/StaffRegistry.h"

namespace {

TEST(StaffRegistryTest, TargetIdsSplitIntoStaffFingerAndMachine) {
    const struct {
        int id;
        TargetKind kind;
    } cases[] = {{-1, TargetKind::NONE},  {0, TargetKind::STAFF},    {8, TargetKind::STAFF},
                 {9, TargetKind::FINGER}, {10, TargetKind::MACHINE}, {11, TargetKind::NONE}};
    for (const auto& c : cases) {
        // The ids -1 and 11 lie just outside the valid range 0 to 10 and must give NONE.
        EXPECT_EQ(targetKindOf(c.id), c.kind) << c.id;
        EXPECT_EQ(isStaffId(c.id), c.kind == TargetKind::STAFF) << c.id;
    }
}

// Saves and the achievement table carry these ids, so which character each one measures is
// fixed: the boundaries of every range, and the ids between the staff's that measure nobody.
TEST(StaffRegistryTest, AchievementIdsMeasureTheirCharacter) {
    const struct {
        int id;
        int level;
        int money;
    } cases[] = {{32, -1, -1}, {33, 0, -1}, {38, 0, -1}, {39, -1, 0}, {40, 1, -1},  {45, -1, 1},
                 {50, 2, -1},  {51, -1, 2}, {52, 3, -1}, {62, 4, -1}, {63, -1, 4},  {64, 5, -1},
                 {70, 6, -1},  {75, -1, 6}, {76, 7, -1}, {80, 7, -1}, {81, -1, 7},  {82, -1, -1},
                 {93, -1, -1}, {94, 8, -1}, {98, 8, -1}, {99, -1, 8}, {100, -1, -1}};
    // An id counts by level or by money but not both, so at least one column is -1: 39 measures
    // staff member 0 by money and nobody by level.
    for (const auto& c : cases) {
        EXPECT_EQ(staffMeasuredByLevelAchievement(c.id), c.level) << c.id;
        EXPECT_EQ(staffMeasuredByMoneyAchievement(c.id), c.money) << c.id;
    }
}

TEST(StaffRegistryTest, TheGodStandsBehindTheMachineAndTheDesignerInFront) {
    // ASSERT ends the test on null, since the checks below dereference the result.
    ASSERT_NE(staffWithRole(StaffRole::GOD), nullptr);
    ASSERT_NE(staffWithRole(StaffRole::DESIGNER), nullptr);
    EXPECT_EQ(staffWithRole(StaffRole::GOD)->id, 7);
    EXPECT_EQ(staffWithRole(StaffRole::GOD)->layer(), StaffLayer::BEHIND_MACHINE);
    EXPECT_EQ(staffWithRole(StaffRole::DESIGNER)->id, 8);
    EXPECT_EQ(staffWithRole(StaffRole::DESIGNER)->layer(), StaffLayer::FRONT);
    EXPECT_EQ(staffMember(0)->layer(), StaffLayer::MACHINE);
    EXPECT_EQ(staffMember(9), nullptr) << "the finger is no staff member";
}

}  // namespace
