#include "engine/json/JsonWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

struct JsonWriter::Document {
    Json root;
    // The open objects and arrays, outermost first. Values are only ever added to the last
    // one, which never moves the ones above it.
    std::vector<Json*> open;
    std::string key;

    // Places `value` where the next value goes and returns it there.
    Json& Add(Json value) {
        if (open.empty()) {
            root = std::move(value);
            return root;
        }
        Json& parent = *open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return parent.back();
        }
        Json& slot = parent[key];
        slot = std::move(value);
        return slot;
    }
};

JsonWriter::JsonWriter() : document_(std::make_unique<Document>()) {}

JsonWriter::~JsonWriter() = default;

void JsonWriter::Key(std::string_view name) {
    document_->key = name;
}

void JsonWriter::WriteInt(int value) {
    document_->Add(value);
}

void JsonWriter::WriteFloat(float value) {
    if (!std::isfinite(value)) {
        // JSON has no infinity; nlohmann writes null, which reads back as "keep the default".
        document_->Add(static_cast<double>(value));
        return;
    }
    // The float's shortest decimals, read back as the double that prints the same way: the
    // fewest significant digits that read back as this float (nine always do). Not
    // std::to_chars, which the browser build's library lacks for floats. The JSON parser reads
    // them whatever the C locale's decimal point is.
    char digits[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*g", precision, static_cast<double>(value));
        if (char* comma = std::strchr(digits, ',')) {
            *comma = '.';
        }
        if (std::strtof(digits, nullptr) == value) {
            break;
        }
    }
    document_->Add(Json::parse(digits));
}

void JsonWriter::WriteBool(bool value) {
    document_->Add(value);
}

void JsonWriter::WriteString(std::string_view value) {
    document_->Add(std::string(value));
}

void JsonWriter::BeginObject() {
    document_->open.push_back(&document_->Add(Json::object()));
}

void JsonWriter::EndObject() {
    if (!document_->open.empty()) {
        document_->open.pop_back();
    }
}

void JsonWriter::BeginArray() {
    document_->open.push_back(&document_->Add(Json::array()));
}

void JsonWriter::EndArray() {
    if (!document_->open.empty()) {
        document_->open.pop_back();
    }
}

std::string JsonWriter::Text(bool pretty) const {
    return document_->root.dump(pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
