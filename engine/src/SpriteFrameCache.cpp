#include "engine/SpriteFrameCache.h"

#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
SpriteFrameCache* instance = nullptr;

// An empty result means the file was not found. Absolute paths skip the FileUtils lookup and must
// name a regular file.
std::string resolve(const std::string& name) {
    if (FileUtils::isAbsolutePath(name)) return FileUtils::isRegularFile(name) ? name : std::string();
    return FileUtils::getInstance()->fullPathForFilename(name);
}

// Tries the names from the metadata in the order of the keys below, each beside the sheet first
// and then through resolve. An empty result means that none was found.
std::string textureFileFor(const PlistValue& metadata, const std::string& plistPath) {
    namespace fs = std::filesystem;
    fs::path sheet(plistPath);
    std::vector<std::string> candidates;
    for (const char* key : {"realTextureFileName", "textureFileName"})
        if (const PlistValue* v = metadata.find(key); v && !v->asString().empty())
            candidates.push_back(v->asString());
    // With no name in the metadata, the sheet's own is used: "ui/icons.plist" leads to
    // "icons.png". This is not tried when a name is given but its file is missing.
    if (candidates.empty()) candidates.push_back(sheet.stem().string() + ".png");
    for (const auto& name : candidates) {
        // If name is an absolute path, the / operator drops the parent and yields name itself.
        std::string beside = (sheet.parent_path() / name).string();
        if (FileUtils::isRegularFile(beside)) return beside;
        if (std::string found = resolve(name); !found.empty()) return found;
    }
    return std::string();
}

struct FrameEntry {
    Rect rect;
    Vec2 offset;
    Size sourceSize;
    bool rotated = false;
    // Tells a size that was read from one that was not; without it the loader uses the rectangle's
    // size.
    bool haveSourceSize = false;
    std::vector<std::string> aliases;
};

// Reads one frame in the layout its format number calls for. Formats 0 and 3 have branches of
// their own; 1 and 2 share the code at the end. False means that the rectangle could not be
// parsed.
bool readFrame(const PlistValue& dict, int format, FrameEntry& entry) {
    auto text = [&](const char* key) {
        const PlistValue* v = dict.find(key);
        return v ? v->asString() : std::string();
    };
    auto number = [&](const char* key) {
        const PlistValue* v = dict.find(key);
        return v ? float(v->asNumber()) : 0.0f;
    };
    if (format == 0) {
        entry.rect = Rect(number("x"), number("y"), number("width"), number("height"));
        entry.offset = Vec2(number("offsetX"), number("offsetY"));
        entry.sourceSize = Size(number("originalWidth"), number("originalHeight"));
        // Absent numbers read as 0, so a source size counts only when both sides are positive.
        entry.haveSourceSize = entry.sourceSize.width > 0 && entry.sourceSize.height > 0;
        return true;
    }
    if (format == 3) {
        if (!parsePlistRect(text("textureRect"), entry.rect)) return false;
        parsePlistPoint(text("spriteOffset"), entry.offset);
        entry.haveSourceSize = parsePlistSize(text("spriteSourceSize"), entry.sourceSize);
        if (const PlistValue* r = dict.find("textureRotated")) entry.rotated = r->asBool();
        if (const PlistValue* a = dict.find("aliases"))
            for (const auto& alias : a->array) entry.aliases.push_back(alias.asString());
        return true;
    }
    if (!parsePlistRect(text("frame"), entry.rect)) return false;
    entry.haveSourceSize = parsePlistSize(text("sourceSize"), entry.sourceSize);
    if (!parsePlistPoint(text("offset"), entry.offset)) {
        Rect colour;
        if (entry.haveSourceSize && parsePlistRect(text("sourceColorRect"), colour)) {
            // Without an offset, it is worked out from the centre of the colour rectangle, with y
            // reversed. In a 100 x 100 source, a rectangle at (10, 20) of size 60 x 40 has its
            // centre at (40, 40), giving (40 - 50, 50 - 40) = (-10, 10).
            entry.offset = Vec2(colour.getMidX() - entry.sourceSize.width / 2,
                                entry.sourceSize.height / 2 - colour.getMidY());
        }
    }
    if (const PlistValue* r = dict.find("rotated")) entry.rotated = r->asBool();
    return true;
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!instance) instance = new SpriteFrameCache();
    return instance;
}

// Deletes the cache along with its references to the frames; the next getInstance starts a new
// one.
void SpriteFrameCache::destroyInstance() {
    ++changes_;
    delete instance;
    instance = nullptr;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string path = resolve(plist);
    if (path.empty()) {
        log("SpriteFrameCache: no sprite sheet '%s'", plist.c_str());
        return false;
    }
    // Compared by resolved path, so two spellings of one file count as the same sheet. Frames
    // removed by name do not come back through a second load; removeSpriteFrames has to clear this
    // record first.
    if (loadedSheets_.count(path)) return true;

    bool ok = false;
    std::string xml = FileUtils::getInstance()->getStringFromFile(path, &ok);
    std::string error;
    PlistValue root = ok ? parsePropertyList(xml, &error) : PlistValue();
    if (!ok || !root.isDict()) {
        log("SpriteFrameCache: cannot read sprite sheet '%s': %s", plist.c_str(),
            ok ? (error.empty() ? "no dictionary at the top" : error.c_str()) : "unreadable");
        return false;
    }
    const PlistValue* frames = root.find("frames");
    const PlistValue* metadata = root.find("metadata");
    if (!frames || !frames->isDict()) {
        log("SpriteFrameCache: sprite sheet '%s' has no frames", plist.c_str());
        return false;
    }
    // Stands in for absent metadata, and must live as long as the pointer to it is used below.
    PlistValue noMetadata;
    if (!metadata) metadata = &noMetadata;
    // The format assumed when the metadata does not state one.
    int format = 2;
    if (const PlistValue* f = metadata->find("format")) format = int(f->asNumber());
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: sprite sheet '%s' has format %d; 0 to 3 are read", plist.c_str(), format);
        return false;
    }
    // The texture is found before any frame is stored, so a sheet without one leaves the cache as
    // it was.
    std::string textureFile = textureFileFor(*metadata, path);
    Texture* texture = textureFile.empty() ? nullptr : TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: no texture for sprite sheet '%s'", plist.c_str());
        return false;
    }

    for (const auto& [name, dict] : frames->dict) {
        FrameEntry entry;
        if (!dict.isDict() || !readFrame(dict, format, entry)) {
            log("SpriteFrameCache: frame '%s' in '%s' has no rectangle; skipped", name.c_str(),
                plist.c_str());
            continue;
        }
        // Skipping here affects this frame alone; the rest of the sheet still loads.
        if (entry.rotated) {
            log("SpriteFrameCache: frame '%s' in '%s' is rotated, which is not supported; skipped",
                name.c_str(), plist.c_str());
            continue;
        }
        Size source = entry.haveSourceSize ? entry.sourceSize : entry.rect.size;
        SpriteFrame* frame = SpriteFrame::create(texture, entry.rect, entry.offset, source);
        if (!frame) {
            log("SpriteFrameCache: frame '%s' in '%s' is skipped", name.c_str(), plist.c_str());
            continue;
        }
        // A name already in the cache is replaced, so the sheet loaded last wins. Aliases lead to
        // the same frame object and are not counted separately in changes_.
        frames_[name] = frame;
        for (const auto& alias : entry.aliases) frames_[alias] = frame;
        ++changes_;
    }
    // Recorded at the very end, so a load that failed above can be tried again.
    loadedSheets_.insert(path);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    std::string path = resolve(plist);
    return !path.empty() && loadedSheets_.count(path) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frames_[name] = frame;
    ++changes_;
}

// Logs a missing name the first time it is asked for: insert reports true just once per name.
// findSpriteFrame does the same lookup silently.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame && reported_.insert(name).second) log("SpriteFrameCache: no sprite frame '%s'", name.c_str());
    return frame;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    if (const std::string& variant = getArtVariant(); !variant.empty()) {
        if (auto found = frames_.find(artVariantName(name, variant)); found != frames_.end())
            return found->second.get();
    }
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // An unknown name changes nothing and leaves the count alone.
    if (frames_.erase(name)) ++changes_;
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    // Forgetting the sheets as well lets them be loaded again; otherwise addSpriteFramesWithFile
    // would return true without restoring a frame.
    loadedSheets_.clear();
    ++changes_;
}

}  // namespace engine
