#pragma once

// The About box: the program's icon and "Korlavo, Version 1.0", closed by OK, Enter, Esc or
// the close box.

#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);
};
