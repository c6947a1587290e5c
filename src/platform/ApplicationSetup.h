#pragma once

// What every run of the program's windows needs before the first window: the classic widget
// style, the Japanese UI font, Qt's own dialog texts in Japanese (はい / いいえ / キャンセル), and
// the memory a picture may take.

class QApplication;

void SetUpApplication(QApplication &application);
