/*
 * Parses a JSON text into a tree once, then reads it through a stack of frames, one for each level
 * from the root to the value under the cursor. Entering a member or element pushes a frame and
 * Leave pops it, so a successful Enter needs its own Leave. BeginObject and EndObject bracket an
 * object's fields: the names asked for in between are compared with the names present. The Read
 * methods check type and range before they convert, and leave the caller's value untouched on a
 * fault.
 */
#include "engine/json/JsonReader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// A number is quoted with its value, as in "found the number 3.5"; other values are named by type
// alone.
std::string TypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + value.dump();
        case Json::value_t::binary:
        case Json::value_t::discarded:
            break;
    }
    return "an unreadable value";
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest reads well.
std::string ParseMessage(const char* what) {
    std::string message = what;
    size_t end = message.find("] ");
    // The rfind from position 0 tests for the prefix at the very start; a message without it is
    // kept whole.
    if (message.rfind("[json.exception.", 0) == 0 && end != std::string::npos) {
        message.erase(0, end + 2);
    }
    return "malformed JSON: " + message;
}

}  // namespace

struct JsonReader::Document {
    struct Frame {
        // Points into `root`, which must not change once the constructor has parsed it.
        const Json* node;
        std::string segment;             // "gap" or "[2]"; empty for the root
        std::vector<std::string> asked;  // members asked for, when the node is an object
    };

    Json root;
    std::vector<Frame> frames;

    const Json& Top() const { return *frames.back().node; }
};

JsonReader::JsonReader(std::string_view text, std::string source, bool rejectUnknownMembers)
    : document_(std::make_unique<Document>()),
      source_(std::move(source)),
      rejectUnknownMembers_(rejectUnknownMembers) {
    try {
        document_->root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        error_ = JsonError{source_, "", ParseMessage(e.what())};
    }
    // The root frame is pushed even when parsing failed, because Top() and MemberPath() read the
    // stack without checking that it has an entry.
    document_->frames.push_back({&document_->root, "", {}});
}

JsonReader::~JsonReader() = default;

bool JsonReader::EnterMember(std::string_view name) {
    if (Failed() || !document_->Top().is_object()) {
        return false;
    }
    Document::Frame& frame = document_->frames.back();
    // Noted before the lookup, so a member that is present but null still counts as known in
    // EndObject.
    frame.asked.emplace_back(name);
    auto it = frame.node->find(frame.asked.back());
    if (it == frame.node->end() || it->is_null()) {
        return false;
    }
    // The push may reallocate the stack, so `frame` must not be used after it; the node pointer
    // leads into the tree and stays valid.
    document_->frames.push_back({&*it, std::string(name), {}});
    return true;
}

bool JsonReader::EnterElement(size_t index) {
    const Json& top = document_->Top();
    if (Failed() || !top.is_array() || index >= top.size()) {
        return false;
    }
    document_->frames.push_back({&top[index], "[" + std::to_string(index) + "]", {}});
    return true;
}

void JsonReader::Leave() {
    // The root frame is never popped, so an unmatched Leave cannot empty the stack.
    if (document_->frames.size() > 1) {
        document_->frames.pop_back();
    }
}

bool JsonReader::BeginObject() {
    if (Failed()) {
        return false;
    }
    if (!document_->Top().is_object()) {
        Fail("expected an object, found " + TypeName(document_->Top()));
        return false;
    }
    // Names from an earlier pass over the same object would otherwise hide unknown members in this
    // one.
    document_->frames.back().asked.clear();
    return true;
}

void JsonReader::EndObject() {
    // After an error EnterMember no longer notes names, so comparing them here would report
    // members that the record does know.
    if (Failed() || !rejectUnknownMembers_) {
        return;
    }
    const Document::Frame& frame = document_->frames.back();
    for (const auto& member : frame.node->items()) {
        bool known = false;
        for (const std::string& asked : frame.asked) {
            known = known || asked == member.key();
        }
        if (!known) {
            // The cursor is on the object, not on the stray member, so the path is extended by
            // hand: a stray "kyes" inside "spawnCurve" is reported as "spawnCurve.kyes", and at
            // the root as "kyes".
            std::string path = MemberPath();
            error_ = JsonError{source_, path.empty() ? member.key() : path + "." + member.key(),
                               "unknown member"};
            return;
        }
    }
}

std::optional<size_t> JsonReader::ArraySize() {
    if (Failed()) {
        return std::nullopt;
    }
    if (!document_->Top().is_array()) {
        Fail("expected an array, found " + TypeName(document_->Top()));
        return std::nullopt;
    }
    return document_->Top().size();
}

void JsonReader::ReadInt(int& value) {
    if (Failed()) {
        return;
    }
    const Json& top = document_->Top();
    // Must come before the signed test, since is_number_integer() is also true for unsigned
    // values. Reading as uint64_t keeps large values intact for the comparison: 3000000000 exceeds
    // INT_MAX and is refused instead of wrapping to a negative int.
    if (top.is_number_unsigned()) {
        if (top.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) {
            Fail("whole number " + top.dump() + " is out of range");
            return;
        }
        value = static_cast<int>(top.get<uint64_t>());
    } else if (top.is_number_integer()) {
        int64_t number = top.get<int64_t>();
        if (number < INT_MIN || number > INT_MAX) {
            Fail("whole number " + top.dump() + " is out of range");
            return;
        }
        value = static_cast<int>(number);
    } else if (top.is_number_float() && std::trunc(top.get<double>()) == top.get<double>() &&
               std::fabs(top.get<double>()) <= INT_MAX) {
        // 3.0 is a fine way to write 3.
        value = static_cast<int>(top.get<double>());
    } else {
        // Reached by a fraction such as 3.5 as well as by values that are not numbers.
        Fail("expected a whole number, found " + TypeName(top));
    }
}

void JsonReader::ReadFloat(float& value) {
    if (Failed()) {
        return;
    }
    const Json& top = document_->Top();
    if (!top.is_number()) {
        Fail("expected a number, found " + TypeName(top));
        return;
    }
    double number = top.get<double>();
    // Checked while still a double, because converting a value beyond float's range is undefined;
    // 1e39 stops here.
    if (std::fabs(number) > FLT_MAX) {
        Fail("number " + top.dump() + " is out of range");
        return;
    }
    value = static_cast<float>(number);
}

void JsonReader::ReadBool(bool& value) {
    if (Failed()) {
        return;
    }
    const Json& top = document_->Top();
    if (!top.is_boolean()) {
        Fail("expected true or false, found " + TypeName(top));
        return;
    }
    value = top.get<bool>();
}

void JsonReader::ReadString(std::string& value) {
    if (Failed()) {
        return;
    }
    const Json& top = document_->Top();
    if (!top.is_string()) {
        Fail("expected a string, found " + TypeName(top));
        return;
    }
    value = top.get<std::string>();
}

void JsonReader::Fail(std::string message) {
    if (!Failed()) {
        error_ = JsonError{source_, MemberPath(), std::move(message)};
    }
}

void JsonReader::Fail(JsonError error) {
    if (!Failed()) {
        // The given source and member are kept, so the error points into the other text and not at
        // this cursor.
        error_ = std::move(error);
    }
}

std::string JsonReader::MemberPath() const {
    std::string path;
    for (const Document::Frame& frame : document_->frames) {
        if (frame.segment.empty()) {
            continue;
        }
        // Only names take a dot: "keys", "[2]" and "time" join as "keys[2].time", and an element
        // of a root array starts with "[2]".
        if (!path.empty() && frame.segment[0] != '[') {
            path += '.';
        }
        path += frame.segment;
    }
    return path;
}

}  // namespace engine
