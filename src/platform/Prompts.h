#pragma once

// Every message box the program shows goes through this interface, so that tests can read
// the texts and answer in place of a user.

#include <QString>

class Prompts {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    // Default: exclamation for OK and OK-Cancel boxes, question for Yes-No(-Cancel) boxes.
    enum class Icon { Default, Exclamation, Question };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompts() = default;
    virtual Answer MessageBox(const QString &text, Buttons buttons, Icon icon = Icon::Default) = 0;
};
