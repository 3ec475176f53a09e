#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/ArtVariant.h"
#include "engine/SpriteFrame.h"

namespace engine {

// The frames of every loaded sprite sheet, by name ("buttons/buttonGreen.png").
//
// A sheet is an XML property list beside its texture, as texture-packing tools write it:
//   root dict: "frames" (dict: frame name -> frame dict), "metadata" (dict)
//   metadata:  "format" (integer 0..3, default 2), "realTextureFileName" or else "textureFileName"
//              (the texture file, relative to the sheet's folder; without either, the sheet's own
//              name with ".png")
//   format 1/2 frame dict: "frame" "{{x,y},{w,h}}", "offset" "{x,y}", "rotated" (format 2),
//              "sourceSize" "{w,h}", "sourceColorRect" "{{x,y},{w,h}}" (the trimmed part's place in
//              the untrimmed picture, from its top-left; read only when "offset" is missing)
//   format 3 frame dict:   "textureRect", "spriteOffset", "textureRotated", "spriteSourceSize",
//              "aliases" (array of further names for the same frame)
//   format 0 frame dict:   "x", "y", "width", "height", "offsetX", "offsetY", "originalWidth",
//              "originalHeight"
// Rectangles are in texture pixels from the top-left; offsets are in pixels, y up. Rotated frames are
// not supported: each is logged and skipped. A missing offset is (0, 0); a missing source size is the
// frame's own size.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Loads a sheet by name (resolved through FileUtils). Loading it again does nothing.
    // Returns false (and logs) when the sheet or its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame of that name, or null; a missing name is logged once. While an art variant is
    // chosen (ArtVariant.h), the variant's frame of the name where it has one.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // Like getSpriteFrameByName without the log line.
    SpriteFrame* findSpriteFrame(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }
    // Counts every change to the frames of any cache so far, and of art variant: while it stays
    // the same, a frame looked up by name earlier is still the one the name gives.
    static unsigned long getChangeCount() { return changes_ + getArtVariantChanges(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> loadedSheets_;
    std::set<std::string> reported_;
    inline static unsigned long changes_ = 0;
};

}  // namespace engine
