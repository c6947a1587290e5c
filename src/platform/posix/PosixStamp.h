#pragma once

// A file's stamp from what stat() reports.

#include "FileStamp.h"

#include <sys/stat.h>

FileStamp StampOf(const struct stat &status);
