// The property-list reader and its geometry strings on any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/PropertyList.h"

namespace {

// Walks the whole tree, as the sprite-sheet loader reads it.
size_t visit(const engine::PlistValue& value) {
    size_t n = 1 + value.asString().size() + size_t(value.asBool());
    for (const auto& [key, member] : value.dict) n += key.size() + visit(member);
    for (const auto& element : value.array) n += visit(element);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const engine::PlistValue list = engine::parsePropertyList(text, &error);
    volatile size_t seen = visit(list);
    (void)seen;
    engine::Vec2 point;
    engine::Size extent;
    engine::Rect rect;
    engine::parsePlistPoint(text, point);
    engine::parsePlistSize(text, extent);
    engine::parsePlistRect(text, rect);
    return 0;
}
