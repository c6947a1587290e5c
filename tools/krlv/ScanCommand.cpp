#include "ScanCommand.h"

#include "CommandArguments.h"
#include "JsonWriter.h"
#include "KrlvExit.h"
#include "LabelCodes.h"
#include "LabelCodeText.h"
#include "Messages.h"
#include "PhotoArgument.h"
#include "ReelLabel.h"
#include "TerminalText.h"

#include <iostream>
#include <map>
#include <stdexcept>

namespace {

// The content's bytes exactly, for a reader that needs them whatever their encoding.
std::string Hex(const std::string &bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 0xf];
    }
    return hex;
}

void WriteCode(JsonWriter &json, const LabelCode &code)
{
    json.BeginObject();
    json.Key("format");
    json.String(code.format);
    json.Key("text");
    json.String(LabelBytesAsUtf8(code.text));
    json.Key("hex");
    json.String(Hex(code.text));
    const ReelLabel content = ReadReelLabel(code.text);
    if (content.format == LabelFormat::Format06) {
        // An identifier given more than once has an array of its values, in order.
        std::vector<std::string> order;
        std::map<std::string, std::vector<std::string>> values;
        for (const LabelField &field : content.fields) {
            if (!values.contains(field.identifier))
                order.push_back(field.identifier);
            values[field.identifier].push_back(LabelBytesAsUtf8(field.value));
        }
        json.Key("fields");
        json.BeginObject();
        for (const std::string &identifier : order) {
            const auto &all = values[identifier];
            json.Key(identifier);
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
    json.EndObject();
}

} // namespace

int ScanCommand(const std::vector<std::string> &args)
{
    const auto arguments = ReadCommandArguments(args, {.look = OptionLook::AnyDash,
                                                       .options = {{.name = "--json"}},
                                                       .minPositionals = 1,
                                                       .maxPositionals = 1});
    if (!arguments || arguments->positionals.front().empty())
        return KRLV_EXIT_USAGE;
    const std::string &photoPath = arguments->positionals.front();
    const bool json = arguments->Has("--json");
    const auto photo = LoadPhotoArgument(photoPath);
    if (!photo)
        return KRLV_EXIT_FAILURE;
    std::vector<LabelCode> codes;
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
    if (json) {
        JsonWriter writer;
        writer.BeginArray();
        for (const LabelCode &code : codes)
            WriteCode(writer, code);
        writer.EndArray();
        std::cout << writer.Text() << '\n';
        return 0;
    }
    for (const LabelCode &code : codes) {
        std::cout << code.format << ' ' << TerminalText(LabelTextShown(LabelBytesAsUtf8(code.text)))
                  << '\n';
        for (const LabelField &field : ReadReelLabel(code.text).fields)
            std::cout << "  " << field.identifier << '='
                      << TerminalText(LabelBytesAsUtf8(field.value)) << '\n';
    }
    return 0;
}
