// The form keeps a part's settings in the user's part settings file: 部品設定に保存 as typed, and
// a calibration from a full reel with its label's count.

#include "FormFixture.h"

#include "CommandIds.h"
#include "PartSettings.h"
#include "PartSettingsPath.h"
#include "ResourceStrings.h"
#include "ThicknessCalibrationDialog.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <variant>

namespace {

class PartSettingsCommands : public FormTest {
protected:
    PartSettingsCommands() { QFile::remove(PartSettingsPath()); }
    ~PartSettingsCommands() override { QFile::remove(PartSettingsPath()); }

    static QByteArray FileBytes()
    {
        QFile file(PartSettingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static std::vector<PartSetting> Settings()
    {
        const QByteArray bytes = FileBytes();
        const PartSettingsRead read = ReadPartSettings(bytes.toStdString());
        const auto *settings = std::get_if<std::vector<PartSetting>>(&read);
        return settings ? *settings : std::vector<PartSetting>{};
    }

    void Calibrate(const QString &labelCount)
    {
        frame.CommandAction(ID_VIEW_CALIBRATE)->trigger();
        auto *dialog = view().findChild<ThicknessCalibrationDialog *>();
        ASSERT_TRUE(dialog);
        QTest::keyClicks(dialog->LabelCountEdit(), labelCount);
        ASSERT_TRUE(dialog->WriteButton()->isEnabled());
        QTest::mouseClick(dialog->WriteButton(), Qt::LeftButton);
    }

    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
};

// The part number is the name's last word: a record without one is told so and stores nothing.
// Stored as typed, a part then takes a calibrated thickness with its full reel's count, its other
// settings kept; typing them again keeps that count.
TEST_F(PartSettingsCommands, KeepThePartsSettingsAsTypedAndAsCalibrated)
{
    type(IDC_NAME, "チップ抵抗");
    click(IDC_COUNT);
    frame.CommandAction(ID_VIEW_SAVE_PART_SETTINGS)->trigger();
    ASSERT_EQ(prompts.Texts(),
              QStringList{QString::fromUtf8(ResourceString(IDP_PART_NUMBER_NONE))});
    EXPECT_FALSE(QFileInfo::exists(PartSettingsPath()));

    type(IDC_NAME, "チップ抵抗 RC0402FR-0710KL");
    type(IDC_FINAL_RATIO, "0.9");
    type(IDC_CHIP_THICK, "0.9");
    click(IDC_COUNT);
    frame.CommandAction(ID_VIEW_SAVE_PART_SETTINGS)->trigger();
    const ReelRecordTable::Params &param = document.Records().m_param[0];
    PartSetting expected{"RC0402FR-0710KL",
                         param[PARAM_MAX_DIAMETER],
                         0.9,
                         param[PARAM_CHIP_PITCH],
                         0.9,
                         std::nullopt,
                         "typed",
                         today};
    EXPECT_EQ(Settings(), std::vector<PartSetting>{expected});

    Calibrate("3100");
    expected.thicknessMm = 1.29;
    expected.fullQuantity = 3100;
    expected.source = "calibrated";
    EXPECT_EQ(Settings(), std::vector<PartSetting>{expected});

    click(IDC_COUNT);
    frame.CommandAction(ID_VIEW_SAVE_PART_SETTINGS)->trigger();
    expected.source = "typed";
    EXPECT_EQ(Settings(), std::vector<PartSetting>{expected});
    EXPECT_EQ(prompts.shown.size(), 1u);
}

// A file that does not read is told with its line and left as the user wrote it, by either
// command.
TEST_F(PartSettingsCommands, ABadFileIsToldWithItsLineAndNeverWritten)
{
    const QByteArray bad =
        "part_number,flange_mm,thickness_mm,pitch_mm,remaining_ratio,full_quantity,source,updated\n"
        "\"RC0402FR-0710KL,178,0.6,2,0.1,,typed,2026-01-01\n";
    QDir().mkpath(QFileInfo(PartSettingsPath()).path());
    QFile file(PartSettingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bad);
    file.close();
    type(IDC_NAME, "RC0402FR-0710KL");
    type(IDC_FINAL_RATIO, "0.9");
    type(IDC_CHIP_THICK, "0.9");
    click(IDC_COUNT);

    const QString message = "部品設定のファイル " + PartSettingsPath() +
                            " の 2 行目を読めません（引用符が正しくありません）。"
                            "ファイルを直すまで、部品設定には保存しません。";
    frame.CommandAction(ID_VIEW_SAVE_PART_SETTINGS)->trigger();
    Calibrate("3100");
    EXPECT_EQ(prompts.Texts(), QStringList({message, message}));
    EXPECT_EQ(FileBytes(), bad);
}

} // namespace
