#pragma once

// Reading the input of an import whole: a regular file or a pipe ("-": standard input), up to
// a bound, so a device or an endless stream ends in a failure instead of exhausting memory.
// Plain C++.

#include <cstddef>
#include <string>
#include <variant>

enum class InputReadFailure {
    CannotRead,
    NotFileOrPipe, // a folder, a device, a socket
    TooLarge,      // more than the caller's bound
};

std::variant<std::string, InputReadFailure> ReadInputBytes(const std::string &path,
                                                           std::size_t maxBytes);
