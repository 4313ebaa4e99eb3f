/*
 * Keeps settings as tagged texts in the page's storage, passing strings over the module's heap
 * through small JavaScript bridges. Writes go through Encode and a change bridge, whose answer
 * Done turns into true or false; reads come back as malloc texts that BrowserText frees and Decode
 * checks. WriteAll and ReadAll are built on the single-key methods. A failing call leaves its
 * reason in lastError_, and a later success does not clear it.
 */
#include "platform/web/BrowserSettingsBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

// The page's storage, as web/src/BrowserStorage.ts gives it. Texts come back in memory from
// malloc, which the caller frees; `status` is 1 found, 0 absent, -1 failed (the text then
// says why).
// clang-format off
EM_JS(char*, bellhop_storage_read, (const char* key, int* status), {
    var answer = Module["bellhopStorage"].read(UTF8ToString(key));
    HEAP32[status >> 2] = answer.status;
    if (answer.text === null) return 0;
    var size = lengthBytesUTF8(answer.text) + 1;
    var text = _malloc(size);
    stringToUTF8(answer.text, text, size);
    return text;
});
// ReadAll asks for indexes from 0 up until the status is 0. `status` arrives as a byte address
// while HEAP32 counts 4-byte words, hence the shift: address 1024 is word 256.
EM_JS(char*, bellhop_storage_key, (int index, int* status), {
    var answer = Module["bellhopStorage"].key(index);
    HEAP32[status >> 2] = answer.status;
    if (answer.text === null) return 0;
    var size = lengthBytesUTF8(answer.text) + 1;
    var text = _malloc(size);
    stringToUTF8(answer.text, text, size);
    return text;
});
// The numbers tested for `what` must stay in step with enum Change; a value that is neither 0 nor
// 1 clears the storage.
EM_JS(char*, bellhop_storage_change, (int what, const char* key, const char* text), {
    var storage = Module["bellhopStorage"];
    var error = what === 0 ? storage.write(UTF8ToString(key), UTF8ToString(text))
              : what === 1 ? storage.remove(UTF8ToString(key))
              : storage.clear();
    if (error === null) return 0;
    var size = lengthBytesUTF8(error) + 1;
    var copy = _malloc(size);
    stringToUTF8(error, copy, size);
    return copy;
});
// clang-format on

enum Change { WriteValue = 0, RemoveKey = 1, ClearAll = 2 };

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};
using BrowserText = std::unique_ptr<char, FreeText>;

}  // namespace

std::string BrowserSettingsBackend::Encode(const engine::SettingsValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return "i:" + std::to_string(*number);
    }
    if (const float* number = std::get_if<float>(&value)) {
        // The longest texts, such as "f:-1.17549435e-38", take 17 characters, so 32 leave room for
        // the ending zero. 0.1f becomes "f:0.100000001".
        char text[32];
        std::snprintf(text, sizeof text, "f:%.9g", static_cast<double>(*number));
        return text;
    }
    return "s:" + std::get<std::string>(value);
}

std::optional<engine::SettingsValue> BrowserSettingsBackend::Decode(std::string_view text) {
    if (text.size() < 2 || text[1] != ':') {
        return std::nullopt;
    }
    std::string body(text.substr(2));
    switch (text[0]) {
        case 's':
            return engine::SettingsValue(std::move(body));
        case 'i': {
            char* end = nullptr;
            errno = 0;
            long long number = std::strtoll(body.c_str(), &end, 10);
            // strtoll stops at the first character it can't use, so "12x" leaves end at the x and
            // is refused. An empty body leaves end on the ending zero and needs its own test.
            // 2147483648 fits a long long without setting errno, so only the range test stops it.
            if (body.empty() || *end != '\0' || errno != 0 || number < INT32_MIN ||
                number > INT32_MAX) {
                return std::nullopt;
            }
            return engine::SettingsValue(static_cast<int>(number));
        }
        case 'f': {
            char* end = nullptr;
            float number = std::strtof(body.c_str(), &end);
            // strtof accepts "inf" and "nan" and turns 1e50 into infinity; isfinite refuses all
            // three.
            if (body.empty() || *end != '\0' || !std::isfinite(number)) {
                return std::nullopt;
            }
            return engine::SettingsValue(number);
        }
        default:
            return std::nullopt;
    }
}

bool BrowserSettingsBackend::Read(std::string_view key,
                                  std::optional<engine::SettingsValue>& value) {
    // A string_view need not end in a zero, which UTF8ToString relies on, so the key is copied.
    std::string name(key);
    int status = 0;
    BrowserText text(bellhop_storage_read(name.c_str(), &status));
    if (status < 0) {
        lastError_ = "the browser's storage: " + std::string(text ? text.get() : "no reason given");
        return false;
    }
    value.reset();
    if (status == 0 || !text) {
        return true;
    }
    value = Decode(text.get());
    if (!value) {
        lastError_ = "the browser's storage holds no value it can read under '" + name + "'";
        return false;
    }
    return true;
}

bool BrowserSettingsBackend::Write(std::string_view key, const engine::SettingsValue& value) {
    std::string name(key);
    std::string text = Encode(value);
    return Done(bellhop_storage_change(WriteValue, name.c_str(), text.c_str()));
}

bool BrowserSettingsBackend::WriteAll(std::span<const engine::SettingsEntry> entries) {
    // The old values are all read before the first write, so a key that can't be read stops the
    // batch with nothing changed. When a key comes twice, both slots hold its value from before
    // the batch.
    std::vector<std::optional<engine::SettingsValue>> before(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!Read(entries[i].key, before[i])) {
            return false;
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (Write(entries[i].key, entries[i].value)) {
            continue;
        }
        // The undoing calls may fail too and overwrite lastError_, so the first refusal's reason
        // is kept aside. If entry 2 is refused, entries 0 and 1 are undone.
        std::string reason = lastError_;
        for (size_t done = 0; done < i; ++done) {
            if (before[done]) {
                (void)Write(entries[done].key, *before[done]);
            } else {
                (void)Delete(entries[done].key);
            }
        }
        lastError_ = reason;
        return false;
    }
    return true;
}

bool BrowserSettingsBackend::Delete(std::string_view key) {
    std::string name(key);
    return Done(bellhop_storage_change(RemoveKey, name.c_str(), ""));
}

bool BrowserSettingsBackend::DeleteAll() {
    return Done(bellhop_storage_change(ClearAll, "", ""));
}

bool BrowserSettingsBackend::ReadAll(engine::SettingsEntries& entries) {
    entries.clear();
    std::vector<std::string> keys;
    for (int index = 0;; ++index) {
        int status = 0;
        BrowserText text(bellhop_storage_key(index, &status));
        if (status < 0) {
            lastError_ =
                "the browser's storage: " + std::string(text ? text.get() : "no reason given");
            return false;
        }
        if (status == 0 || !text) {
            break;
        }
        keys.emplace_back(text.get());
    }
    std::sort(keys.begin(), keys.end());
    for (std::string& key : keys) {
        std::optional<engine::SettingsValue> value;
        // One unreadable entry fails the whole call, and the entries gathered so far are dropped
        // rather than handed out as a partial set.
        if (!Read(key, value)) {
            entries.clear();
            return false;
        }
        if (value) {
            entries.emplace_back(std::move(key), std::move(*value));
        }
    }
    return true;
}

bool BrowserSettingsBackend::Done(char* error) {
    // Takes ownership of the text, so it is freed on both ways out, after the message has copied
    // it.
    BrowserText reason(error);
    if (!reason) {
        return true;
    }
    lastError_ = "the browser's storage: " + std::string(reason.get());
    return false;
}
