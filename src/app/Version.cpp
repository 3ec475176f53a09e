#include "app/Version.h"

// CASH_VERSION comes from the project's version in CMakeLists.txt.
const char* gameVersion() {
    return CASH_VERSION;
}
