#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json/JsonError.h"
#include "engine/json/JsonFieldReader.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/JsonWriter.h"

namespace engine {

// The record as JSON text, members in declared order.
template <JsonRecord T>
std::string ToJsonText(const T& record, bool pretty) {
    JsonWriter writer;
    writer.WriteValue(record);
    return writer.Text(pretty);
}

// Reads `text` into `record`. Members missing from the text keep the record's values;
// members the record does not know are ignored unless `rejectUnknownMembers`. On an error
// (malformed text, a member of the wrong type) the record is left exactly as it was and the
// error names `sourceName` and the member.
template <JsonRecord T>
std::optional<JsonError> FromJsonText(std::string_view text, T& record, std::string sourceName,
                                      bool rejectUnknownMembers = false) {
    JsonReader json(text, std::move(sourceName), rejectUnknownMembers);
    T read = record;
    JsonFieldReader<> reader(json);
    reader.ReadValue(read);
    if (json.Failed()) {
        return json.Error();
    }
    record = std::move(read);
    return std::nullopt;
}

}  // namespace engine
