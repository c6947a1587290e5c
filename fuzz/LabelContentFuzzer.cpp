// Any bytes read from a label's code or typed by a scanner: read in every layout without
// reading past them, each field found lies within them, and shown as text they are valid UTF-8.

#include "CodePage.h"
#include "LabelCodeText.h"
#include "ReelLabel.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const ReelLabel label = ReadReelLabel(text);
    std::size_t carried = 0;
    for (const LabelField &field : label.fields)
        carried += field.key.size() + field.value.size();
    const std::vector<NamedLabelField> named = NamedLabelFields(label);
    bool withinText = true;
    for (const NamedLabelField &field : named)
        withinText = withinText && !field.value.empty() &&
                     (field.name == "quantity" || text.find(field.value) != std::string_view::npos);
    const bool unknown = label.layout == LabelLayout::Unknown;
    if (label.text != text || carried > size || !withinText ||
        (unknown && (!label.fields.empty() || !named.empty())) ||
        (label.quantity && *label.quantity < 1) || !IsUtf8Text(LabelBytesAsUtf8(text)))
        std::abort();
    // Merged with the reading of its second half, it keeps the text of the one with more
    // fields, and no field either has is lost.
    const ReelLabel half = ReadReelLabel(text.substr(size / 2));
    const std::size_t halfFields = NamedLabelFields(half).size();
    const ReelLabel merged = MergeReelLabels({label, half});
    if (merged.text != (halfFields > named.size() ? half.text : label.text) ||
        NamedLabelFields(merged).size() < std::max(halfFields, named.size()))
        std::abort();
    return 0;
}
