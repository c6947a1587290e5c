#pragma once

// A helper process that reads untrusted input (a photo's codes) runs with limits of its own, so
// a decoder that runs away ends in its own process and the window lives on. Qt Core.

#include <QProcess>

#include <cstdint>

// Before `process` starts: its address space is held to `memoryBytes` (not under the address
// sanitizer, whose shadow memory needs far more) and it leaves no core file.
void LimitChildProcess(QProcess &process, std::uint64_t memoryBytes);
