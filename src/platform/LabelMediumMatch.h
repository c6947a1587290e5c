#pragma once

// Which of a print queue's own media a label is printed on. Label printers print a size only
// when the job names their own medium for it (Dymo calls 57 x 32 mm "w162h90"), and die-cut
// labels only when it names their media type too (Brother's "Labels"; the roll is endless
// tape otherwise). Plain C++.

#include <optional>
#include <string>
#include <vector>

// A medium's size as the queue tells it (IPP's media-size): in hundredths of a millimetre,
// the width across the printer's feed, the length along it.
struct MediumSize {
    int width = 0;
    int length = 0;
    bool operator==(const MediumSize &) const = default;
};

// A size in millimetres: a label's width and height as it reads.
struct MillimetreSize {
    double width = 0;
    double height = 0;
    bool operator==(const MillimetreSize &) const = default;
};

struct LabelMedium {
    MediumSize size;
    std::string type; // the queue's media type for die-cut labels; empty where it has none
    bool operator==(const LabelMedium &) const = default;
};

// IPP's media type for die-cut labels, as a PPD's "Labels" is told.
inline constexpr char DIE_CUT_MEDIA_TYPE[] = "labels";

// The queue's medium whose sides are each within 1 mm of the label's: one it lies on as it
// reads first, else one turned a quarter (the printer's filters turn the page), the nearest
// of either kind; nothing where the queue has none.
std::optional<LabelMedium> MatchLabelMedium(const std::vector<MediumSize> &offered,
                                            const std::vector<std::string> &mediaTypes,
                                            MillimetreSize label);

// The sizes offered in whole millimetres, each once, narrowest first: to tell the user.
std::vector<MillimetreSize> OfferedSizes(const std::vector<MediumSize> &offered);
