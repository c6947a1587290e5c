#pragma once

// The help: what the six measurements are, with a drawing of a reel on which each is marked,
// what the result says, and how to keep records, pictures, the overview and printing. A
// window of its own, so its keys are its own.

#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    QTextBrowser *Browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
};
