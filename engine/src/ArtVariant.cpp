#include "engine/ArtVariant.h"

namespace engine {

namespace {
std::string chosen;
unsigned long changes = 0;
}  // namespace

void setArtVariant(const std::string& variant) {
    if (variant == chosen) return;
    chosen = variant;
    ++changes;
}

const std::string& getArtVariant() {
    return chosen;
}

std::string artVariantName(const std::string& name, const std::string& variant) {
    if (variant.empty()) return name;
    // The extension is what follows the last dot of the last path part.
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const size_t at = hasExtension ? dot : name.size();
    return name.substr(0, at) + "@" + variant + name.substr(at);
}

unsigned long getArtVariantChanges() {
    return changes;
}

}  // namespace engine
