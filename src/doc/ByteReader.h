#pragma once

// A bounded little-endian reader over the bytes of a whole file. Every read either takes
// all the bytes it needs or takes none and reports false, so a caller can tell "end of
// data" before a value is used.

#include <cstdint>
#include <cstring>
#include <span>

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t Offset() const { return m_offset; }
    std::size_t Remaining() const { return m_bytes.size() - m_offset; }

    template <typename T> bool Read(T &value)
    {
        if (Remaining() < sizeof(T))
            return false;
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= std::uint64_t{m_bytes[m_offset + i]} << (8 * i);
        m_offset += sizeof(T);
        if constexpr (sizeof(T) == sizeof(bits)) {
            std::memcpy(&value, &bits, sizeof value);
        } else {
            value = static_cast<T>(bits);
        }
        return true;
    }

    // The next `count` bytes; the caller has checked that they are there.
    std::span<const std::uint8_t> Take(std::size_t count)
    {
        const auto taken = m_bytes.subspan(m_offset, count);
        m_offset += count;
        return taken;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
};
