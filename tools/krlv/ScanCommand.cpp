#include "ScanCommand.h"

#include "CodePage.h"
#include "JsonString.h"
#include "KrlvExit.h"
#include "LabelCodes.h"
#include "LabelContent.h"
#include "Messages.h"
#include "PhotoArgument.h"
#include "TerminalText.h"

#include <QString>

#include <iostream>
#include <map>
#include <stdexcept>

namespace {

// A code's bytes as UTF-8: as they are where they are UTF-8, else read as Latin-1.
std::string Utf8Of(const std::string &bytes)
{
    return IsUtf8Text(bytes) ? bytes : QString::fromLatin1(bytes).toStdString();
}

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

std::string JsonCode(const LabelCode &code)
{
    std::string json = "{\"format\": " + JsonString(code.format) +
                       ", \"text\": " + JsonString(Utf8Of(code.text)) +
                       ", \"hex\": " + JsonString(Hex(code.text));
    const LabelContent content = ParseLabelContent(code.text);
    if (content.format == LabelFormat::Format06) {
        // An identifier given more than once has an array of its values, in order.
        std::vector<std::string> order;
        std::map<std::string, std::vector<std::string>> values;
        for (const LabelField &field : content.fields) {
            if (!values.contains(field.identifier))
                order.push_back(field.identifier);
            values[field.identifier].push_back(JsonString(Utf8Of(field.value)));
        }
        json += ", \"fields\": {";
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto &all = values[order[i]];
            std::string value = all.front();
            if (all.size() > 1) {
                value = "[";
                for (std::size_t k = 0; k < all.size(); ++k)
                    value += (k ? ", " : "") + all[k];
                value += "]";
            }
            json += (i ? ", " : "") + JsonString(order[i]) + ": " + value;
        }
        json += "}";
    }
    return json + "}";
}

} // namespace

int ScanCommand(const std::vector<std::string> &args)
{
    std::string photoPath;
    bool json = false;
    for (const std::string &arg : args) {
        if (arg == "--json")
            json = true;
        else if (arg.starts_with("-") || !photoPath.empty() || arg.empty())
            return KRLV_EXIT_USAGE;
        else
            photoPath = arg;
    }
    if (photoPath.empty())
        return KRLV_EXIT_USAGE;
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
        std::cout << "[";
        for (std::size_t i = 0; i < codes.size(); ++i)
            std::cout << (i ? ", " : "") << JsonCode(codes[i]);
        std::cout << "]\n";
        return 0;
    }
    for (const LabelCode &code : codes) {
        std::cout << code.format << ' ' << TerminalText(LabelTextShown(Utf8Of(code.text))) << '\n';
        for (const LabelField &field : ParseLabelContent(code.text).fields)
            std::cout << "  " << field.identifier << '=' << TerminalText(Utf8Of(field.value))
                      << '\n';
    }
    return 0;
}
