#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonRecord.h"

namespace engine {

// The visitor that reads a record's fields from a JsonReader. A member missing from the
// text keeps the field's value; an array replaces the whole vector.
//
// Game code that needs more field types (references resolved by path, say) derives from
// JsonFieldReader<Self>, brings the base overloads in with `using JsonFieldReader::ReadValue;`
// and adds ReadValue overloads of its own; nested records and vectors then reach them too.
template <class Derived = void>
class JsonFieldReader {
public:
    explicit JsonFieldReader(JsonReader& json) : json_(json) {}

    // One field of the record being read.
    template <class T>
    void operator()(std::string_view name, T& field) {
        if (json_.EnterMember(name)) {
            Self().ReadValue(field);
            json_.Leave();
        }
    }

    // The value under the cursor.
    void ReadValue(int& value) { json_.ReadInt(value); }
    void ReadValue(float& value) { json_.ReadFloat(value); }
    void ReadValue(bool& value) { json_.ReadBool(value); }
    void ReadValue(std::string& value) { json_.ReadString(value); }

    template <class T>
    void ReadValue(std::vector<T>& values) {
        static_assert(!std::is_same_v<T, bool>, "std::vector<bool> has no element references");
        std::optional<size_t> size = json_.ArraySize();
        if (!size) {
            return;
        }
        std::vector<T> read(*size);
        for (size_t i = 0; i < read.size() && json_.EnterElement(i); ++i) {
            Self().ReadValue(read[i]);
            json_.Leave();
        }
        if (!json_.Failed()) {
            values = std::move(read);
        }
    }

    template <JsonRecord T>
    void ReadValue(T& record) {
        if (json_.BeginObject()) {
            record.VisitFields(Self());
            json_.EndObject();
        }
    }

    JsonReader& Json() { return json_; }

private:
    auto& Self() {
        if constexpr (std::is_void_v<Derived>) {
            return *this;
        } else {
            return static_cast<Derived&>(*this);
        }
    }

    JsonReader& json_;
};

}  // namespace engine
