#pragma once

// What every run of the program's windows needs before the first window: the classic widget
// style, the Japanese UI font, and Qt's own dialog texts in Japanese (はい / いいえ / キャンセル).

class QApplication;

void SetUpApplication(QApplication &application);
