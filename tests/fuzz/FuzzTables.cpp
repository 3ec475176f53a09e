// The four design-table loaders on any text: none may crash, hang or leak, whatever the shape.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/AtmInformation.h"
#include "data/DesignTables.h"
#include "data/EntityRepository.h"
#include "data/FingerInformation.h"
#include "engine/Array.h"
#include "engine/Log.h"
#include "engine/Ref.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture quiet;
    engine::ScopedAutoreleasePool pool;
    loadCharacterTable(text, *EntityRepository::create());
    loadFingerTable(text, *FingerInformation::create());
    loadAtmTable(text, *AtmInformation::create());
    loadAchievementTable(text, *engine::Array::create());
    return 0;
}
