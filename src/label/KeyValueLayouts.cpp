// Distributors' QR codes that name their fields with keys of their own: LCSC's and TME's.

#include "LabelCount.h"
#include "LabelLayouts.h"

#include <algorithm>

namespace {

// TME's keys are capitals only; LCSC's may also hold lower-case letters, digits and '_'.
bool IsKeyCharacter(char c, bool capitalsOnly)
{
    return (c >= 'A' && c <= 'Z') ||
           (!capitalsOnly && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'));
}

// The length of the key that starts `text` and is followed by ':'; 0 where none does.
std::size_t KeyLength(std::string_view text, bool capitalsOnly)
{
    std::size_t length = 0;
    while (length < text.size() && IsKeyCharacter(text[length], capitalsOnly))
        ++length;
    // Needs at least one key character and then a colon. So "qty:10" gives 3, while "1%" or a bare
    // "qty" at the very end gives 0.
    return length > 0 && length < text.size() && text[length] == ':' ? length : 0;
}

// True where any field's key equals one of `keys`. Used to refuse texts whose keys are all
// foreign.
bool HasAnyKey(const ReelLabel &label, std::initializer_list<std::string_view> keys)
{
    return std::any_of(label.fields.begin(), label.fields.end(), [keys](const LabelField &f) {
        return std::find(keys.begin(), keys.end(), f.key) != keys.end();
    });
}

std::optional<int> Count(const std::optional<std::string> &value)
{
    return value ? LabelCount(*value) : std::nullopt;
}

bool IsWebAddress(std::string_view token)
{
    return token.starts_with("http://") || token.starts_with("https://") ||
           token.starts_with("www.");
}

} // namespace

bool ReadLcsc(std::string_view text, ReelLabel &label)
{
    // The whole text must sit in braces. "{}" passes here but has no fields, so it fails the key
    // check below.
    if (text.size() < 2 || text.front() != '{' || text.back() != '}')
        return false;
    std::string_view rest = text.substr(1, text.size() - 2);
    while (!rest.empty()) {
        const std::size_t keyLength = KeyLength(rest, false);
        if (keyLength == 0)
            return false;
        const std::string_view key = rest.substr(0, keyLength);
        rest.remove_prefix(keyLength + 1);
        // A value ends at the comma that starts the next key; a comma in a part's name stays.
        std::size_t end = rest.find(',');
        // Skips commas not followed by a key and a colon. In "pm:RC0402,1%,qty:10" the first comma
        // is followed by "1%", so the value runs to the second comma and is "RC0402,1%".
        while (end != std::string_view::npos && KeyLength(rest.substr(end + 1), false) == 0)
            end = rest.find(',', end + 1);
        // With no further comma, the value runs to the end.
        end = std::min(end, rest.size());
        label.fields.push_back({std::string(key), std::string(rest.substr(0, end))});
        // Steps past the comma. The cap leaves rest empty after the last value, so the loop ends.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    // Any one of LCSC's keys is enough; a braced text with other keys only is not LCSC's.
    if (!HasAnyKey(label, {"pbn", "on", "pc", "pm", "qty"}))
        return false;
    label.partNumber = LabelValue(label, {"pm"});
    label.quantity = Count(LabelValue(label, {"qty"}));
    label.distributorNumber = LabelValue(label, {"pc"});
    label.lot = LabelValue(label, {"pbn"});
    label.order = LabelValue(label, {"on"});
    return true;
}

bool ReadTme(std::string_view text, ReelLabel &label)
{
    for (const std::string_view token : LabelPieces(text, " ")) {
        // The RoHS mark and web addresses carry no key, so they are skipped instead of failing the
        // text.
        if (token == "RoHS" || IsWebAddress(token))
            continue;
        const std::size_t keyLength = KeyLength(token, true);
        // Any other token without a capital-letter key and colon means the text is not TME's.
        if (keyLength == 0)
            return false;
        label.fields.push_back(
            {std::string(token.substr(0, keyLength)), std::string(token.substr(keyLength + 1))});
    }
    // PO is read but is not among these, so PO alone does not make a TME code.
    if (!HasAnyKey(label, {"QTY", "PN", "MPN", "MFR"}))
        return false;
    label.partNumber = LabelValue(label, {"MPN"});
    // Count gives nothing where QTY is absent or not a count from 1 up.
    label.quantity = Count(LabelValue(label, {"QTY"}));
    label.distributorNumber = LabelValue(label, {"PN"});
    label.maker = LabelValue(label, {"MFR"});
    label.order = LabelValue(label, {"PO"});
    return true;
}
