#pragma once

// A record file named on krlv's command line, read as the program opens it, with krlv's
// messages for what went wrong.

#include "ReelRecordTable.h"

#include <string>

// The path made absolute, for messages that name the file as the program does.
std::string FullPath(const std::string &path);

struct LoadedFile {
    ReelRecordTable table;
    // The program's message and, for a failed read, where reading stopped; one line each.
    // Empty when the file was read.
    std::string failure;
};

// Reads the file as the program opens it. A zero-length file is not read; it holds no records.
LoadedFile LoadRecordFile(const std::string &path);

// Tells that the output `path` exists and only --force replaces it; returns the exit code.
int OutputAlreadyExists(const std::string &path);
