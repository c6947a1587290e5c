/*
 * Switches standard input, output and error to binary mode, so reads and writes pass bytes without
 * newline translation.
 */
#include "BinaryStandardStreams.h"

#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <io.h>

void UseBinaryStandardStreams()
{
    for (std::FILE *stream : {stdin, stdout, stderr})
        ::_setmode(::_fileno(stream), _O_BINARY);
}
