/*
 * Walks a write-ahead log held in memory and reports the first broken frame only when a later
 * commit frame of the same generation follows it. The overload for a file reads the bytes and
 * passes them to the one that checks them. The header is checked first, because its byte order,
 * page size and salts decide how the frames are read, and one running checksum goes on from the
 * header through the frames.
 */
#include "platform/desktop/WriteAheadLog.h"

#include <cstdint>
#include <system_error>

#include "engine/resources/TextFile.h"

namespace engine {

namespace {

constexpr size_t headerSize = 32;
constexpr size_t frameHeaderSize = 24;
constexpr uint32_t magicLittleEndian = 0x377f0682;
constexpr uint32_t magicBigEndian = 0x377f0683;
constexpr uint32_t formatVersion = 3007000;

uint32_t BigEndian(std::string_view bytes, size_t at) {
    auto byte = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

uint32_t LittleEndian(std::string_view bytes, size_t at) {
    auto byte = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
}

// The log's running checksum: pairs of 32-bit words in the byte order the magic names.
struct Checksum {
    bool bigEndian = false;
    uint32_t first = 0;
    uint32_t second = 0;

    // The order of the two additions matters: the second sum takes in the first as just updated. A
    // tail shorter than 8 bytes would be skipped, but 24, 8 and the accepted page sizes are
    // multiples of 8.
    void Add(std::string_view bytes, size_t at, size_t count) {
        for (size_t i = at; i + 8 <= at + count; i += 8) {
            uint32_t a = bigEndian ? BigEndian(bytes, i) : LittleEndian(bytes, i);
            uint32_t b = bigEndian ? BigEndian(bytes, i + 4) : LittleEndian(bytes, i + 4);
            first += a + second;
            second += b + first;
        }
    }
    bool Matches(std::string_view bytes, size_t at) const {
        return first == BigEndian(bytes, at) && second == BigEndian(bytes, at + 4);
    }
};

}  // namespace

std::optional<std::string> WriteAheadLog::FindDamage(std::string_view bytes) {
    if (bytes.size() < headerSize + frameHeaderSize + 512) {
        // Too short to hold a single change.
        return std::nullopt;
    }
    uint32_t magic = BigEndian(bytes, 0);
    uint32_t pageSize = BigEndian(bytes, 8);
    Checksum sum;
    sum.bigEndian = magic == magicBigEndian;
    sum.Add(bytes, 0, 24);
    bool pageSizeOk = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if ((magic != magicLittleEndian && magic != magicBigEndian) ||
        BigEndian(bytes, 4) != formatVersion || !pageSizeOk || !sum.Matches(bytes, 24)) {
        return "its header is damaged, so none of its " + std::to_string(bytes.size()) +
               " bytes would be used";
    }
    const uint32_t salt1 = BigEndian(bytes, 16);
    const uint32_t salt2 = BigEndian(bytes, 20);
    const size_t frameSize = frameHeaderSize + pageSize;
    // The division drops a last frame that is not whole: with 4096-byte pages a frame takes 4120
    // bytes, so a log of 8372 bytes gives 8340 / 4120 = 2 frames.
    const size_t frames = (bytes.size() - headerSize) / frameSize;
    std::optional<size_t> broken;
    for (size_t i = 0; i < frames; ++i) {
        size_t at = headerSize + i * frameSize;
        bool current = BigEndian(bytes, at + 8) == salt1 && BigEndian(bytes, at + 12) == salt2;
        bool commit = BigEndian(bytes, at + 4) != 0;
        // Once a frame has failed, the sum cannot be carried on, so later frames are judged by
        // their salts and commit field alone. If frame 3 fails and frame 5 is a commit with the
        // header's salts, frame 3 is reported; leftovers with other salts are passed over.
        if (!broken) {
            sum.Add(bytes, at, 8);
            sum.Add(bytes, at + frameHeaderSize, pageSize);
            if (!current || BigEndian(bytes, at) == 0 || !sum.Matches(bytes, at + 16)) {
                broken = i;
            }
        } else if (current && commit) {
            return "frame " + std::to_string(*broken + 1) + " of " + std::to_string(frames) +
                   " is damaged, and SQLite would drop the changes committed after it";
        }
    }
    return std::nullopt;
}

std::optional<std::string> WriteAheadLog::FindDamage(const std::filesystem::path& file) {
    std::error_code code;
    if (!std::filesystem::exists(file, code)) {
        return std::nullopt;
    }
    Result<std::string> bytes = TextFile::Read(file, "the settings log");
    if (!bytes) {
        return bytes.Error();
    }
    // The explicit view picks the overload for bytes; a std::string would convert to a path just
    // as well.
    return FindDamage(std::string_view(bytes.Value()));
}

}  // namespace engine
