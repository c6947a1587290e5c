#include "LocaleMessages.h"

#include "ExecutableFolder.h"
#include "Messages.h"

#include <clocale>

// Where no gettext is (the Windows build), krlv speaks English.
#if __has_include(<libintl.h>)
#include <libintl.h>

#include <filesystem>

namespace {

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
    ::bindtextdomain(kMessageDomain, CatalogFolder().c_str());
    ::bind_textdomain_codeset(kMessageDomain, "UTF-8");
}
#else
// Without gettext there is nothing to bind, and the C locale keeps every conversion as it is.
void UseLocaleMessages() {}
#endif
