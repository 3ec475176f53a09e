#pragma once

#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

struct PlistEntry;

// One value of an XML property list: text, number, flag, dictionary (keys in file order) or array.
// <date> and <data> are kept as their text.
struct PlistValue {
    enum class Type { NONE, STRING, INTEGER, REAL, BOOLEAN, DICT, ARRAY };

    Type type = Type::NONE;
    std::string text;
    double number = 0;
    bool flag = false;
    // A named entry type rather than std::pair: a pair cannot hold PlistValue before it is complete,
    // and clang refuses that where GCC lets it pass.
    std::vector<PlistEntry> dict;
    std::vector<PlistValue> array;

    bool isNone() const { return type == Type::NONE; }
    bool isDict() const { return type == Type::DICT; }
    // A member of a dictionary, or null.
    const PlistValue* find(const std::string& key) const;
    // Text as it is, numbers written out, flags as "true"/"false".
    std::string asString() const;
    // Numbers, numeric text and flags (1/0); 0 otherwise.
    double asNumber() const;
    // Flags, non-zero numbers and the text "true"/"YES"/"1".
    bool asBool() const;
};

// One key and its value in a dictionary; named like a pair's members.
struct PlistEntry {
    std::string first;
    PlistValue second;
};

// Reads the XML form of a property list (<plist><dict>...</dict></plist>). On failure the result is
// a NONE value and *error says why.
PlistValue parsePropertyList(const std::string& xml, std::string* error = nullptr);

// The geometry strings of sprite-sheet property lists: "{x,y}", "{w,h}", "{{x,y},{w,h}}".
// Each returns false when the text does not hold enough numbers.
bool parsePlistPoint(const std::string& text, Vec2& out);
bool parsePlistSize(const std::string& text, Size& out);
bool parsePlistRect(const std::string& text, Rect& out);

}  // namespace engine
