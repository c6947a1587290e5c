/*
 * Reads the photo named on the command line, and when it cannot be read writes krlv's message on
 * the error output, telling a memory shortage apart from other failures.
 */
#include "PhotoArgument.h"

#include "Messages.h"

#include <iostream>

std::optional<MeasuringPhoto> LoadPhotoArgument(const std::string &path)
{
    MeasuringPhotoLoad load = ReadMeasuringPhoto(QString::fromLocal8Bit(path));
    if (!load.photo)
        std::cerr << "krlv: "
                  << (load.failure == PhotoLoadFailure::OutOfMemory
                          ? Tr("not enough memory to read the photo %1", {path})
                          : Tr("cannot read the photo %1", {path}))
                  << '\n';
    return std::move(load.photo);
}
