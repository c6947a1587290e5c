#pragma once

// Choosing the label's size before labels print: the common label media, or any width and
// height in millimetres. The choice is remembered in the settings as "LabelSize" ("62x29").

#include <QDialog>
#include <QSizeF>

class QComboBox;
class QDoubleSpinBox;

class LabelSizeDialog : public QDialog {
    Q_OBJECT
public:
    explicit LabelSizeDialog(QWidget *parent = nullptr);

    QSizeF Size() const;
    QComboBox *Media() const { return m_media; }
    QDoubleSpinBox *WidthBox() const { return m_width; }
    QDoubleSpinBox *HeightBox() const { return m_height; }

    void accept() override;

private:
    void ShowMedium(int index);

    QComboBox *m_media;
    QDoubleSpinBox *m_width;
    QDoubleSpinBox *m_height;
};
