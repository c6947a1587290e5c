#pragma once

// The calculation form: the record list, the current record's fields, and the count, add,
// copy and paste buttons. It changes the records only through the document's operations and
// follows their changes through the document's signals; typing reaches a record only through the
// count button, and until then the form tells the document that it holds input not yet stored. The
// view keeps a pointer to the document (not owned).

#include "CKorlavoDoc.h"
#include "ChipEstimate.h"
#include "PendingEdits.h"
#include "PreviewRenderer.h"
#include "ReelRecordTable.h"
#include "Text.h"

#include <QScrollArea>
#include <QTimer>

#include <array>
#include <map>
#include <optional>

class QAction;
class QCheckBox;
class QFrame;
class QLineEdit;
class QListWidget;
class PictureFrame;
class QPushButton;
class QScrollBar;

// The preview timer fires once this long after its last arming; the picture is drawn then.
constexpr int PREVIEW_DELAY_MS = 100;

class CKorlavoView : public QScrollArea, public PendingEdits {
    Q_OBJECT
public:
    explicit CKorlavoView(QWidget *parent = nullptr);

    // Runs whenever a document is attached: start-up, File > New, a successful open.
    void OnInitialUpdate(CKorlavoDoc *document);

    // The control with template number `id`; null for an unknown number.
    QWidget *Control(int id) const;
    // Where the record list, the fields and the count lie on the screen: what a window opened
    // beside the form should leave visible.
    QRect FieldsArea() const;
    // The form's size in pixels, which is also the scroll range.
    QSize FormSize() const;
    int CurrentRecord() const { return m_sel; }
    const QTimer &PreviewTimer() const { return m_previewTimer; }

    void RefreshRecordList();
    void ShowRecordFields();
    void OnCountClicked();
    void OnAddClicked();
    void OnCopyClicked();
    void OnPasteClicked();
    void OnRecordListSelChange();
    // Record `index` becomes the current one, as a click in the list makes it; input not yet
    // stored is asked about first.
    void SelectRecord(int index);
    // The selected record goes, after the user's yes; the last one cannot.
    void OnDeleteRecord();
    // The selected record changes places with the one above (-1) or below (1).
    void OnMoveRecord(int step);
    void OnSelectImageClicked();
    // The preview timer fired: the current record's picture is drawn off the user-interface
    // thread; PreviewDrawn tells when it is done.
    void OnTimer();
    // Draws at once, on this thread.
    void DrawPreview(const Text &storedPath);
    // The timer is armed or its drawing is not done yet.
    bool PreviewPending() const;
    void OnPanUpClicked();
    void OnPanDownClicked();
    void OnPanRightClicked();
    void OnPanLeftClicked();
    void OnShrinkClicked();
    // The current record's photo in the measuring dialog; its OK writes the hub's diameter and
    // the thickness on one side into the form as input waiting to be counted.
    void OnMeasurePhoto();
    // The thickness that gives a full reel's count, written into the form the same way.
    // `labelCount`, the count a label gave, is filled in for the user.
    void OnCalibrateThickness(std::optional<int> labelCount = std::nullopt);
    // 表示 > ラベルを読む: the codes on the current record's photo.
    void OnReadLabel();
    // 表示 > 部品設定に保存: the current record's settings become its part's, as typed; input not
    // yet stored is asked about first.
    void OnSavePartSettings();
    // Keeps a thickness found for the part in the user's part settings, with where it came from;
    // a full reel's count is kept as the file knows it unless one is given.
    void StorePartThickness(const std::string &part, double thickness, const std::string &source,
                            const ReelRecordTable::Params &param, std::optional<int> fullQuantity);

    // Typed into the name, a measurement or the remark since the record was last shown or
    // counted, and differing from what was shown.
    bool HasPendingEdits() const override;
    bool StorePendingEdits() override;
    PendingInput CurrentInput() const override;
    void RestoreInput(const PendingInput &input) override;

signals:
    // The size the main window should take so that the view holds exactly the form.
    void FrameSizeWanted(const QSize &size);
    // The timer's drawing is done, or found the picture not loadable.
    void PreviewDrawn();
    // An input edit's text changed, by typing or by the program.
    void InputChanged();
    // Why the record shown describes no reel; empty when it describes one.
    void RecordStatusChanged(const QString &status);

private:
    void DoDataExchange();
    void SetTabOrder();
    // Stores the form's input into the current record and shows its count; refuses values that
    // describe no reel with a message, storing nothing. True when stored.
    bool CountCurrentRecord();
    // The result box and the status line for the record shown.
    void ShowEstimate(const ReelEstimate &result);
    void ResizeParentToFit();
    // A tenth of the form in that direction.
    int PageStep(Qt::Orientation orientation) const;
    void OnScrollAction(QScrollBar *bar, int action);
    void TakeListSelection();
    void FollowRecords(CKorlavoDoc *document);
    // Before another record is shown, or the current one moves or goes: input typed and not yet
    // stored is stored as the count button does (which may refuse it), dropped, or kept by
    // staying, at the user's word. True when the form may move on.
    bool MayLeaveRecord();
    void CreateRecordListActions();
    // After a delete or move: the document is modified and the form shows the current record.
    void ShowChangedRecords();
    // The last record in use becomes the current one where the current one is no longer in use.
    void KeepCurrentRecordInUse();
    void Pan(CKorlavoDoc::PanDirection direction);
    // Arms the preview timer and drops a drawing under way.
    void SchedulePreview();
    PreviewRequest PreviewRequestFor() const;
    bool HasCurrentRecord() const;
    QLineEdit *MeasurementEdit(int column) const;
    // The measurements as the count button would read them now.
    ReelRecordTable::Params FormParams() const;
    // The edits whose input the count button stores: the name, the six measurements, the remark.
    std::array<QLineEdit *, PARAM_COUNT + 2> InputEdits() const;
    // What the input edits show now becomes what counts as unchanged.
    void TakeInputBaseline();
    // The document's data folder in its edit; the edit keeps its text while there is none.
    void ShowDataFolder();

    int m_sel = 0;
    CKorlavoDoc *m_pDoc = nullptr;
    std::array<QString, PARAM_COUNT + 2> m_inputBaseline;
    CKorlavoDoc::RecordClip m_clip;

    QLineEdit *m_editReelMin = nullptr;
    QLineEdit *m_editReelMax = nullptr;
    QLineEdit *m_editChipThick = nullptr;
    QLineEdit *m_editChipPitch = nullptr;
    QLineEdit *m_editSideThick = nullptr;
    QLineEdit *m_editFinalRatio = nullptr;
    QLineEdit *m_editResult = nullptr;
    QLineEdit *m_editName = nullptr;
    QPushButton *m_btnAdd = nullptr;
    PictureFrame *m_picture = nullptr;
    QLineEdit *m_editImagePath = nullptr;
    QLineEdit *m_editDataPath = nullptr;
    QListWidget *m_listRecords = nullptr;
    QPushButton *m_btnPanUp = nullptr;
    QPushButton *m_btnPanDown = nullptr;
    QPushButton *m_btnPanRight = nullptr;
    QPushButton *m_btnPanLeft = nullptr;
    QCheckBox *m_chkShrink = nullptr;
    QLineEdit *m_editRemark = nullptr;
    QAction *m_deleteRecord = nullptr;
    QAction *m_moveRecordUp = nullptr;
    QAction *m_moveRecordDown = nullptr;

    QWidget *m_form;
    std::map<int, QWidget *> m_controls;
    QTimer m_previewTimer;
    PreviewRenderer m_renderer;
};
