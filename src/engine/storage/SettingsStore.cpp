/*
 * Adds typed access, defaults and error logging to a backend that stores the values. The typed
 * getters go through Get() and Read(), the single-key setters through Write(), and the other calls
 * reach the backend directly. When the backend returns false, its LastError() is logged here at
 * once, so callers only need to act on the result. The store owns the backend but holds the log by
 * reference, so the log must outlive it.
 */
#include "engine/storage/SettingsStore.h"

#include <sstream>
#include <utility>

namespace engine {

namespace {

// Whatever is neither int nor float is called a string, so a further value type would need its own
// branch here.
const char* TypeName(const SettingsValue& value) {
    if (std::holds_alternative<int>(value)) {
        return "an int";
    }
    if (std::holds_alternative<float>(value)) {
        return "a float";
    }
    return "a string";
}

std::string Quoted(std::string_view key) {
    std::string text = "'";
    text += key;
    text += "'";
    return text;
}

}  // namespace

SettingsStore::SettingsStore(std::unique_ptr<SettingsBackend> backend, Log& log)
    : backend_(std::move(backend)), log_(log) {}

// A failed read also answers false, after an error line; TryGet() tells the two apart.
bool SettingsStore::HasKey(std::string_view key) const {
    return Read(key).has_value();
}

SettingsStore::ReadResult SettingsStore::TryGet(std::string_view key, SettingsValue& value) const {
    // Asks the backend directly because Read() returns nothing for both an absent key and a
    // failure. `value` is written only on Found, so otherwise the caller's content stays.
    std::optional<SettingsValue> stored;
    if (!backend_->Read(key, stored)) {
        log_.Error("Could not read setting " + Quoted(key) + ": " + backend_->LastError());
        return ReadResult::Failed;
    }
    if (!stored) {
        return ReadResult::Absent;
    }
    value = std::move(*stored);
    return ReadResult::Found;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    return Get<int>(key, defaultValue);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    return Write(key, SettingsValue(value));
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    return Write(key, SettingsValue(value));
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, SettingsValue(std::string(value)));
}

bool SettingsStore::SetTogether(std::initializer_list<SettingsEntry> entries) {
    // The span views the caller's list without copying it, which is enough for the length of this
    // call.
    if (backend_->WriteAll(std::span<const SettingsEntry>(entries.begin(), entries.size()))) {
        return true;
    }
    std::string keys;
    for (const SettingsEntry& entry : entries) {
        // The separator goes before every key but the first: 'a', 'b'.
        keys += keys.empty() ? "" : ", ";
        keys += Quoted(entry.key);
    }
    log_.Error("Could not save settings " + keys + ": " + backend_->LastError());
    return false;
}

bool SettingsStore::Set(std::string_view key, const SettingsValue& value) {
    return Write(key, value);
}

std::string SettingsStore::Describe(const SettingsValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return std::string(TypeName(value)) + " (" + std::to_string(*number) + ")";
    }
    if (const float* real = std::get_if<float>(&value)) {
        // A stream prints 0.5 as "0.5", where std::to_string() would give "0.500000".
        std::ostringstream text;
        text << *real;
        return std::string(TypeName(value)) + " (" + text.str() + ")";
    }
    // A string's content is left out of the message.
    return TypeName(value);
}

bool SettingsStore::DeleteKey(std::string_view key) {
    if (backend_->Delete(key)) {
        return true;
    }
    log_.Error("Could not delete setting " + Quoted(key) + ": " + backend_->LastError());
    return false;
}

bool SettingsStore::DeleteAll() {
    if (backend_->DeleteAll()) {
        return true;
    }
    log_.Error("Could not delete all settings: " + backend_->LastError());
    return false;
}

bool SettingsStore::ReadAll(SettingsEntries& entries) const {
    if (backend_->ReadAll(entries)) {
        return true;
    }
    log_.Error("Could not read the settings: " + backend_->LastError());
    return false;
}

// Nothing comes back for an absent key and for a failed read, but only the failure is logged.
std::optional<SettingsValue> SettingsStore::Read(std::string_view key) const {
    std::optional<SettingsValue> value;
    if (!backend_->Read(key, value)) {
        log_.Error("Could not read setting " + Quoted(key) + ": " + backend_->LastError());
        return std::nullopt;
    }
    return value;
}

// Instantiated for int, float and std::string by the getters above. Types must match exactly, with
// no conversion: an int 1 read through GetFloat() gives the default and a warning.
template <typename T>
T SettingsStore::Get(std::string_view key, T defaultValue) const {
    std::optional<SettingsValue> value = Read(key);
    if (!value) {
        return defaultValue;
    }
    if (T* typed = std::get_if<T>(&*value)) {
        // The value is a local copy, so a string can be moved out.
        return std::move(*typed);
    }
    // Wrapping the default in a SettingsValue lets TypeName() name the expected type too, as in
    // "holds a string, not an int". The stored value is left as it is.
    log_.Warning("Setting " + Quoted(key) + " holds " + TypeName(*value) + ", not " +
                 TypeName(SettingsValue(defaultValue)) + "; using the default");
    return defaultValue;
}

// Shared by Set() and the typed setters, so their failures are worded alike.
bool SettingsStore::Write(std::string_view key, const SettingsValue& value) {
    if (backend_->Write(key, value)) {
        return true;
    }
    log_.Error("Could not save setting " + Quoted(key) + ": " + backend_->LastError());
    return false;
}

}  // namespace engine
