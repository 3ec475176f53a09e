#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

// A place in a parsed JSON tree. Asking for what is not there (a member of a non-object, an
// element past the end) gives a missing node, and every read of a missing node, or of a node of
// another JSON type than the one asked for, returns the default. So loaders read straight down
// a path and only say what a missing value becomes.
class JsonNode {
public:
    JsonNode() = default;
    explicit JsonNode(const nlohmann::json* node) : node_(node) {}

    bool isMissing() const { return node_ == nullptr; }
    bool isObject() const;
    bool isArray() const;
    bool isNumber() const;
    bool isString() const;

    // The member of that name when this is an object that has it.
    JsonNode member(const std::string& name) const;
    // The element at index when this is an array that long.
    JsonNode element(size_t index) const;
    // The number of elements of an array; 0 for anything else.
    size_t count() const;

    // A JSON string's text.
    std::string asString(const std::string& fallback) const;
    // A JSON number cut toward zero (and kept within the range of int).
    int asInt(int fallback) const;
    // A JSON number in single precision.
    float asFloat(float fallback) const;

    // The same reads of a member.
    std::string getString(const std::string& name, const std::string& fallback) const {
        return member(name).asString(fallback);
    }
    int getInt(const std::string& name, int fallback) const { return member(name).asInt(fallback); }
    float getFloat(const std::string& name, float fallback) const { return member(name).asFloat(fallback); }

private:
    const nlohmann::json* node_ = nullptr;
};

// Parses a text into a tree that lives as long as the reader.
class JsonReader {
public:
    JsonReader();
    ~JsonReader();
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // False, leaving no tree, when the text is not valid JSON (the empty text included).
    bool parse(const std::string& text);
    bool isValid() const { return tree_ != nullptr; }
    // The top of the tree; missing when nothing was parsed.
    JsonNode root() const { return JsonNode(tree_.get()); }

private:
    std::unique_ptr<nlohmann::json> tree_;
};
