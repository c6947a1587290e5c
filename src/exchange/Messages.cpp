#include "Messages.h"

#include "ExecutableFolder.h"

#include <clocale>
#include <filesystem>

// Where no gettext is (a Windows build), the messages stay in English.
#if __has_include(<libintl.h>)
#include <libintl.h>
#define KRLV_HAS_GETTEXT 1
#endif

#ifdef KRLV_HAS_GETTEXT
namespace {

constexpr char kDomain[] = "krlv";

std::filesystem::path CatalogFolder()
{
    const auto folder = ExecutableFolder();
    if (folder.empty())
        return KRLV_FULL_LOCALEDIR;
    std::error_code error;
    const auto beside = folder / "locale";
    if (std::filesystem::is_directory(beside, error))
        return beside;
    return folder.parent_path() / KRLV_LOCALEDIR;
}

} // namespace

void UseLocaleMessages()
{
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    ::bindtextdomain(kDomain, CatalogFolder().c_str());
    ::bind_textdomain_codeset(kDomain, "UTF-8");
}

const char *Tr(const char *message)
{
    return ::dgettext(kDomain, message);
}
#else
void UseLocaleMessages() {}

const char *Tr(const char *message)
{
    return message;
}
#endif

std::string Tr(const char *message, std::initializer_list<std::string_view> values)
{
    const std::string_view text = Tr(message);
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const std::size_t index = static_cast<std::size_t>(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            result += values.begin()[index];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}
