#pragma once

// Why a record made from a photo wants a person's look. Plain C++.

enum class PhotoReview {
    NoOutlines,        // the reel's outlines were not found: no count
    TwoCounts,         // the photo cannot tell two turn counts apart
    NoLabel,           // no label was read
    UnknownPart,       // the part has no settings: the current record's were taken
    FlangeNotStandard, // the flange is no standard reel size
    NotRead,           // the photo's reading ended abnormally
};
