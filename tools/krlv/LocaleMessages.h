#pragma once

// krlv's messages in the language of the user's locale: where Tr finds the catalog.

// Takes the language of messages and the character set from the environment as gettext reads
// it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), nothing else: krlv reads and writes numbers the same
// under every locale. The catalogs lie beside the executable in the build tree, and in
// share/locale beside its bin folder once installed.
void UseLocaleMessages();
