#pragma once

// ActionInstant lives beside ActionInterval; this header exists so either name can be included.
#include "engine/ActionInterval.h"
