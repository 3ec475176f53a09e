#pragma once

#include <string>

// Where a glyph comes from when the font a label asks for lacks it. The display font has no narrow
// no-break space, which French digit groups use; the game's bold text font has every glyph the
// catalogues and the number formats need. Null: the font draws all of them itself.
const char* glyphFallbackFont(const std::string& font);
