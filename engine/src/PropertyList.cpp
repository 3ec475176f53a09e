/*
 * Reads an XML property list into a tree of PlistValue nodes and converts their text on request.
 * parsePropertyList() loads the document and hands the first element inside the plist root to
 * readValue(), which calls itself for dictionaries and arrays. A non-empty error string is the
 * only sign of failure, passed up through the levels until the whole result is dropped. The point,
 * size and rectangle parsers are separate and work on plain strings.
 */
#include "engine/PropertyList.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
PlistValue readValue(const pugi::xml_node& node, int depth, std::string& error) {
    PlistValue value;
    // Bounds the recursion. The top value has depth 0, so depth 64 is still read and depth 65
    // fails.
    if (depth > 64) {
        error = "nested too deeply";
        return value;
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        value.type = PlistValue::Type::DICT;
        std::string key;
        bool haveKey = false;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Skips whatever is not an element, such as comments, which would otherwise be taken
            // for values.
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") == 0) {
                key = child.text().get();
                haveKey = true;
                continue;
            }
            // Keys and values must alternate, as a value belongs to the key before it. If two keys
            // follow each other, the later one replaces the earlier.
            if (!haveKey) {
                error = "dictionary value without a key";
                return PlistValue();
            }
            // Entries stay in document order and duplicate keys are kept; find() returns the first
            // of them.
            value.dict.push_back(PlistEntry{key, readValue(child, depth + 1, error)});
            if (!error.empty()) return PlistValue();
            haveKey = false;
        }
    } else if (std::strcmp(name, "array") == 0) {
        value.type = PlistValue::Type::ARRAY;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            value.array.push_back(readValue(child, depth + 1, error));
            if (!error.empty()) return PlistValue();
        }
    } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
               std::strcmp(name, "data") == 0) {
        value.type = PlistValue::Type::STRING;
        value.text = node.text().get();
    } else if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
        value.type = name[0] == 'i' ? PlistValue::Type::INTEGER : PlistValue::Type::REAL;
        // The text is kept beside the number, so asString() returns it as written: "1.50" stays
        // "1.50" though the number is 1.5. Text that is no number gives 0.
        value.text = node.text().get();
        value.number = std::strtod(value.text.c_str(), nullptr);
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        value.type = PlistValue::Type::BOOLEAN;
        value.flag = name[0] == 't';
    } else {
        error = std::string("unknown element <") + name + ">";
    }
    return value;
}

// Pulls the numbers out of "{{1,2},{3,4}}" in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9')) {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot starts no number, so step past it; otherwise the loop would stay
            // on it forever.
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}
}  // namespace

const PlistValue* PlistValue::find(const std::string& key) const {
    // A linear search, which suits small dictionaries; the pointer is into this value and lasts
    // only while its dict is unchanged.
    for (const auto& entry : dict)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

std::string PlistValue::asString() const {
    switch (type) {
        case Type::STRING:
        case Type::INTEGER:
        case Type::REAL:
            return text;
        case Type::BOOLEAN:
            return flag ? "true" : "false";
        default:
            return std::string();
    }
}

double PlistValue::asNumber() const {
    switch (type) {
        case Type::INTEGER:
        case Type::REAL:
            return number;
        case Type::STRING:
            // Reads as far as the text is a number: "12px" gives 12 and "abc" gives 0.
            return std::strtod(text.c_str(), nullptr);
        case Type::BOOLEAN:
            return flag ? 1 : 0;
        default:
            return 0;
    }
}

bool PlistValue::asBool() const {
    switch (type) {
        case Type::BOOLEAN:
            return flag;
        case Type::INTEGER:
        case Type::REAL:
            return number != 0;
        case Type::STRING:
            // Just these exact spellings count as true, so "yes" and "True" are false.
            return text == "true" || text == "YES" || text == "1";
        default:
            return false;
    }
}

PlistValue parsePropertyList(const std::string& xml, std::string* error) {
    std::string problem;
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    PlistValue result;
    if (!parsed) {
        problem = parsed.description();
    } else {
        pugi::xml_node root = document.child("plist");
        pugi::xml_node top;
        if (root) {
            // Only the first element is the value; text or comments before it are passed over and
            // later elements are ignored.
            for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
                if (child.type() == pugi::node_element) {
                    top = child;
                    break;
                }
        }
        if (!top) {
            problem = "no <plist> element with a value";
        } else {
            result = readValue(top, 0, problem);
        }
    }
    // A failure deep inside may leave part of a tree, so callers get an empty value instead. On
    // success the error text is set to empty.
    if (!problem.empty()) result = PlistValue();
    if (error) *error = problem;
    return result;
}

bool parsePlistPoint(const std::string& text, Vec2& out) {
    auto n = numbersIn(text);
    // Too few numbers leave out untouched, so a caller's default survives; extra ones are ignored.
    // The size and rectangle forms do the same.
    if (n.size() < 2) return false;
    out = Vec2(n[0], n[1]);
    return true;
}

bool parsePlistSize(const std::string& text, Size& out) {
    auto n = numbersIn(text);
    if (n.size() < 2) return false;
    out = Size(n[0], n[1]);
    return true;
}

bool parsePlistRect(const std::string& text, Rect& out) {
    auto n = numbersIn(text);
    if (n.size() < 4) return false;
    // Origin first, then size: "{{1,2},{3,4}}" gives origin (1, 2), width 3 and height 4.
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

}  // namespace engine
