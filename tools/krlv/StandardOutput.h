#pragma once

// What krlv printed reaching its standard output: a command whose output was lost, to a full
// disk above all, has not done its work.

// `exitCode` once standard output has taken everything printed; where it has not, the reason
// on the error output and KRLV_EXIT_FAILURE.
int FlushStandardOutput(int exitCode);
