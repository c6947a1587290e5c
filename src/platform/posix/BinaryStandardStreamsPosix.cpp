#include "BinaryStandardStreams.h"

// A POSIX stream has no text mode.
void UseBinaryStandardStreams() {}
