#pragma once

#include <string>

namespace engine {

// Art can come in variants: the same picture drawn again with some detail changed (other words
// painted in, say), named NAME@VARIANT.EXT beside NAME.EXT and of its size. While a variant is
// chosen, SpriteFrameCache gives the variant's frame for a frame name and TextureCache the
// variant's file for a picture name wherever the variant has one, else the name's own. The empty
// variant is the art as named.
void setArtVariant(const std::string& variant);
const std::string& getArtVariant();

// "buttons/ok.png" in variant "de" is "buttons/ok@de.png"; a name with no extension takes the
// suffix at its end. The name itself for the empty variant.
std::string artVariantName(const std::string& name, const std::string& variant);

// Counts the changes of variant, so a lookup kept from before can tell it may be out of date.
unsigned long getArtVariantChanges();

}  // namespace engine
