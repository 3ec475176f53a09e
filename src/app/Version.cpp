#include "app/Version.h"

const char* gameVersion() { return "0.1.0"; }
