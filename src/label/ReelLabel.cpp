/*
 * Works out a label's layout by trying each reader in turn on the text without its trailing line
 * ends. The first reader to accept fills the label and gives the layout, and the text is kept as
 * given. LabelValue picks values by key preference for the readers. NamedLabelFields lists the
 * filled values in a fixed order. MergeReelLabels combines several codes' labels and uses that
 * list's size to pick the fullest.
 */
#include "ReelLabel.h"

#include "LabelLayouts.h"

#include <algorithm>

namespace {

// Pairs a layout with the function that reads it; kReaders lists them in the order tried.
struct LayoutReader {
    LabelLayout layout;
    bool (*read)(std::string_view, ReelLabel &);
};

// The layouts with a mark of their own before those that only data identifiers make out.
constexpr LayoutReader kReaders[] = {
    {LabelLayout::Iso15434, ReadIso15434},
    {LabelLayout::Lcsc, ReadLcsc},
    {LabelLayout::Tme, ReadTme},
    {LabelLayout::Panasonic, ReadPanasonic},
    {LabelLayout::CrFields, ReadCrFields},
    {LabelLayout::TmeOld, ReadTmeOld},
    {LabelLayout::DataIdentifier, ReadSingleDataIdentifier},
};

} // namespace

std::string_view LabelLayoutName(LabelLayout layout)
{
    switch (layout) {
    case LabelLayout::Iso15434:
        return "iso15434";
    case LabelLayout::Lcsc:
        return "lcsc";
    case LabelLayout::Tme:
        return "tme";
    case LabelLayout::TmeOld:
        return "tme-old";
    case LabelLayout::Panasonic:
        return "panasonic";
    case LabelLayout::CrFields:
        return "cr-fields";
    case LabelLayout::DataIdentifier:
        return "di";
    case LabelLayout::Unknown:
        break;
    }
    // Unknown, and any value outside the enumerators, reads as "unknown".
    return "unknown";
}

ReelLabel ReadReelLabel(std::string_view text)
{
    std::string_view content = text;
    // Strips trailing CR and LF only. The readers see the content without them, while the label
    // keeps them in its text.
    while (!content.empty() && (content.back() == '\n' || content.back() == '\r'))
        content.remove_suffix(1);
    for (const LayoutReader &reader : kReaders) {
        // Each reader gets a fresh label, so fields that a refusing reader already pushed do not
        // reach the next one.
        ReelLabel label;
        if (reader.read(content, label)) {
            label.text = text;
            label.layout = reader.layout;
            return label;
        }
    }
    ReelLabel unknown;
    unknown.text = text;
    return unknown;
}

std::optional<std::string> LabelValue(const ReelLabel &label,
                                      std::initializer_list<std::string_view> keys)
{
    // Keys in the outer loop make preference follow the order of `keys`, not of the fields. With P
    // before 1P in the code, {"1P", "P"} still gives 1P's value, and an empty 1P falls back to P.
    for (const std::string_view key : keys) {
        for (const LabelField &field : label.fields) {
            if (field.key == key && !field.value.empty())
                return field.value;
        }
    }
    return std::nullopt;
}

std::vector<NamedLabelField> NamedLabelFields(const ReelLabel &label)
{
    std::vector<NamedLabelField> named;
    const auto add = [&named](std::string_view name, const std::optional<std::string> &value) {
        if (value)
            named.push_back({name, *value});
    };
    add("part_number", label.partNumber);
    // The count is written in plain decimal, so Q000004000 shows as 4000.
    if (label.quantity)
        named.push_back({"quantity", std::to_string(*label.quantity)});
    add("lot", label.lot);
    add("date_code", label.dateCode);
    add("maker", label.maker);
    add("distributor_number", label.distributorNumber);
    add("customer_reference", label.customerReference);
    add("order", label.order);
    add("country", label.country);
    return named;
}

ReelLabel MergeReelLabels(const std::vector<ReelLabel> &labels)
{
    std::vector<const ReelLabel *> byFields;
    for (const ReelLabel &label : labels)
        byFields.push_back(&label);
    // Most named fields come first. stable_sort keeps the given order among equals, so the earlier
    // of two equally full labels leads.
    std::stable_sort(byFields.begin(), byFields.end(), [](const ReelLabel *a, const ReelLabel *b) {
        return NamedLabelFields(*a).size() > NamedLabelFields(*b).size();
    });
    if (byFields.empty())
        return {};
    // The leader's text, layout and fields are kept whole; only the named values below are filled
    // from the others.
    ReelLabel merged = *byFields.front();
    const auto fill = [](auto &into, const auto &from) {
        if (!into)
            into = from;
    };
    // The leader is visited again, which changes nothing, since fill writes only what is still
    // absent. Each value then comes from the first label in sorted order that has it.
    for (const ReelLabel *other : byFields) {
        fill(merged.partNumber, other->partNumber);
        fill(merged.quantity, other->quantity);
        fill(merged.lot, other->lot);
        fill(merged.dateCode, other->dateCode);
        fill(merged.maker, other->maker);
        fill(merged.distributorNumber, other->distributorNumber);
        fill(merged.customerReference, other->customerReference);
        fill(merged.order, other->order);
        fill(merged.country, other->country);
    }
    return merged;
}
