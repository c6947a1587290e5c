#pragma once

// krlv's usage text, shared by krlv and its photo helper.

const char *UsageText();
// Prints the usage text on the error output; returns KRLV_EXIT_USAGE.
int UsageError();
