// Writes the name check's line for every staff character's looks, from the staff registry the
// game itself reads, so the check and the game cannot disagree about a character's pictures.
//
//   cash-staff-names OUT    "avatars ID PATTERN", one line per character

#include <cstdio>

#include "model/StaffRegistry.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cash-staff-names OUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "# Staff characters, one frame per upgrade level: as many as the character's design\n"
                 "# record has avatars. Written by the build from the staff registry.\n");
    for (const StaffMember& member : STAFF) std::fprintf(out, "avatars %d %s\n", member.id, member.figures);
    return std::fclose(out) == 0 ? 0 : 1;
}
