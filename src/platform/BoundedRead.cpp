/*
 * Fills a buffer through the caller's chunk reader and fails as soon as the total passes the
 * bound.
 */
#include "BoundedRead.h"

#include <algorithm>
#include <new>

std::optional<FileReadFailure> ReadToEnd(std::uint64_t size, std::size_t maxBytes,
                                         std::vector<std::uint8_t> &bytes, const ReadChunk &read)
{
    if (size > maxBytes)
        return FileReadFailure{FileReadFailure::Kind::TooLarge};
    try {
        // One byte more than the size tells a file that grew meanwhile.
        bytes.resize(static_cast<std::size_t>(size) + 1);
        std::size_t got = 0;
        for (;;) {
            const auto result = read(bytes.data() + got, bytes.size() - got);
            if (const auto *failure = std::get_if<FileReadFailure>(&result)) {
                bytes.clear();
                return *failure;
            }
            const std::size_t n = std::get<std::size_t>(result);
            if (n == 0)
                break;
            got += n;
            if (got > maxBytes) {
                bytes.clear();
                return FileReadFailure{FileReadFailure::Kind::TooLarge};
            }
            if (got == bytes.size())
                bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        bytes.resize(got);
    } catch (const std::bad_alloc &) {
        bytes.clear();
        // shrink_to_fit hands the memory back, since clear alone keeps it.
        bytes.shrink_to_fit();
        return FileReadFailure{FileReadFailure::Kind::OutOfMemory};
    }
    return std::nullopt;
}
