/*
 * Turns analytics reports into JSON lines appended to a file. Init has to run first, because both
 * log methods return at once while the stream is closed. Each report fills its own writer through
 * Write and passes it to WriteLine, which closes the stream when a write fails, so the stream's
 * open state alone decides whether reports are dropped.
 */
#include "analytics/FileAnalyticsImpl.h"

#include <string>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/json/JsonWriter.h"

FileAnalyticsImpl::FileAnalyticsImpl(std::filesystem::path file, engine::Log& log,
                                     StandardParameters standardParameters)
    : file_(std::move(file)), log_(log), standardParameters_(std::move(standardParameters)) {}

void FileAnalyticsImpl::Init() {
    // Append mode keeps the lines of earlier runs, and binary mode keeps each line end a single
    // '\n'.
    out_.open(file_, std::ios::out | std::ios::app | std::ios::binary);
    if (!out_) {
        log_.Error("Analytics: cannot open the analytics file " + file_.string() +
                   "; its reports are dropped");
    }
}

void FileAnalyticsImpl::LogUserData(std::string_view name, const AnalyticsParameter::Value& value) {
    if (!out_.is_open()) {
        return;
    }
    engine::JsonWriter writer;
    writer.BeginObject();
    // The explicit std::string selects the text alternative of the value; a bare literal could
    // convert to bool under older variant rules.
    Write(writer, {"type", std::string("userData")});
    Write(writer, {"name", std::string(name)});
    // Calling an empty std::function would throw, so a sink built without the callback writes no
    // standard parameters.
    if (standardParameters_) {
        for (const AnalyticsParameter& parameter : standardParameters_()) {
            Write(writer, parameter);
        }
    }
    Write(writer, {"value", value});
    writer.EndObject();
    WriteLine(writer);
}

void FileAnalyticsImpl::LogEvent(std::string_view name,
                                 const std::vector<AnalyticsParameter>& parameters) {
    if (!out_.is_open()) {
        return;
    }
    engine::JsonWriter writer;
    writer.BeginObject();
    Write(writer, {"type", std::string("event")});
    Write(writer, {"name", std::string(name)});
    for (const AnalyticsParameter& parameter : parameters) {
        Write(writer, parameter);
    }
    writer.EndObject();
    WriteLine(writer);
}

void FileAnalyticsImpl::Write(engine::JsonWriter& writer, const AnalyticsParameter& parameter) {
    writer.Key(parameter.key);
    if (const std::string* text = std::get_if<std::string>(&parameter.value)) {
        writer.WriteString(*text);
    } else if (const int* number = std::get_if<int>(&parameter.value)) {
        writer.WriteInt(*number);
    } else {
        // Reached for bool alone; a further alternative in the variant would make std::get throw
        // here.
        writer.WriteBool(std::get<bool>(parameter.value));
    }
}

void FileAnalyticsImpl::WriteLine(const engine::JsonWriter& writer) {
    out_ << writer.Text(false) << '\n';
    // Flushing before the test brings a failure of the buffered write into the stream state.
    out_.flush();
    if (!out_) {
        log_.Error("Analytics: cannot write to the analytics file " + file_.string() +
                   "; its reports are dropped");
        // Later reports now stop at the is_open test, so this error is logged once and not per
        // report.
        out_.close();
    }
}
