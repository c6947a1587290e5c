/*
 * Builds the registry entries for the program's document type and writes them under a classes key.
 * The type ID, extension and display name come from the document template strings. The extension's
 * own keys are written only when the extension has no default value or already names this type, so
 * another program's binding stays in place. Writing stops at the first failure and leaves earlier
 * entries written.
 */
#include "FileTypeKeys.h"

#include "ResourceStrings.h"
#include "WindowsFiles.h"

namespace {

std::wstring TemplateField(DocumentTemplateField field)
{
    return WidePath(std::string(DocumentTemplateString(field)));
}

std::wstring DefaultValue(HKEY classes, const std::wstring &key)
{
    // Room for 260 characters; size is given in bytes, as the call expects. Any failure, a missing
    // key included, yields an empty value.
    wchar_t value[260] = {};
    DWORD size = sizeof value;
    if (::RegGetValueW(classes, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS)
        return {};
    return value;
}

bool Write(HKEY classes, const FileTypeEntry &entry)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExW(classes, entry.key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return false;
    // The byte count includes the terminating null: a 4-character value takes 10 bytes.
    const auto bytes = static_cast<DWORD>((entry.value.size() + 1) * sizeof(wchar_t));
    const bool written =
        ::RegSetValueExW(key, entry.name.empty() ? nullptr : entry.name.c_str(), 0, REG_SZ,
                         reinterpret_cast<const BYTE *>(entry.value.c_str()), bytes) ==
        ERROR_SUCCESS;
    ::RegCloseKey(key);
    return written;
}

} // namespace

std::vector<FileTypeEntry> FileTypeEntries(const std::wstring &programPath)
{
    const std::wstring type = TemplateField(TEMPLATE_FILE_TYPE_ID);
    const std::wstring extension = TemplateField(TEMPLATE_EXTENSION);
    // Quoted, so a folder with a space in its name ("Program Files") cannot be read as another
    // program's path.
    const std::wstring program = L'"' + programPath + L'"';
    return {
        {type, {}, TemplateField(TEMPLATE_FILE_TYPE_NAME)},
        // The program's second icon is the document's.
        {type + L"\\DefaultIcon", {}, program + L",1"},
        {type + L"\\shell\\open\\command", {}, program + L" \"%1\""},
        {type + L"\\shell\\print\\command", {}, program + L" /p \"%1\""},
        {type + L"\\shell\\printto\\command", {}, program + L" /pt \"%1\" \"%2\" \"%3\" \"%4\""},
        {extension, {}, type},
        {extension + L"\\ShellNew", L"NullFile", {}},
    };
}

bool WriteFileTypeEntries(HKEY classes, const std::wstring &programPath)
{
    const std::wstring type = TemplateField(TEMPLATE_FILE_TYPE_ID);
    const std::wstring extension = TemplateField(TEMPLATE_EXTENSION);
    const std::wstring owner = DefaultValue(classes, extension);
    const bool extensionFree = owner.empty() || owner == type;
    for (const FileTypeEntry &entry : FileTypeEntries(programPath)) {
        // Entries whose key starts with the extension text belong to the extension; with another
        // owner they are skipped, while the type's own keys are still written.
        const bool ofExtension = entry.key.compare(0, extension.size(), extension) == 0;
        if (ofExtension && !extensionFree)
            continue;
        if (!Write(classes, entry))
            return false;
    }
    return true;
}

bool RegisterFileTypeForUser(const std::wstring &programPath)
{
    HKEY classes = nullptr;
    // Creates Software\Classes when it is absent, with rights to create subkeys, read the
    // extension's current value and set values.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, nullptr, 0,
                          KEY_CREATE_SUB_KEY | KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &classes,
                          nullptr) != ERROR_SUCCESS)
        return false;
    const bool written = WriteFileTypeEntries(classes, programPath);
    ::RegCloseKey(classes);
    return written;
}
