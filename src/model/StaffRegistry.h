#pragma once

// Everything the code knows about each staff character, in one row per character. The design
// table (character.json) holds the numbers: names, prices, damage, looks. The game, its start-up
// check and the build's name check all read the rows below. This header includes nothing, so
// the build's host tools can read it too.

// A part a character plays beyond hitting the machine.
enum class StaffRole {
    NONE,
    // Stands in the sky behind the machine.
    GOD,
    // Stands in front of everything; hiring it is worth an analytics event.
    DESIGNER,
};

// Which layer of the play scene a character's figure is put on.
enum class StaffLayer { MACHINE, BEHIND_MACHINE, FRONT };

struct StaffMember {
    // Saves, events and the design tables use it; it never changes.
    int id;
    // The figure folder and the frame pattern of its looks, one frame per upgrade level.
    const char* figures;
    // Where it stands, in design points, and whether that point is its feet or its centre.
    float x;
    float y;
    bool anchoredAtFeet;
    // Its order on its layer (higher in front).
    int z;
    StaffRole role;
    // The achievement effect kind that raises this character's earnings alone, 0 for none (the
    // effect kind 0 raises every character's).
    int ownAchievementEffect;
    // The achievements that measure its level (a range of ids) and its earnings (one id).
    int firstLevelAchievement;
    int lastLevelAchievement;
    int moneyAchievement;
    // Its place in the list of a new game, which every save then keeps.
    int newGameSlot;

    constexpr StaffLayer layer() const {
        return role == StaffRole::GOD        ? StaffLayer::BEHIND_MACHINE
               : role == StaffRole::DESIGNER ? StaffLayer::FRONT
                                             : StaffLayer::MACHINE;
    }
};

// Rows in id order: STAFF[id].id == id.
inline constexpr StaffMember STAFF[] = {
    {0, "grandma/grandma-%d.png", 340, 10, true, 2, StaffRole::NONE, 1, 33, 38, 39, 4},
    {1, "kid/kid-%d.png", 868, 150, false, 1, StaffRole::NONE, 0, 40, 44, 45, 6},
    {2, "ceo/ceo-%d.png", 650, 20, true, 1, StaffRole::NONE, 0, 46, 50, 51, 0},
    {3, "goverment/goverment-%d.png", 850, 354, false, 1, StaffRole::NONE, 0, 52, 56, 57, 3},
    {4, "hacker/hacker-%d.png", 200, 156, false, 1, StaffRole::NONE, 0, 58, 62, 63, 5},
    {5, "super-man/superman%d.png", 100, 388, false, 1, StaffRole::NONE, 0, 64, 68, 69, 7},
    {6, "ghost/ghost-%d.png", 670, 393, false, 1, StaffRole::NONE, 0, 70, 74, 75, 1},
    {7, "god/god-%d.png", 461, 327, false, 1, StaffRole::GOD, 0, 76, 80, 81, 2},
    {8, "game-designer/gamedesigner-%d.png", 102, 122, false, 5, StaffRole::DESIGNER, 2, 94, 98, 99, 8},
};

inline constexpr int CHARACTER_COUNT = int(sizeof(STAFF) / sizeof(STAFF[0]));

// The row of a staff id, or null for any other id.
constexpr const StaffMember* staffMember(int id) {
    return id >= 0 && id < CHARACTER_COUNT ? &STAFF[id] : nullptr;
}

// The character with a role, or null when none plays it.
constexpr const StaffMember* staffWithRole(StaffRole role) {
    for (const StaffMember& member : STAFF)
        if (member.role == role) return &member;
    return nullptr;
}

// The staff ids in the order a new game lists them.
struct StaffOrder {
    int ids[CHARACTER_COUNT];
};
constexpr StaffOrder newGameOrder() {
    StaffOrder order{};
    for (const StaffMember& member : STAFF) order.ids[member.newGameSlot] = member.id;
    return order;
}

// The character whose level (or, for its money achievement, earnings) an achievement measures;
// -1 for none.
constexpr int staffMeasuredByLevelAchievement(int achievementId) {
    for (const StaffMember& member : STAFF)
        if (achievementId >= member.firstLevelAchievement && achievementId <= member.lastLevelAchievement)
            return member.id;
    return -1;
}
constexpr int staffMeasuredByMoneyAchievement(int achievementId) {
    for (const StaffMember& member : STAFF)
        if (achievementId == member.moneyAchievement) return member.id;
    return -1;
}

constexpr bool staffRowsHold() {
    bool slotTaken[CHARACTER_COUNT] = {};
    for (int i = 0; i < CHARACTER_COUNT; ++i) {
        const StaffMember& member = STAFF[i];
        if (member.id != i || member.newGameSlot < 0 || member.newGameSlot >= CHARACTER_COUNT) return false;
        if (slotTaken[member.newGameSlot]) return false;
        slotTaken[member.newGameSlot] = true;
    }
    return true;
}
static_assert(staffRowsHold(), "staff rows must be in id order and fill every new-game slot once");
