#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace engine {

// Builds a JSON text from records, members in the order the record visits them. The
// visitor part (operator(), WriteValue) is templated here; the building happens in the
// .cpp, so nlohmann's json stays out of this header.
class JsonWriter {
public:
    JsonWriter();
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    // One field of the record being written.
    template <class T>
    void operator()(std::string_view name, const T& field) {
        Key(name);
        WriteValue(field);
    }

    void WriteValue(int value) { WriteInt(value); }
    void WriteValue(float value) { WriteFloat(value); }
    void WriteValue(bool value) { WriteBool(value); }
    void WriteValue(const std::string& value) { WriteString(value); }

    template <class T>
    void WriteValue(const std::vector<T>& values) {
        BeginArray();
        for (const auto& value : values) {
            WriteValue(value);
        }
        EndArray();
    }

    template <JsonRecord T>
    void WriteValue(const T& record) {
        BeginObject();
        // VisitFields only hands the fields to this writer, which reads them.
        const_cast<T&>(record).VisitFields(*this);
        EndObject();
    }

    // The member name of the next value inside an object; ignored inside an array.
    void Key(std::string_view name);
    void WriteInt(int value);
    // Written with the shortest decimals that read back as the same float (0.48, not
    // 0.47999998927116394).
    void WriteFloat(float value);
    void WriteBool(bool value);
    // Invalid UTF-8 is replaced, never thrown about.
    void WriteString(std::string_view value);
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();

    // The text built so far: pretty is one member per line, indented by four spaces;
    // otherwise compact, with no whitespace at all.
    std::string Text(bool pretty) const;

private:
    struct Document;

    std::unique_ptr<Document> document_;
};

}  // namespace engine
