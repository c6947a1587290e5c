#pragma once

// Code page 932 as tables: what each byte and byte pair reads as, and how each character is
// written. 0xFFFF marks a byte or pair that reads as nothing.

#include <cstdint>

constexpr char16_t CP932_UNMAPPED = 0xFFFF;
constexpr int CP932_TRAIL_FIRST = 0x40;
constexpr int CP932_TRAIL_COUNT = 0xFD - CP932_TRAIL_FIRST;

// Lead bytes 81..9F, then E0..FC; each followed by trail bytes 40..FC.
extern const char16_t kCp932SingleBytes[256];
extern const char16_t kCp932DoubleBytes[60 * CP932_TRAIL_COUNT];

// Sorted by character; `bytes` above 0xFF is a lead byte and a trail byte.
struct Cp932Encoding {
    char16_t character;
    std::uint16_t bytes;
};
extern const Cp932Encoding kCp932Encodings[9406];
