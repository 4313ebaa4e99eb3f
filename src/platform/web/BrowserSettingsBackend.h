#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/SettingsBackend.h"

// The browser's settings backend: every value is one entry of the page's storage, which the
// front hands the module as `bellhopStorage` (web/src/BrowserStorage.ts, over the origin's
// localStorage). localStorage answers synchronously, so a write has reached the browser's
// store of the page before the call returns, and a reload reads it back; the browser writes
// that store to disk on its own schedule, which is as far as a page can go.
//
// A value is kept as text with its type in front: "i:42", "f:0.75", "s:..." (floats with
// nine significant digits, which read back to the same float). A stored text that is none of
// these is an error naming the key, never a value: the store then keeps what it holds. A
// write the browser refuses (its storage full, or storage turned off for the page) fails
// with the browser's reason and leaves the previous value in place; the front shows the
// player one message about it.
class BrowserSettingsBackend final : public engine::SettingsBackend {
public:
    bool Read(std::string_view key, std::optional<engine::SettingsValue>& value) override;
    bool Write(std::string_view key, const engine::SettingsValue& value) override;
    // The entries one after another within the same call, so the page's storage takes them
    // in one go of its script; when one is refused, those already written get their earlier
    // values back (or go again when they had none), and the call fails.
    bool WriteAll(std::span<const engine::SettingsEntry> entries) override;
    bool Delete(std::string_view key) override;
    bool DeleteAll() override;
    bool ReadAll(engine::SettingsEntries& entries) override;
    const std::string& LastError() const override { return lastError_; }

    // The stored text of a value, and the value of a stored text (none when it is neither
    // "i:", "f:" nor "s:" with a value of that type).
    static std::string Encode(const engine::SettingsValue& value);
    static std::optional<engine::SettingsValue> Decode(std::string_view text);

private:
    // Takes the reason the browser gave (text from malloc, or null for success).
    bool Done(char* error);

    std::string lastError_;
};
