#pragma once

// The messages krlv shares with the window (a file that cannot be read or written), spoken in
// the user's language as krlv's own are, rather than always in the window's Japanese.

// After UseLocaleMessages.
void SpeakWindowTextsInTheUsersLanguage();
