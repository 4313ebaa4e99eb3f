#include "platform/desktop/ThrowTrace.h"

#define BACKWARD_HAS_DW 1
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <backward.hpp>

#include <array>
#include <cstdlib>
#include <exception>
#include <string_view>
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

// Paths inside the project from its root on, others as they are.
std::string ShortPath(const std::string& path) {
    std::string_view root = BELLHOP_SOURCE_DIR;
    return path.rfind(root, 0) == 0 ? path.substr(root.size()) : path;
}

// The exported name of the function at `address`, for code without debug information.
std::string ExportedName(void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_sname == nullptr) {
        return {};
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : info.dli_sname;
    std::free(demangled);
    return name;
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

// Never returns, as <cxxabi.h> declares it (clang wants no attribute of another spelling here).
extern "C" void __cxa_throw(void* object, std::type_info* type, void (*destructor)(void*)) {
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
        // The address's line lies in the innermost function the compiler inlined here; each
        // inlined call names the function it inlined and where its caller called it.
        std::string outermost = !frame.object_function.empty()   ? frame.object_function
                                : !frame.source.function.empty() ? frame.source.function
                                                                 : ExportedName(address);
        const backward::ResolvedTrace::SourceLoc* at = &frame.source;
        for (const auto& inlined : frame.inliners) {
            text += Frame(index++, inlined.function, at->filename, at->line);
            at = &inlined;
        }
        if (outermost.empty() && at->filename.empty()) {
            // Code without debug information or exported name: at least its library.
            text += "#" + std::to_string(index++) + " ?? in " + frame.object_filename + "\n";
            continue;
        }
        text += Frame(index++, outermost, at->filename, at->line);
        // Below the program's entry lies only the C library's start-up.
        if (outermost == "main") {
            break;
        }
    }
    return text;
}
