/*
 * Wraps nlohmann::json so that lookups and reads fall back to defaults instead of throwing.
 * JsonReader owns the tree, and each JsonNode is only a pointer into it, so nodes must not be used
 * after the reader is destroyed or parses again.
 */
#include "data/JsonReader.h"

#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

bool JsonNode::isObject() const {
    return node_ && node_->is_object();
}

bool JsonNode::isArray() const {
    return node_ && node_->is_array();
}

bool JsonNode::isNumber() const {
    return node_ && node_->is_number();
}

bool JsonNode::isString() const {
    return node_ && node_->is_string();
}

JsonNode JsonNode::member(const std::string& name) const {
    if (!isObject()) return {};
    const auto it = node_->find(name);
    return it == node_->end() ? JsonNode() : JsonNode(&*it);
}

JsonNode JsonNode::element(size_t index) const {
    if (!isArray() || index >= node_->size()) return {};
    return JsonNode(&(*node_)[index]);
}

size_t JsonNode::count() const {
    return isArray() ? node_->size() : 0;
}

std::string JsonNode::asString(const std::string& fallback) const {
    if (!node_ || !node_->is_string()) return fallback;
    return node_->get_ref<const std::string&>();
}

int JsonNode::asInt(int fallback) const {
    if (!node_ || !node_->is_number()) return fallback;
    // Unsigned values come first because is_number_integer is true for them too, and the largest
    // would turn negative as int64. 4294967296 gives INT_MAX.
    if (node_->is_number_unsigned()) {
        const auto value = node_->get<std::uint64_t>();
        return value > std::uint64_t(INT_MAX) ? INT_MAX : int(value);
    }
    if (node_->is_number_integer()) {
        const auto value = node_->get<std::int64_t>();
        if (value > INT_MAX) return INT_MAX;
        if (value < INT_MIN) return INT_MIN;
        return int(value);
    }
    // 2.9 becomes 2 and -2.9 becomes -2. The limits are tested before the cast because casting an
    // out-of-range double to int is undefined.
    const double value = std::trunc(node_->get<double>());
    if (value >= double(INT_MAX)) return INT_MAX;
    if (value <= double(INT_MIN)) return INT_MIN;
    return int(value);
}

float JsonNode::asFloat(float fallback) const {
    if (!node_ || !node_->is_number()) return fallback;
    return float(node_->get<double>());
}

JsonReader::JsonReader() = default;
// Defined here, where nlohmann::json is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
JsonReader::~JsonReader() = default;

bool JsonReader::parse(const std::string& text) {
    tree_.reset();
    nlohmann::json tree = nlohmann::json::parse(text, nullptr, false);
    if (tree.is_discarded()) return false;
    tree_ = std::make_unique<nlohmann::json>(std::move(tree));
    return true;
}
