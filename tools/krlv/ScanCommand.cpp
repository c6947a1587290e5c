/*
 * Reads the codes on a photo, or a text typed by a handheld scanner, and shows each with the reel
 * label parsed from it. Output is either indented name=value lines for a terminal or JSON. With
 * --text, the single text is read as one label. With a photo, each code is shown on its own, or
 * with --label all the codes' labels are merged into one. WriteLabelMembers is shared by both JSON
 * paths, so a label's fields look the same in each. A read that throws, or a photo with no code,
 * ends in KRLV_EXIT_FAILURE with a message on the error output.
 */
#include "ScanCommand.h"

#include "CommandArguments.h"
#include "InputBytes.h"
#include "JsonWriter.h"
#include "KrlvExit.h"
#include "LabelCodeText.h"
#include "LabelCodes.h"
#include "Messages.h"
#include "PhotoArgument.h"
#include "ReelLabel.h"
#include "TerminalText.h"

#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <variant>

namespace {

// What a scanner types at most from standard input: far more than any 2D code holds.
constexpr std::size_t kMaxTypedBytes = std::size_t{64} << 10;

// The content's bytes exactly, for a reader that needs them whatever their encoding.
std::string Hex(const std::string &bytes)
{
    // Each byte becomes two uppercase hex digits, high half first. The byte 0x1D gives "1D", and
    // "AB" gives "4142", so bytes that do not print can still be read exactly.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        // The cast to unsigned char keeps a byte above 0x7F from shifting as a negative value and
        // indexing outside kDigits.
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 0xf];
    }
    return hex;
}

// The label's fields as members of the object open: the quantity a number, the rest strings.
void WriteLabelMembers(JsonWriter &json, const ReelLabel &label)
{
    for (const NamedLabelField &field : NamedLabelFields(label)) {
        json.Key(field.name);
        // Only quantity is written as a JSON number, by dereferencing label.quantity.
        // NamedLabelFields must therefore list quantity only when the label has one.
        if (field.name == "quantity")
            json.Integer(*label.quantity);
        else
            json.String(LabelBytesAsUtf8(field.value));
    }
}

// The code's own fields; an identifier or key given more than once has an array of its values,
// in order.
void WriteCodeFields(JsonWriter &json, const ReelLabel &label)
{
    // order keeps each key where it first appeared, because the map on its own would sort the
    // keys. values gathers every occurrence of each key, in the order met.
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> values;
    for (const LabelField &field : label.fields) {
        if (!values.contains(field.key))
            order.push_back(field.key);
        values[field.key].push_back(LabelBytesAsUtf8(field.value));
    }
    json.BeginObject();
    for (const std::string &key : order) {
        const auto &all = values[key];
        json.Key(key);
        // A key seen once becomes a plain string. Fields P=1, Q=2, P=3 give "P": ["1", "3"] and
        // then "Q": "2".
        if (all.size() == 1) {
            json.String(all.front());
            continue;
        }
        json.BeginArray();
        for (const std::string &value : all)
            json.String(value);
        json.EndArray();
    }
    json.EndObject();
}

void WriteCode(JsonWriter &json, const LabelCode &code)
{
    // The code's text is parsed once, and that parse feeds fields, layout and label. The fields
    // member is left out when the code had none.
    const ReelLabel label = ReadReelLabel(code.text);
    json.BeginObject();
    json.Key("format");
    json.String(code.format);
    json.Key("text");
    json.String(LabelBytesAsUtf8(code.text));
    json.Key("hex");
    json.String(Hex(code.text));
    if (!label.fields.empty()) {
        json.Key("fields");
        WriteCodeFields(json, label);
    }
    // layout and label are always written, even for a text in no known layout. The label object
    // may then be empty.
    json.Key("layout");
    json.String(LabelLayoutName(label.layout));
    json.Key("label");
    json.BeginObject();
    WriteLabelMembers(json, label);
    json.EndObject();
    json.EndObject();
}

// Under a code's line: its layout and fields one per line, or that it is in no known layout.
void PrintLabelLines(const ReelLabel &label)
{
    // A text in no known layout gets one line saying so, and no name=value lines.
    if (label.layout == LabelLayout::Unknown) {
        std::cout << "  " << Tr("label layout not recognised") << '\n';
        return;
    }
    std::cout << "  layout=" << LabelLayoutName(label.layout) << '\n';
    for (const NamedLabelField &field : NamedLabelFields(label))
        std::cout << "  " << field.name << '=' << TerminalText(LabelBytesAsUtf8(field.value))
                  << '\n';
}

// One label: with `json` its fields, layout and text as one object.
void PrintLabel(const ReelLabel &label, bool json)
{
    // With --json, the label's members come first, then its layout and full text, as one object on
    // one line.
    if (json) {
        JsonWriter writer;
        writer.BeginObject();
        WriteLabelMembers(writer, label);
        writer.Key("layout");
        writer.String(LabelLayoutName(label.layout));
        writer.Key("text");
        writer.String(LabelBytesAsUtf8(label.text));
        writer.EndObject();
        std::cout << writer.Text() << '\n';
        return;
    }
    // LabelTextShown and TerminalText prepare the raw label text for the terminal before it is
    // printed on its own line.
    std::cout << TerminalText(LabelTextShown(LabelBytesAsUtf8(label.text))) << '\n';
    PrintLabelLines(label);
}

// The text a scanner typed on standard input, without the Enter that ended it.
std::optional<std::string> TypedText()
{
    // "-" asks ReadInputBytes for standard input, bounded by kMaxTypedBytes, which is 64 KiB.
    auto input = ReadInputBytes("-", kMaxTypedBytes);
    auto *text = std::get_if<std::string>(&input);
    if (!text) {
        std::cerr << "krlv: "
                  << (std::get<InputReadFailure>(input) == InputReadFailure::TooLarge
                          ? Tr("the text on standard input is longer than %1 KiB, more than "
                               "any label's code holds",
                               {std::to_string(kMaxTypedBytes >> 10)})
                          : Tr("cannot read %1", {"-"}))
                  << '\n';
        return std::nullopt;
    }
    // The line feed is removed first, then the carriage return. Both "ABC\n" and "ABC\r\n" become
    // "ABC". A lone trailing "\r" is dropped too.
    if (text->ends_with('\n'))
        text->pop_back();
    if (text->ends_with('\r'))
        text->pop_back();
    return std::move(*text);
}

} // namespace

int ScanCommand(const std::vector<std::string> &args)
{
    // --text takes a value and may be given once. At most one photo path is accepted.
    const auto arguments = ReadCommandArguments(
        args, {.look = OptionLook::AnyDash,
               .options = {{.name = "--json"},
                           {.name = "--label"},
                           {.name = "--text", .takes = OptionTakes::Value, .once = true}},
               .maxPositionals = 1});
    if (!arguments)
        return KRLV_EXIT_USAGE;
    const bool json = arguments->Has("--json");
    // A photo or a typed text, one of the two.
    if (const auto typed = arguments->Last("--text")) {
        // A typed text and a photo together are a usage error.
        if (!arguments->positionals.empty())
            return KRLV_EXIT_USAGE;
        // The value "-" reads the text from standard input. Any other value is the text itself.
        const auto text = *typed == "-" ? TypedText() : typed;
        if (!text)
            return KRLV_EXIT_FAILURE;
        PrintLabel(ReadReelLabel(*text), json);
        return 0;
    }
    // An empty photo path counts as missing, so it gives the usage text rather than a failed load.
    if (arguments->positionals.empty() || arguments->positionals.front().empty())
        return KRLV_EXIT_USAGE;
    const std::string &photoPath = arguments->positionals.front();
    const auto photo = LoadPhotoArgument(photoPath);
    if (!photo)
        return KRLV_EXIT_FAILURE;
    std::vector<LabelCode> codes;
    // ReadLabelCodes may throw. Any std::exception becomes one message naming the photo.
    try {
        codes = ReadLabelCodes(photo->grey);
    } catch (const std::exception &) {
        std::cerr << "krlv: " << Tr("the codes on the photo %1 could not be read", {photoPath})
                  << '\n';
        return KRLV_EXIT_FAILURE;
    }
    if (codes.empty()) {
        std::cerr << "krlv: " << Tr("no code was found on the photo %1", {photoPath}) << '\n';
        return KRLV_EXIT_FAILURE;
    }
    // --label merges every code's label into one before printing. --json still chooses the form of
    // the output.
    if (arguments->Has("--label")) {
        std::vector<ReelLabel> labels;
        for (const LabelCode &code : codes)
            labels.push_back(ReadReelLabel(code.text));
        PrintLabel(MergeReelLabels(labels), json);
        return 0;
    }
    // Without --label, --json prints one array with an object per code, in the order
    // ReadLabelCodes returned them.
    if (json) {
        JsonWriter writer;
        writer.BeginArray();
        for (const LabelCode &code : codes)
            WriteCode(writer, code);
        writer.EndArray();
        std::cout << writer.Text() << '\n';
        return 0;
    }
    // In text form, each code's format and shown text go on one line, with its label's lines
    // indented beneath.
    for (const LabelCode &code : codes) {
        std::cout << code.format << ' ' << TerminalText(LabelTextShown(LabelBytesAsUtf8(code.text)))
                  << '\n';
        PrintLabelLines(ReadReelLabel(code.text));
    }
    return 0;
}
