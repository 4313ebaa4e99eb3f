#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonError.h"

namespace engine {

// Walks a parsed JSON text with a cursor: the non-template core under JsonFieldReader, and
// the only place that sees nlohmann's json. The cursor starts at the root; EnterMember and
// EnterElement move it down, Leave moves it back up. The first fault (malformed text, a
// value of the wrong type, an unknown member) is kept as the error; from then on every call
// does nothing and every Enter fails, so a visitor can run to its end without checking each
// field. Nothing here throws.
class JsonReader {
public:
    // Parses `text`; a malformed text becomes the error at once. `source` names the text in
    // errors (a file or a settings key). With `rejectUnknownMembers`, EndObject reports a
    // member that no EnterMember asked for, which is how designers' typos are caught.
    JsonReader(std::string_view text, std::string source, bool rejectUnknownMembers = false);
    ~JsonReader();
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // Moves to a member of the object under the cursor. False, with the cursor unchanged,
    // when the member is absent or null (its field keeps its value) or after an error.
    bool EnterMember(std::string_view name);
    // Moves to an element of the array under the cursor; false when out of range or after
    // an error.
    bool EnterElement(size_t index);
    // Moves back up after a successful Enter.
    void Leave();

    // Starts reading the object under the cursor; a value of another type is an error.
    bool BeginObject();
    // Ends it; reports an unknown member when asked to at construction.
    void EndObject();
    // Length of the array under the cursor; none, with an error, for another type.
    std::optional<size_t> ArraySize();

    // Reads the value under the cursor into `value`, or records why it cannot.
    void ReadInt(int& value);
    void ReadFloat(float& value);
    void ReadBool(bool& value);
    void ReadString(std::string& value);

    // Records a fault of the member under the cursor; the first fault wins.
    void Fail(std::string message);
    // Records a fault found elsewhere (in a record this text refers to).
    void Fail(JsonError error);

    bool Failed() const { return error_.has_value(); }
    const std::optional<JsonError>& Error() const { return error_; }
    const std::string& Source() const { return source_; }
    // The cursor's member as a path, "spawnCurve.keys[2].time"; empty at the root.
    std::string MemberPath() const;

private:
    struct Document;

    std::unique_ptr<Document> document_;
    std::string source_;
    bool rejectUnknownMembers_ = false;
    std::optional<JsonError> error_;
};

}  // namespace engine
