#pragma once

// Conversions between the ANSI code page (code page 932) and Unicode, as a Japanese
// Windows makes them: characters code page 932 cannot hold become "?", and bytes that are
// not code page 932 become U+FFFD. Plain C++ over our own tables; no Qt.

#include <optional>
#include <string>
#include <string_view>

std::string Utf16ToAnsi(std::u16string_view text);
std::u16string AnsiToUtf16(std::string_view text);
std::string AnsiToUtf8(std::string_view text);

// Whether the code page 932 text `ansi` comes back byte for byte from its UTF-8: not so where
// it holds bytes that are no code page 932, or one of the characters code page 932 holds twice
// (NEC and IBM codes such as ED 40 and FA 5C), which come back as the other code.
bool Utf8GivesBackExactly(std::string_view ansi);

// Whether `text` is valid UTF-8.
bool IsUtf8Text(std::string_view text);
// The length of the well-formed UTF-8 character at `at`; 0 where none starts there.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);
// Whether every byte of `text` reads as code page 932, the bytes Windows keeps included.
bool IsAnsiText(std::string_view text);

// UTF-8 to code page 932 without loss: nothing when `text` is no valid UTF-8 or holds a
// character code page 932 cannot hold.
std::optional<std::string> Utf8ToAnsiExactly(std::string_view text);
