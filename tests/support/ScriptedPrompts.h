#pragma once

// Prompts for tests: records every box and answers from a script, OK or Cancel when the
// script has run out.

#include "Prompts.h"

#include <QStringList>

#include <deque>
#include <vector>

class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        QString text;
        Buttons buttons;
        Icon icon;
    };

    std::deque<Answer> answers;
    std::vector<Shown> shown;

    Answer MessageBox(const QString &text, Buttons buttons, Icon icon) override
    {
        shown.push_back({text, buttons, icon});
        if (!answers.empty()) {
            const Answer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (const auto &box : shown)
            texts << box.text;
        return texts;
    }
};
