#include "platform/desktop/ThrowTrace.h"

#define BACKWARD_HAS_DW 1
#include <dlfcn.h>
#include <execinfo.h>
#include <backward.hpp>

#include <array>
#include <exception>
#include <typeinfo>

namespace {

constexpr int maxFrames = 48;
constexpr int keptThrows = 8;
// The recorder's own frames and the throw's: not part of the thrower's stack.
constexpr int hiddenFrames = 2;

struct Thrown {
    const void* object = nullptr;
    std::array<void*, maxFrames> frames{};
    int count = 0;
};

thread_local std::array<Thrown, keptThrows> thrown;
thread_local int nextThrow = 0;
thread_local bool recording = false;

[[gnu::noinline]] void Record(const void* object) {
    if (recording) {
        return;
    }
    recording = true;
    Thrown& slot = thrown[static_cast<size_t>(nextThrow)];
    nextThrow = (nextThrow + 1) % keptThrows;
    slot.object = object;
    slot.count = backtrace(slot.frames.data(), maxFrames);
    recording = false;
}

// The object the handler is handling, where it can be told: a std::exception caught by
// reference is the thrown object itself.
const void* CurrentObject() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        return &e;
    } catch (...) {
        return nullptr;
    }
}

const Thrown* Find(const void* object) {
    for (int back = 1; back <= keptThrows; ++back) {
        const Thrown& slot =
            thrown[static_cast<size_t>((nextThrow - back + keptThrows) % keptThrows)];
        if (slot.count > 0 && (object == nullptr || slot.object == object)) {
            return &slot;
        }
    }
    return nullptr;
}

// Paths of this project's sources from their "src/" on, others as they are.
std::string ShortPath(const std::string& path) {
    size_t src = path.rfind("/src/");
    return src == std::string::npos ? path : path.substr(src + 1);
}

std::string Frame(int index, const std::string& function, const std::string& file, unsigned line) {
    std::string text = "#" + std::to_string(index) + " " + (function.empty() ? "??" : function);
    if (!file.empty()) {
        text += " at " + ShortPath(file);
        if (line > 0) {
            text += ":" + std::to_string(line);
        }
    }
    return text + "\n";
}

}  // namespace

extern "C" [[noreturn]] void __cxa_throw(void* object, std::type_info* type,
                                         void (*destructor)(void*)) {
    Record(object);
    using Throw = void (*)(void*, std::type_info*, void (*)(void*));
    static const Throw runtimeThrow = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    runtimeThrow(object, type, destructor);
    __builtin_unreachable();
}

std::string ThrowTrace::OfCurrentException() {
    if (!std::current_exception()) {
        return {};
    }
    const Thrown* slot = Find(CurrentObject());
    if (slot == nullptr) {
        return {};
    }
    backward::TraceResolver resolver;
    std::string text;
    int index = 0;
    for (int i = hiddenFrames; i < slot->count; ++i) {
        // A return address points after its call; the call's line is one byte back.
        void* address = static_cast<char*>(slot->frames[static_cast<size_t>(i)]) - 1;
        backward::ResolvedTrace frame = resolver.resolve(
            backward::ResolvedTrace(backward::Trace(address, static_cast<size_t>(i))));
        std::string function =
            frame.source.function.empty() ? frame.object_function : frame.source.function;
        text += Frame(index++, function, frame.source.filename, frame.source.line);
        // The calls the compiler inlined this one into, innermost first.
        for (const auto& inliner : frame.inliners) {
            text += Frame(index++, inliner.function, inliner.filename, inliner.line);
        }
    }
    return text;
}
