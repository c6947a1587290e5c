#pragma once

// Why a record made from a photo wants a person's look, and the short English keys that krlv
// photos prints for it and the window reads back. Plain C++.

#include <array>
#include <string_view>
#include <utility>

enum class PhotoReview {
    NoOutlines,        // the reel's outlines were not found or do not measure: no count
    TwoCounts,         // the photo cannot tell two turn counts apart
    NoLabel,           // no part number was read from a label
    UnknownPart,       // the part has no settings: the fallback's were taken
    FlangeNotStandard, // the flange is no standard reel size
    NotRead,           // the photo's reading ended abnormally: the window's own finding
};

inline constexpr std::array<std::pair<std::string_view, PhotoReview>, 5> PHOTO_REVIEW_KEYS = {{
    {"no_outlines", PhotoReview::NoOutlines},
    {"two_counts", PhotoReview::TwoCounts},
    {"no_label", PhotoReview::NoLabel},
    {"unknown_part", PhotoReview::UnknownPart},
    {"flange_not_standard", PhotoReview::FlangeNotStandard},
}};

// Nothing for NotRead, which no key names.
inline std::string_view PhotoReviewKey(PhotoReview review)
{
    for (const auto &[key, reason] : PHOTO_REVIEW_KEYS) {
        if (reason == review)
            return key;
    }
    return {};
}
