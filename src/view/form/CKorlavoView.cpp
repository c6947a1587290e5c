#include "CKorlavoView.h"

#include "AnsiText.h"
#include "CKorlavoDoc.h"
#include "ChipEstimate.h"
#include "DialogUnits.h"
#include "FormControls.h"
#include "FormResource.h"
#include "LabelReadDialog.h"
#include "MeasurementText.h"
#include "MeasuringPhoto.h"
#include "NumberFormat.h"
#include "PartSettingUpdate.h"
#include "PictureFrame.h"
#include "PicturePath.h"
#include "PreviewDrawing.h"
#include "PreviewPlacement.h"
#include "PreviewRenderer.h"
#include "Prompts.h"
#include "RecordColumns.h"
#include "ReelFaultMessage.h"
#include "ReelMeasureDialog.h"
#include "ResourceStrings.h"
#include "ResourceText.h"
#include "ThicknessCalibrationDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

template <typename T> T *Bind(QWidget *control)
{
    return qobject_cast<T *>(control);
}

// Replaces an edit's text and shows it from its first character, as a Windows edit control
// does; QLineEdit would show its end, hiding the sign and leading digits of a long result.
void SetEditText(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    edit->setCursorPosition(0);
}

} // namespace

CKorlavoView::CKorlavoView(QWidget *parent) : QScrollArea(parent), m_form(new QWidget)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);

    m_form->setFont(DialogFont(FORM_FONT_POINTS));
    const DialogUnits units(m_form->font());
    m_controls = CreateFormControls(m_form, units, [](int id, QWidget *form) -> QWidget * {
        return id == IDC_PICTURE ? new PictureFrame(form) : nullptr;
    });
    // The drawing in the picture frame must not cover the arrow buttons inside it.
    for (int id : {IDC_PAN_UP, IDC_PAN_DOWN, IDC_PAN_RIGHT, IDC_PAN_LEFT})
        Control(id)->raise();
    m_form->setFixedSize(units.ToPixelsX(FORM_WIDTH_DU), units.ToPixelsY(FORM_HEIGHT_DU));
    setWidget(m_form);
    // A line scroll moves a tenth of a page.
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setSingleStep(std::max(1, PageStep(bar->orientation()) / 10));
        connect(bar, &QScrollBar::actionTriggered, this,
                [this, bar](int action) { OnScrollAction(bar, action); });
    }

    m_previewTimer.setSingleShot(true);
    m_previewTimer.setInterval(PREVIEW_DELAY_MS);
    connect(&m_previewTimer, &QTimer::timeout, this, &CKorlavoView::OnTimer);
    connect(&m_renderer, &PreviewRenderer::WaitTextDrawn, this, [this](const QImage &frame) {
        m_picture->Surface() = frame;
        m_picture->repaint();
    });
    connect(&m_renderer, &PreviewRenderer::Drawn, this, [this](const QImage &frame) {
        m_picture->Surface() = frame;
        m_picture->update();
        emit PreviewDrawn();
    });
    connect(&m_renderer, &PreviewRenderer::NotLoadable, this, &CKorlavoView::PreviewDrawn);

    const auto onClick = [this](int id, void (CKorlavoView::*handler)()) {
        connect(Bind<QPushButton>(Control(id)), &QPushButton::clicked, this, handler);
    };
    onClick(IDC_COUNT, &CKorlavoView::OnCountClicked);
    onClick(IDC_ADD, &CKorlavoView::OnAddClicked);
    onClick(IDC_COPY, &CKorlavoView::OnCopyClicked);
    onClick(IDC_PASTE, &CKorlavoView::OnPasteClicked);
    onClick(IDC_SELECT_IMAGE, &CKorlavoView::OnSelectImageClicked);
    onClick(IDC_PAN_UP, &CKorlavoView::OnPanUpClicked);
    onClick(IDC_PAN_DOWN, &CKorlavoView::OnPanDownClicked);
    onClick(IDC_PAN_RIGHT, &CKorlavoView::OnPanRightClicked);
    onClick(IDC_PAN_LEFT, &CKorlavoView::OnPanLeftClicked);
    connect(Bind<QCheckBox>(Control(IDC_SHRINK)), &QCheckBox::clicked, this,
            &CKorlavoView::OnShrinkClicked);
    connect(Bind<PictureFrame>(Control(IDC_PICTURE)), &PictureFrame::MeasureRequested, this,
            &CKorlavoView::OnMeasurePhoto);
    // Only a change the user makes notifies; the form's own changes are made with signals blocked.
    connect(Bind<QListWidget>(Control(IDC_RECORD_LIST)), &QListWidget::itemSelectionChanged, this,
            &CKorlavoView::OnRecordListSelChange);
    CreateRecordListActions();

    for (const auto &[id, control] : m_controls) {
        if (const std::string_view name = EditName(id); !name.empty())
            control->setAccessibleName(QString::fromUtf8(name.data(), qsizetype(name.size())));
        if (const std::string_view tip = ControlTooltip(id); !tip.empty())
            control->setToolTip(QString::fromUtf8(tip.data(), qsizetype(tip.size())));
    }
    // Enter in a field of the reel parameters counts, and the field is ready for the next value.
    for (QLineEdit *edit : InputEdits()) {
        // A record file holds names and remarks of any length; the edit's own limit of 32767
        // characters would cut one shown, and counting would store it cut.
        edit->setMaxLength(std::numeric_limits<int>::max());
        connect(edit, &QLineEdit::textChanged, this, &CKorlavoView::InputChanged);
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] {
            if (!CountCurrentRecord())
                return; // the field at fault has the focus
            edit->setFocus();
            edit->selectAll();
        });
    }

    SetTabOrder();
    Control(IDC_REEL_MIN)->setFocus();
}

// Tab follows the work: a record, its name and measurements, the count, then the rest; the
// template's order, which also stacks the controls, is left as it is.
void CKorlavoView::SetTabOrder()
{
    const int order[] = {IDC_RECORD_LIST, IDC_NAME,       IDC_REEL_MIN,     IDC_REEL_MAX,
                         IDC_CHIP_THICK,  IDC_CHIP_PITCH, IDC_SIDE_THICK,   IDC_FINAL_RATIO,
                         IDC_COUNT,       IDC_RESULT,     IDC_REMARK,       IDC_ADD,
                         IDC_COPY,        IDC_PASTE,      IDC_SELECT_IMAGE, IDC_IMAGE_PATH,
                         IDC_DATA_PATH,   IDC_SHRINK,     IDC_PAN_UP,       IDC_PAN_DOWN,
                         IDC_PAN_RIGHT,   IDC_PAN_LEFT};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(Control(order[i - 1]), Control(order[i]));
}

QWidget *CKorlavoView::Control(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

QSize CKorlavoView::FormSize() const
{
    return m_form->size();
}

void CKorlavoView::DoDataExchange()
{
    if (m_editReelMin)
        return;
    m_editReelMin = Bind<QLineEdit>(Control(IDC_REEL_MIN));
    m_editReelMax = Bind<QLineEdit>(Control(IDC_REEL_MAX));
    m_editChipThick = Bind<QLineEdit>(Control(IDC_CHIP_THICK));
    m_editChipPitch = Bind<QLineEdit>(Control(IDC_CHIP_PITCH));
    m_editSideThick = Bind<QLineEdit>(Control(IDC_SIDE_THICK));
    m_editFinalRatio = Bind<QLineEdit>(Control(IDC_FINAL_RATIO));
    m_editResult = Bind<QLineEdit>(Control(IDC_RESULT));
    m_editName = Bind<QLineEdit>(Control(IDC_NAME));
    m_btnAdd = Bind<QPushButton>(Control(IDC_ADD));
    m_picture = Bind<PictureFrame>(Control(IDC_PICTURE));
    m_editImagePath = Bind<QLineEdit>(Control(IDC_IMAGE_PATH));
    m_editDataPath = Bind<QLineEdit>(Control(IDC_DATA_PATH));
    m_listRecords = Bind<QListWidget>(Control(IDC_RECORD_LIST));
    m_btnPanUp = Bind<QPushButton>(Control(IDC_PAN_UP));
    m_btnPanDown = Bind<QPushButton>(Control(IDC_PAN_DOWN));
    m_btnPanRight = Bind<QPushButton>(Control(IDC_PAN_RIGHT));
    m_btnPanLeft = Bind<QPushButton>(Control(IDC_PAN_LEFT));
    m_chkShrink = Bind<QCheckBox>(Control(IDC_SHRINK));
    m_editRemark = Bind<QLineEdit>(Control(IDC_REMARK));
}

void CKorlavoView::OnInitialUpdate(CKorlavoDoc *document)
{
    if (m_pDoc != document) {
        if (m_pDoc)
            disconnect(m_pDoc, nullptr, this, nullptr);
        connect(document, &DocumentBase::PathNameSet, this, &CKorlavoView::ShowDataFolder);
        FollowRecords(document);
    }
    m_pDoc = document;
    DoDataExchange();
    ResizeParentToFit();
    // The data path edit keeps its text while the document has no folder.
    ShowDataFolder();
    // A newly attached document may have fewer records than the current index.
    KeepCurrentRecordInUse();
    ShowChangedRecords();
}

// The form follows the document's changes as every other view does: the list shows the
// records' names, and the current record stays the one it was, or takes the place of one gone.
// A record the form itself counted keeps its fields as typed.
void CKorlavoView::FollowRecords(CKorlavoDoc *document)
{
    connect(document, &CKorlavoDoc::RecordChanged, this, &CKorlavoView::RefreshRecordList);
    connect(document, &CKorlavoDoc::RecordsReset, this, [this] {
        KeepCurrentRecordInUse();
        ShowChangedRecords();
    });
    connect(document, &CKorlavoDoc::RecordsInserted, this, [this](int first, int count) {
        m_sel = first + count - 1;
        ShowChangedRecords();
    });
    connect(document, &CKorlavoDoc::RecordRemoved, this, [this](int) {
        // The next record takes the place; after the last one, the one before it.
        m_sel = std::min(m_sel, m_pDoc->Records().m_count - 1);
        ShowChangedRecords();
    });
    connect(document, &CKorlavoDoc::RecordMoved, this, [this](int from, int to) {
        if (m_sel == from)
            m_sel = to;
        else if (m_sel == to)
            m_sel = from;
        ShowChangedRecords();
    });
}

void CKorlavoView::SelectRecord(int index)
{
    if (index < 0 || index >= m_pDoc->Records().m_count || (index != m_sel && !MayLeaveRecord()))
        return;
    m_sel = index;
    RefreshRecordList();
    ShowRecordFields();
}

// Shrinks the main window until the view holds exactly the form and its edge; never enlarges
// it. In a direction where the view is not larger than the form, nothing changes and the form
// scrolls.
void CKorlavoView::ResizeParentToFit()
{
    QWidget *frame = window();
    if (frame->layout())
        frame->layout()->activate();

    const QSize current = size();
    const QSize form = FormSize();
    const int edge = 2 * frameWidth();
    const bool fitWidth = current.width() > form.width();
    const bool fitHeight = current.height() > form.height();

    QSize wantedClient(fitWidth ? form.width() : current.width(),
                       fitHeight ? form.height() : current.height());
    QSize wanted = wantedClient + QSize(edge, edge);
    const int scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (form.height() > wantedClient.height())
        wanted.rwidth() += scrollBarExtent;
    if (form.width() > wantedClient.width())
        wanted.rheight() += scrollBarExtent;
    if (!fitWidth)
        wanted.setWidth(current.width());
    if (!fitHeight)
        wanted.setHeight(current.height());

    emit FrameSizeWanted(frame->size() + (wanted - current));
    if (frame->layout())
        frame->layout()->activate();
}

QRect CKorlavoView::FieldsArea() const
{
    QRect area;
    for (const int id : {IDC_RECORD_LIST, IDC_COUNT, IDC_RESULT}) {
        if (const QWidget *control = Control(id))
            area |= QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    }
    return area;
}

int CKorlavoView::PageStep(Qt::Orientation orientation) const
{
    return (orientation == Qt::Horizontal ? FormSize().width() : FormSize().height()) / 10;
}

// A page scroll moves a tenth of the form, not the whole viewport that QScrollArea's page
// step (which also sizes the scroll box) would move.
void CKorlavoView::OnScrollAction(QScrollBar *bar, int action)
{
    const int step = PageStep(bar->orientation());
    if (action == QAbstractSlider::SliderPageStepAdd)
        bar->setSliderPosition(bar->value() + step);
    else if (action == QAbstractSlider::SliderPageStepSub)
        bar->setSliderPosition(bar->value() - step);
}

// 削除, 上へ移動 and 下へ移動 in the list's context menu, with their keys while the list has
// the focus.
void CKorlavoView::CreateRecordListActions()
{
    auto *list = Bind<QListWidget>(Control(IDC_RECORD_LIST));
    const auto add = [list](int textId, const QKeySequence &keys) {
        auto *action = new QAction(QString::fromUtf8(ResourceString(textId)), list);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        list->addAction(action);
        return action;
    };
    m_deleteRecord = add(IDS_DELETE_RECORD, QKeySequence(Qt::Key_Delete));
    m_moveRecordUp = add(IDS_MOVE_RECORD_UP, QKeySequence(Qt::AltModifier | Qt::Key_Up));
    m_moveRecordDown = add(IDS_MOVE_RECORD_DOWN, QKeySequence(Qt::AltModifier | Qt::Key_Down));
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_deleteRecord, &QAction::triggered, this, &CKorlavoView::OnDeleteRecord);
    connect(m_moveRecordUp, &QAction::triggered, this, [this] { OnMoveRecord(-1); });
    connect(m_moveRecordDown, &QAction::triggered, this, [this] { OnMoveRecord(1); });
}

void CKorlavoView::OnDeleteRecord()
{
    TakeListSelection();
    if (!HasCurrentRecord() || m_pDoc->Records().m_count <= 1 || !MayLeaveRecord())
        return;
    const QString entry = m_listRecords->item(m_sel)->text();
    const QString question =
        QString::fromStdString(FormatResourceString(IDP_ASK_TO_DELETE_RECORD, entry.toStdString()));
    if (m_pDoc->UserPrompts().MessageBox(question, Prompts::Buttons::YesNo) == Prompts::Answer::Yes)
        m_pDoc->DeleteRecord(m_sel);
}

void CKorlavoView::OnMoveRecord(int step)
{
    TakeListSelection();
    if (MayLeaveRecord())
        m_pDoc->MoveRecordBy(m_sel, step);
}

void CKorlavoView::KeepCurrentRecordInUse()
{
    if (m_sel >= m_pDoc->Records().m_count)
        m_sel = m_pDoc->Records().m_count > 0 ? m_pDoc->Records().m_count - 1 : 0;
}

void CKorlavoView::ShowChangedRecords()
{
    RefreshRecordList();
    ShowRecordFields();
}

void CKorlavoView::RefreshRecordList()
{
    const QSignalBlocker blocker(m_listRecords);
    m_listRecords->clear();
    for (int i = 0; i < m_pDoc->Records().m_count; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%2d: ", i + 1);
        m_listRecords->addItem(QString::fromLatin1(number) +
                               AnsiToQString(m_pDoc->Records().m_name[i]));
    }
    if (m_sel >= 0 && m_sel < m_listRecords->count()) {
        m_listRecords->setCurrentRow(m_sel);
    } else {
        m_listRecords->setCurrentRow(-1);
        m_listRecords->clearSelection();
    }
    m_btnAdd->setEnabled(m_pDoc->Records().m_count < MAX_RECORDS);
    const bool current = HasCurrentRecord();
    m_deleteRecord->setEnabled(current && m_pDoc->Records().m_count > 1);
    m_moveRecordUp->setEnabled(current && m_sel > 0);
    m_moveRecordDown->setEnabled(current && m_sel + 1 < m_pDoc->Records().m_count);
}

// Until the initial update the data path edit keeps what it showed; a later first save into a
// folder sets it, so pictures chosen afterwards are kept relative to that folder.
void CKorlavoView::ShowDataFolder()
{
    if (!m_pDoc->DataFolder().isEmpty())
        SetEditText(m_editDataPath, m_pDoc->DataFolder());
}

void CKorlavoView::ShowRecordFields()
{
    SetEditText(m_editName, AnsiToQString(m_pDoc->Records().m_name[m_sel]));
    SetEditText(m_editImagePath, AnsiToQString(m_pDoc->Records().m_image[m_sel]));
    SetEditText(m_editRemark, AnsiToQString(m_pDoc->Records().m_remark[m_sel]));
    SchedulePreview();
    for (int column = 0; column < PARAM_COUNT; ++column)
        SetEditText(MeasurementEdit(column), QString::fromStdString(FormatFixed(
                                                 m_pDoc->Records().m_param[m_sel][column], 2, 5)));
    TakeInputBaseline();
    // The result box always belongs to the record shown, never to the one shown before.
    if (HasCurrentRecord()) {
        ShowEstimate(m_pDoc->Estimate(m_sel));
    } else {
        m_editResult->clear();
        emit RecordStatusChanged(QString());
    }
}

std::array<QLineEdit *, PARAM_COUNT + 2> CKorlavoView::InputEdits() const
{
    // The record's name, measurements and remark: what 数える stores.
    std::array<QLineEdit *, PARAM_COUNT + 2> edits{};
    std::size_t next = 0;
    for (const RecordColumn &column : kRecordColumns) {
        if (column.IsMeasurement() || &column == &kRecordColumns[NameColumn] ||
            &column == &kRecordColumns[RemarkColumn])
            edits[next++] = Bind<QLineEdit>(Control(column.edit));
    }
    return edits;
}

void CKorlavoView::TakeInputBaseline()
{
    const auto edits = InputEdits();
    for (std::size_t i = 0; i < edits.size(); ++i)
        m_inputBaseline[i] = edits[i]->text();
}

bool CKorlavoView::HasPendingEdits() const
{
    if (!m_pDoc)
        return false;
    const auto edits = InputEdits();
    for (std::size_t i = 0; i < edits.size(); ++i) {
        if (edits[i]->text() != m_inputBaseline[i])
            return true;
    }
    return false;
}

bool CKorlavoView::StorePendingEdits()
{
    return CountCurrentRecord();
}

PendingInput CKorlavoView::CurrentInput() const
{
    PendingInput input{m_sel, {}};
    for (const QLineEdit *edit : InputEdits())
        input.texts.push_back(edit->text().toStdString());
    return input;
}

void CKorlavoView::RestoreInput(const PendingInput &input)
{
    const auto edits = InputEdits();
    if (input.record < 0 || input.record >= m_pDoc->Records().m_count ||
        input.texts.size() != edits.size())
        return;
    m_sel = input.record;
    RefreshRecordList();
    ShowRecordFields();
    for (std::size_t i = 0; i < edits.size(); ++i)
        SetEditText(edits[i], QString::fromStdString(input.texts[i]));
}

void CKorlavoView::OnCountClicked()
{
    CountCurrentRecord();
}

bool CKorlavoView::CountCurrentRecord()
{
    TakeListSelection();
    if (!HasCurrentRecord())
        return false;
    // Values that describe no reel are refused before anything is stored.
    const ReelRecordTable::Params param = FormParams();
    const ReelEstimate result = EstimateChipCount(param);
    if (!result.DescribesReel()) {
        m_pDoc->UserPrompts().MessageBox(ReelFaultMessage(result), Prompts::Buttons::Ok);
        auto *field = Bind<QLineEdit>(Control(ReelFaultField(result)));
        field->setFocus();
        field->selectAll();
        return false;
    }
    m_pDoc->CountRecord(m_sel, QStringToAnsi(m_editName->text()),
                        QStringToAnsi(m_editRemark->text()), param);
    TakeInputBaseline();
    ShowEstimate(result);
    return true;
}

void CKorlavoView::ShowEstimate(const ReelEstimate &result)
{
    SetEditText(m_editResult, result.DescribesReel()
                                  ? QString::fromStdString(FormatChipEstimate(result.estimate))
                                  : QString());
    emit RecordStatusChanged(ReelFaultMessage(result));
}

void CKorlavoView::OnAddClicked()
{
    if (MayLeaveRecord())
        m_pDoc->AddRecord();
}

void CKorlavoView::OnCopyClicked()
{
    m_clip = m_pDoc->CopyRecord(m_sel);
}

void CKorlavoView::OnPasteClicked()
{
    if (!HasCurrentRecord())
        return;
    m_pDoc->PasteRecord(m_sel, m_clip);
    ShowRecordFields();
}

// The list has already moved: it shows the current record again while the user is asked, so
// that storing the input stores it into the record it was typed for.
void CKorlavoView::OnRecordListSelChange()
{
    const QList<QListWidgetItem *> selected = m_listRecords->selectedItems();
    const int chosen = selected.isEmpty() ? m_sel : m_listRecords->row(selected.front());
    RefreshRecordList();
    if (chosen != m_sel)
        SelectRecord(chosen);
}

bool CKorlavoView::MayLeaveRecord()
{
    if (!HasPendingEdits() || !HasCurrentRecord())
        return true;
    switch (m_pDoc->UserPrompts().MessageBox(
        ResourceText(IDP_ASK_TO_STORE_INPUT, m_listRecords->item(m_sel)->text()),
        Prompts::Buttons::YesNoCancel)) {
    case Prompts::Answer::Yes:
        return CountCurrentRecord();
    case Prompts::Answer::No:
        return true;
    default:
        return false;
    }
}

// The list's selected entry becomes the current record; with none selected it stays.
void CKorlavoView::TakeListSelection()
{
    const QList<QListWidgetItem *> selected = m_listRecords->selectedItems();
    if (!selected.isEmpty())
        m_sel = m_listRecords->row(selected.front());
}

bool CKorlavoView::HasCurrentRecord() const
{
    return m_sel >= 0 && m_sel < m_pDoc->Records().m_count;
}

QLineEdit *CKorlavoView::MeasurementEdit(int column) const
{
    return Bind<QLineEdit>(Control(MeasurementColumn(column).edit));
}

ReelRecordTable::Params CKorlavoView::FormParams() const
{
    ReelRecordTable::Params param{};
    for (int column = 0; column < PARAM_COUNT; ++column)
        param[static_cast<std::size_t>(column)] =
            MeasurementOrNaN(MeasurementEdit(column)->text().toStdString());
    return param;
}

void CKorlavoView::OnSelectImageClicked()
{
    // The dialog opens in the data folder, where the record file's pictures usually are.
    const QString initialName = QStringLiteral("*.jpg");
    Prompts &prompts = m_pDoc->UserPrompts();
    const auto chosen = prompts.OpenFileName(
        {QString::fromUtf8(ResourceString(IDS_OPEN_TITLE)),
         {QStringLiteral("jpeg file(*.jpg)"), QStringLiteral("gif file(*.gif)"),
          QString::fromUtf8(ResourceString(IDS_PICTURE_FILES_FILTER)),
          QString::fromUtf8(ResourceString(IDS_ALL_FILES_FILTER))},
         QString(),
         m_pDoc->DataFolder().isEmpty() ? initialName : m_pDoc->DataFolder() + '/' + initialName});
    if (!chosen)
        return;
    const QString stored = QString::fromStdString(
        MakeImagePathRelative(m_pDoc->DataFolder().toStdString(), chosen->toStdString()));
    // The record file keeps code page 932: a character it cannot hold would name another file.
    if (const QString outside = CharactersOutsideAnsi(stored); !outside.isEmpty()) {
        prompts.MessageBox(QString::fromStdString(FormatResourceString(IDP_PICTURE_PATH_NOT_ANSI,
                                                                       outside.toStdString())),
                           Prompts::Buttons::Ok);
        return;
    }
    m_pDoc->ChoosePicture(m_sel, QStringToAnsi(stored));
    SetEditText(m_editImagePath, stored);
    SchedulePreview();
}

// A drawing still under way is for what was shown before: it must not land beside the new
// record or the new pan.
void CKorlavoView::SchedulePreview()
{
    m_renderer.Cancel();
    m_previewTimer.start();
}

// The timer's drawing goes to a worker thread; the form goes on answering meanwhile.
void CKorlavoView::OnTimer()
{
    const Text &storedPath = m_pDoc->Records().m_image[m_sel];
    if (storedPath.empty()) {
        m_renderer.Cancel();
        DrawPreview(storedPath);
        emit PreviewDrawn();
        return;
    }
    m_renderer.Draw(PreviewRequestFor(), m_picture->Surface().size());
}

bool CKorlavoView::PreviewPending() const
{
    return m_previewTimer.isActive() || m_renderer.Busy();
}

PreviewRequest CKorlavoView::PreviewRequestFor() const
{
    return {m_pDoc->PictureFile(m_sel), m_chkShrink->isChecked(),
            m_pDoc->Records().m_offsetX[m_sel], m_pDoc->Records().m_offsetY[m_sel]};
}

void CKorlavoView::DrawPreview(const Text &storedPath)
{
    QImage &surface = m_picture->Surface();
    if (storedPath.empty()) {
        ClearSurface(surface);
    } else {
        // The wait text shows before the slow work of shrinking starts.
        if (!DrawPicture(surface, PreviewRequestFor(), [this] { m_picture->repaint(); }))
            return;
    }
    m_picture->update();
}

// A pan changes the record: it is saved with it, so the document is modified.
void CKorlavoView::Pan(CKorlavoDoc::PanDirection direction)
{
    if (!m_pDoc->PanPicture(m_sel, direction))
        return;
    SchedulePreview();
}

void CKorlavoView::OnPanUpClicked()
{
    Pan(CKorlavoDoc::PanDirection::Up);
}

void CKorlavoView::OnPanDownClicked()
{
    Pan(CKorlavoDoc::PanDirection::Down);
}

void CKorlavoView::OnPanRightClicked()
{
    Pan(CKorlavoDoc::PanDirection::Right);
}

void CKorlavoView::OnPanLeftClicked()
{
    Pan(CKorlavoDoc::PanDirection::Left);
}

void CKorlavoView::OnShrinkClicked()
{
    SchedulePreview();
}

void CKorlavoView::OnMeasurePhoto()
{
    TakeListSelection();
    if (!HasCurrentRecord())
        return;
    Prompts &prompts = m_pDoc->UserPrompts();
    const auto tell = [&prompts](const std::string &message) {
        prompts.MessageBox(QString::fromStdString(message), Prompts::Buttons::Ok);
    };
    const Text &storedPath = m_pDoc->Records().m_image[m_sel];
    if (storedPath.empty())
        return tell(std::string(ResourceString(IDP_MEASURE_NO_PHOTO)));
    const ReelRecordTable::Params param = FormParams();
    if (!(param[PARAM_MAX_DIAMETER] > 0))
        return tell(std::string(ResourceString(IDP_MEASURE_NO_FLANGE)));
    // Off the window's thread, with a way to stop waiting: a large photo takes a while.
    const QString path = m_pDoc->PictureFile(m_sel);
    auto *loading = new QProgressDialog(ResourceText(IDS_MEASURE_LOADING), ResourceText(IDS_CANCEL),
                                        0, 0, this);
    loading->setWindowModality(Qt::WindowModal);
    loading->setMinimumDuration(300);
    loading->setValue(0);
    auto photo = std::make_shared<std::optional<MeasuringPhoto>>();
    QThread *worker = QThread::create([photo, path] { *photo = LoadMeasuringPhoto(path); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, [this, loading, photo, path, param, tell] {
        const bool canceled = loading->wasCanceled();
        loading->deleteLater();
        if (canceled)
            return;
        if (!*photo)
            return tell(FormatResourceString(IDP_MEASURE_PHOTO_NOT_LOADABLE, path.toStdString()));
        auto *dialog =
            new ReelMeasureDialog(std::move(**photo), param, m_pDoc->UserPrompts(), this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // OK counts, as 数える does, with the flange diameter the photo was scaled by and the
        // layers' period where the user chose it; where the photo cannot tell two counts apart,
        // the status line names both.
        connect(dialog, &QDialog::accepted, this, [this, dialog] {
            const ReelMeasurement &measured = *dialog->Measurement();
            SetEditText(m_editReelMin, QString::fromStdString(FormatFixed(measured.hubMm, 2, 5)));
            SetEditText(m_editReelMax,
                        QString::fromStdString(FormatFixed(dialog->FlangeMm(), 2, 5)));
            SetEditText(m_editSideThick,
                        QString::fromStdString(FormatFixed(measured.sideMm, 2, 5)));
            const auto thickness = dialog->ChipThickness();
            if (thickness) {
                SetEditText(m_editChipThick, QString::fromStdString(FormatFixed(*thickness, 2, 5)));
                if (const std::string part = m_pDoc->PartNumber(m_sel); !part.empty())
                    StorePartThickness(part, *thickness, "photo", FormParams(), std::nullopt);
            }
            const std::vector<int> counts = dialog->Counts();
            if (CountCurrentRecord() && counts.size() >= 2)
                emit RecordStatusChanged(
                    ResourceText(IDS_STATUS_PHOTO_COUNTS).arg(counts.front()).arg(counts.back()));
        });
        dialog->open();
    });
    worker->start();
}

void CKorlavoView::OnReadLabel()
{
    TakeListSelection();
    if (!HasCurrentRecord())
        return;
    // Without a photo the dialog still takes a handheld scanner's reading.
    const QString photo = m_pDoc->PictureFile(m_sel);
    auto *dialog = new LabelReadDialog(photo, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &LabelReadDialog::PartNumberRead, this, [this, photo](const QString &part) {
        m_pDoc->RememberLabelPartNumber(photo, part.toStdString());
    });
    // As typing would, so that Ctrl+Z in the name field gives the name back.
    connect(dialog, &LabelReadDialog::NameChosen, this, [this](const QString &name) {
        m_editName->selectAll();
        m_editName->insert(name);
        m_editName->setCursorPosition(0);
    });
    connect(dialog, &LabelReadDialog::CalibrationChosen, this,
            [this](int count) { OnCalibrateThickness(count); });
    dialog->open();
}

void CKorlavoView::OnCalibrateThickness(std::optional<int> labelCount)
{
    std::array<QString, PARAM_COUNT> texts;
    for (int column = 0; column < PARAM_COUNT; ++column)
        texts[static_cast<std::size_t>(column)] = MeasurementEdit(column)->text();
    const QString photo = HasCurrentRecord() ? m_pDoc->PictureFile(m_sel) : QString();
    auto *dialog = new ThicknessCalibrationDialog(texts, photo, this);
    if (labelCount)
        dialog->SetLabelCount(*labelCount);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The thickness found is the part's: kept for it with the label's count as a full reel's.
    const std::string part = HasCurrentRecord() ? m_pDoc->PartNumber(m_sel) : std::string();
    connect(dialog, &QDialog::accepted, this, [this, dialog, part] {
        const auto &found = dialog->Found();
        if (!found)
            return;
        SetEditText(m_editChipThick, QString::fromStdString(FormatFixed(found->thickness, 2, 5)));
        if (part.empty())
            return;
        ReelRecordTable::Params param{};
        for (const int column : {PARAM_MAX_DIAMETER, PARAM_CHIP_PITCH, PARAM_FINAL_RATIO})
            param[static_cast<std::size_t>(column)] =
                MeasurementOrNaN(dialog->ColumnEdit(column)->text().toStdString());
        StorePartThickness(part, found->thickness, "calibrated", param,
                           dialog->LabelCountEdit()->text().toInt());
    });
    dialog->open();
}

void CKorlavoView::StorePartThickness(const std::string &part, double thickness,
                                      const std::string &source,
                                      const ReelRecordTable::Params &param,
                                      std::optional<int> fullQuantity)
{
    // A thickness found is the part's own; what else the file knows of the part stays.
    const bool stored =
        UpdatePartSetting(m_pDoc->UserPrompts(), part, [&](const PartSetting *known) {
            PartSetting setting{part,
                                param[PARAM_MAX_DIAMETER],
                                thickness,
                                param[PARAM_CHIP_PITCH],
                                param[PARAM_FINAL_RATIO],
                                fullQuantity,
                                source,
                                PartSettingDate()};
            if (known) {
                setting.flangeMm = known->flangeMm;
                setting.pitchMm = known->pitchMm;
                setting.remainingRatio = known->remainingRatio;
                if (!fullQuantity)
                    setting.fullQuantity = known->fullQuantity;
            }
            return setting;
        });
    if (stored)
        emit RecordStatusChanged(
            ResourceText(IDS_PART_THICKNESS_SAVED, QString::fromStdString(part)));
}

void CKorlavoView::OnSavePartSettings()
{
    TakeListSelection();
    if (!HasCurrentRecord() || !MayLeaveRecord())
        return;
    const std::string part = m_pDoc->PartNumber(m_sel);
    if (part.empty()) {
        m_pDoc->UserPrompts().MessageBox(ResourceText(IDP_PART_NUMBER_NONE), Prompts::Buttons::Ok);
        return;
    }
    const ReelRecordTable::Params &param = m_pDoc->Records().m_param[m_sel];
    // A full reel's count stays known: the record's values do not tell it.
    const bool stored =
        UpdatePartSetting(m_pDoc->UserPrompts(), part, [&](const PartSetting *known) {
            return PartSetting{part,
                               param[PARAM_MAX_DIAMETER],
                               param[PARAM_CHIP_THICKNESS],
                               param[PARAM_CHIP_PITCH],
                               param[PARAM_FINAL_RATIO],
                               known ? known->fullQuantity : std::nullopt,
                               "typed",
                               PartSettingDate()};
        });
    if (stored)
        emit RecordStatusChanged(
            ResourceText(IDS_PART_SETTINGS_SAVED, QString::fromStdString(part)));
}
