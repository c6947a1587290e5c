#pragma once

// krlv's exit codes, shared by every command and by the helper that reads photos.

constexpr int KRLV_EXIT_FAILURE = 1;
// Wrong syntax: the usage text goes to the error output.
constexpr int KRLV_EXIT_USAGE = 2;
