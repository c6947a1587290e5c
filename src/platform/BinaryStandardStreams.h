#pragma once

// Standard input, output and error carry bytes as they are: Windows' C runtime would otherwise
// read and write each \n as \r\n, and krlv's output would differ from one system to the other.

void UseBinaryStandardStreams();
