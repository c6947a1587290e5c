#pragma once

// krlv's messages in the language of the user's locale, from gettext's catalog "krlv"; as
// written here, in English, under the C locale or where no catalog has them. Messages with
// values number them %1, %2, ... so that a translation may put them in another order.

#include <initializer_list>
#include <string>
#include <string_view>

// Takes the language of messages and the character set from the environment as gettext reads
// it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), nothing else: krlv reads and writes numbers the same
// under every locale. The catalogs lie beside the executable in the build tree, and in
// share/locale beside its bin folder once installed.
void UseLocaleMessages();

const char *Tr(const char *message);
std::string Tr(const char *message, std::initializer_list<std::string_view> values);
