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

protected:
    // The page's width follows the viewport's.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The drawing, rendered from its vector source as wide as the page allows (at most its
    // natural width), so that a small window shows all of it.
    void FitDrawing();

    QTextBrowser *m_browser;
    int m_drawingWidth = 0;
};
