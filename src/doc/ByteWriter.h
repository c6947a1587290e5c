/*
 * Each Write stores sizeof(T) bytes, lowest first, whatever the host order. Eight-byte types keep
 * their exact bits through bit_cast; narrower ones go through an integer conversion.
 */
#pragma once

// Appends little-endian values to a byte buffer.

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

class ByteWriter {
public:
    template <typename T> void Write(T value)
    {
        std::uint64_t bits = 0;
        if constexpr (sizeof(T) == sizeof(bits)) {
            bits = std::bit_cast<std::uint64_t>(value);
        } else {
            bits = static_cast<std::uint64_t>(value);
        }
        // For example, Write<std::uint16_t>(0x1234) appends 0x34 and then 0x12.
        for (std::size_t i = 0; i < sizeof(T); ++i)
            m_bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }

    void WriteRaw(std::string_view bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }

    std::vector<std::uint8_t> TakeBytes() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};
