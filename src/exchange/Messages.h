#pragma once

// krlv's messages in the language of the user's locale, from gettext's catalog "krlv" once krlv
// has bound it (UseLocaleMessages, in tools/krlv); as written here, in English, under the C
// locale or where no catalog has them. Messages with values number them %1, %2, ... so that a
// translation may put them in another order.

#include <initializer_list>
#include <string>
#include <string_view>

// The gettext domain of krlv's catalogs.
inline constexpr char kMessageDomain[] = "krlv";

const char *Tr(const char *message);
std::string Tr(const char *message, std::initializer_list<std::string_view> values);
