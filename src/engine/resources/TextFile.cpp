#include "engine/resources/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

Result<std::string> TextFile::Read(const std::filesystem::path& file, std::string_view what) {
    auto failure = [&](const std::string& why) {
        return Result<std::string>::Failure("cannot read " + std::string(what) + " " +
                                            file.string() + ": " + why);
    };
    std::error_code code;
    if (std::filesystem::is_directory(file, code)) {
        return failure("it is a folder");
    }
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return failure(errno != 0 ? std::strerror(errno) : "it cannot be opened");
    }
    // Unformatted reads turn a failing read into the stream's bad bit; reading through the
    // buffer directly would let the exception out.
    std::string text;
    char buffer[8192];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
        return failure(errno != 0 ? std::strerror(errno) : "the read failed");
    }
    return text;
}

}  // namespace engine
