#pragma once

// Reading the 2D codes and bar codes on a reel's photo: Data Matrix, QR, PDF417 and Code 128.
// On a whole reel photo a label's code is small, so besides the whole photo the reader tries
// tight crops around what looks like a code (dense fine structure of dark and light),
// enlarged where its modules are small, with the decoder's harder search.

#include "GreyImage.h"

#include <string>
#include <vector>

struct LabelCode {
    std::string format; // "DataMatrix", "QRCode", "PDF417" or "Code128"
    std::string text;   // the content as read, control characters included
};

enum class LabelSearch {
    EveryCode,
    // Done once a code names a part: a stocktake wants the part number alone, and reading the
    // whole photo costs as much as all its crops.
    UntilPartNumber,
};

// Every code found, each once; those that give more of a reel label's fields first.
std::vector<LabelCode> ReadLabelCodes(const GreyImage &photo,
                                      LabelSearch search = LabelSearch::EveryCode);
