#include "CMainFrame.h"

#include "CKorlavoDoc.h"
#include "CKorlavoView.h"
#include "CommandIds.h"
#include "DialogUnits.h"
#include "EditCommands.h"
#include "FrameAccelerators.h"
#include "HelpWindow.h"
#include "LockKeys.h"
#include "MainFrameResource.h"
#include "PhotoAddition.h"
#include "RecordOverviewWindow.h"
#include "ResourceStrings.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace {

// The part of a command's string before its first line break is its prompt, the rest its tooltip.
QString CommandString(int command, bool tooltip)
{
    const QString text = QString::fromUtf8(ResourceString(command));
    const qsizetype lineBreak = text.indexOf('\n');
    if (tooltip)
        return lineBreak < 0 ? QString() : text.mid(lineBreak + 1);
    return text.left(lineBreak);
}

// What the message line shows while no command is pointed at.
QString IdleMessage()
{
    return QString::fromUtf8(ResourceString(IDS_IDLE_MESSAGE));
}

QString FrameTitle()
{
    return QString::fromUtf8(DocumentTemplateString(TEMPLATE_WINDOW_TITLE));
}

// The local files among dropped items, in the order the desktop lists them.
QStringList LocalFiles(const QMimeData *data)
{
    QStringList files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

constexpr std::array<int, 3> kIndicatorIds = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                              ID_INDICATOR_SCRL};
constexpr std::array<LockKey, 3> kIndicatorKeys = {LockKey::Caps, LockKey::Num, LockKey::Scroll};
constexpr int kIndicatorPollMs = 250;

} // namespace

CMainFrame::CMainFrame(CKorlavoDoc &document)
    : m_document(document), m_photoAddition(new PhotoAddition(document, this))
{
    // No sizing border and no maximise box: the user can move and minimise the frame only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QIcon icon;
    for (const char *size : {"16", "32", "48"})
        icon.addFile(QStringLiteral(":/images/korlavo%1.xpm").arg(size));
    setWindowIcon(icon);

    m_toolBar = new QToolBar(QStringLiteral("ツール バー"), this);
    m_statusBar = new QStatusBar(this);
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    new FrameAccelerators(this, [this](int command) { return CommandAction(command); });
    new EditCommands(this, CommandAction(ID_EDIT_UNDO), CommandAction(ID_EDIT_CUT),
                     CommandAction(ID_EDIT_COPY), CommandAction(ID_EDIT_PASTE));

    m_view = new CKorlavoView(this);
    setCentralWidget(m_view);
    connect(m_view, &CKorlavoView::FrameSizeWanted, this, &CMainFrame::ResizeFrame);
    connect(m_view, &CKorlavoView::RecordStatusChanged, this, [this](const QString &status) {
        m_recordStatus = status;
        m_messagePane->setText(RestingMessage());
    });
    // Start as large as the screen allows; each initial update of the form shrinks the frame
    // to fit it, and the first showing takes off what the window decoration needs.
    ResizeFrame(QGuiApplication::primaryScreen()->availableGeometry().size());
    OnUpdateFrameTitle();
    connect(&m_document, &DocumentBase::TitleChanged, this, &CMainFrame::OnUpdateFrameTitle);
}

bool CMainFrame::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StatusTip: {
        // Menus and toolbar buttons send an empty tip when the mouse leaves them.
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        m_messagePane->setText(tip.isEmpty() ? RestingMessage() : tip);
        return true;
    }
    case QEvent::Show:
        QTimer::singleShot(0, this, &CMainFrame::KeepFrameOnScreen);
        break;
    case QEvent::Move:
        // The window manager tells the decoration's size only once it has placed the window.
        KeepFrameOnScreen();
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

// A toolbar button shows its command's prompt while the mouse rests on it, an empty one too;
// Qt itself sends nothing for a button without a prompt.
bool CMainFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        if (const auto *button = qobject_cast<QToolButton *>(watched);
            button && button->defaultAction())
            m_messagePane->setText(event->type() == QEvent::Enter
                                       ? button->defaultAction()->statusTip()
                                       : RestingMessage());
    }
    return QMainWindow::eventFilter(watched, event);
}

// The whole window, decoration included, stays within the screen's available area: a frame
// larger than that area shrinks (the form then scrolls) and moves into it. A frame that fits
// is left where the user put it.
void CMainFrame::KeepFrameOnScreen()
{
    if (!isVisible() || !screen())
        return;
    const QRect available = screen()->availableGeometry();
    const QRect outer = frameGeometry();
    const QSize excess = (outer.size() - available.size()).expandedTo(QSize(0, 0));
    if (excess.isNull())
        return;
    ResizeFrame(size() - excess);
    move(std::clamp(outer.x(), available.left(),
                    available.right() + 1 - (outer.width() - excess.width())),
         std::clamp(outer.y(), available.top(),
                    available.bottom() + 1 - (outer.height() - excess.height())));
}

// The one place the frame's size is set: at construction, by the form's fit and by keeping the
// window on the screen. The user cannot resize the frame.
void CMainFrame::ResizeFrame(const QSize &size)
{
    setFixedSize(size);
}

QAction *CMainFrame::CommandAction(int command) const
{
    const auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::OnUpdateFrameTitle()
{
    setWindowTitle(FrameTitle() + QStringLiteral(" - ") + m_document.Title());
}

void CMainFrame::CreateActions()
{
    const auto setUp = [this](int command, QAction *action) {
        action->setStatusTip(CommandString(command, false));
        action->setToolTip(CommandString(command, true));
        m_actions[command] = action;
    };
    for (const MenuPopupResource &popup : MainMenuResource()) {
        for (const MenuItemResource &item : popup.items) {
            const QString text = QString::fromUtf8(item.text);
            if (item.command == ID_VIEW_TOOLBAR) {
                setUp(item.command, m_toolBar->toggleViewAction());
                m_toolBar->toggleViewAction()->setText(text);
            } else if (item.command == ID_VIEW_STATUS_BAR) {
                auto *action = new QAction(text, this);
                action->setCheckable(true);
                action->setChecked(true);
                connect(action, &QAction::toggled, m_statusBar, &QWidget::setVisible);
                setUp(item.command, action);
            } else if (item.command != 0) {
                // Enabled only once a handler is connected.
                auto *action = new QAction(text, this);
                action->setEnabled(false);
                setUp(item.command, action);
            }
        }
    }
    ConnectCommand(ID_APP_EXIT, [this] { close(); });
    ConnectCommand(ID_VIEW_OVERVIEW, [this] { ShowOverview(); });
    ConnectCommand(ID_HELP_CONTENTS, [this] { ShowHelp(); });
    ConnectCommand(ID_VIEW_MEASURE_PHOTO, [this] { m_view->OnMeasurePhoto(); });
    ConnectCommand(ID_VIEW_CALIBRATE, [this] { m_view->OnCalibrateThickness(); });
    ConnectCommand(ID_VIEW_READ_LABEL, [this] { m_view->OnReadLabel(); });
    ConnectCommand(ID_VIEW_SAVE_PART_SETTINGS, [this] { m_view->OnSavePartSettings(); });
    ConnectCommand(ID_FILE_ADD_PHOTOS, [this] { OnFileAddPhotos(); });
    connect(m_photoAddition, &PhotoAddition::Added, this, [this](int first, int count) {
        if (count == 0)
            return;
        ShowOverview();
        m_overview->SelectRecords(first, count);
    });
}

void CMainFrame::OnFileAddPhotos()
{
    // The dialog opens in the data folder, where the record file's pictures usually are.
    const QString folder = m_document.DataFolder();
    const QStringList photos = m_document.UserPrompts().OpenFileNames(
        {CommandString(ID_FILE_ADD_PHOTOS, true),
         {QString::fromUtf8(ResourceString(IDS_PICTURE_FILES_FILTER)),
          QString::fromUtf8(ResourceString(IDS_ALL_FILES_FILTER))},
         QString(),
         folder.isEmpty() ? QString() : folder + '/'});
    AddPhotos(photos);
}

void CMainFrame::AddPhotos(const QStringList &photos)
{
    const int current = m_view->CurrentRecord();
    if (current < 0 || current >= m_document.Records().m_count)
        return;
    m_photoAddition->Start(photos, m_document.Records().m_param[current]);
}

RecordOverviewWindow *CMainFrame::Overview() const
{
    return m_overview;
}

// Made at its first use and kept: it follows the document by itself.
void CMainFrame::ShowOverview()
{
    if (!m_overview) {
        // No parent: the window manager keeps a child window above its parent, and the main
        // window must be able to come in front of the overview.
        m_overview = new RecordOverviewWindow(m_document);
        // A record that wants a look opens in the measuring dialog.
        connect(m_overview, &RecordOverviewWindow::RecordChosen, this, [this](int index) {
            m_view->SelectRecord(index);
            BringToFront();
            if (m_view->CurrentRecord() == index && !m_document.PhotoReviewOf(index).empty())
                m_view->OnMeasurePhoto();
        });
        connect(m_overview, &RecordOverviewWindow::PhotosDropped, this, &CMainFrame::AddPhotos);
        connect(m_overview, &RecordOverviewWindow::UndoRequested, &m_document,
                &CKorlavoDoc::UndoAddRecords);
        connect(m_overview, &RecordOverviewWindow::PrintRequested, this,
                &CMainFrame::OverviewPrintRequested);
        connect(m_overview, &RecordOverviewWindow::PreviewRequested, this,
                &CMainFrame::OverviewPreviewRequested);
    }
    m_overview->ShowBeside(*this, m_view->FieldsArea());
}

void CMainFrame::ShowHelp()
{
    if (!m_help)
        m_help = new HelpWindow(this);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void CMainFrame::ConnectCommand(int command, std::function<void()> handler)
{
    QAction *action = CommandAction(command);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    action->setEnabled(true);
}

void CMainFrame::ShowRecentFiles(const QStringList &displayNames)
{
    for (QAction *action : m_recentFileActions)
        delete action;
    m_recentFileActions.clear();
    QAction *placeholder = CommandAction(ID_FILE_MRU_FILE1);
    placeholder->setVisible(displayNames.isEmpty());
    for (int i = 0; i < displayNames.size(); ++i) {
        QString name = displayNames[i];
        name.replace('&', QStringLiteral("&&"));
        auto *action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name), this);
        action->setStatusTip(CommandString(ID_FILE_MRU_FILE1 + i, false));
        connect(action, &QAction::triggered, this, [this, i] { emit RecentFileChosen(i); });
        m_fileMenu->insertAction(placeholder, action);
        m_recentFileActions.push_back(action);
    }
}

void CMainFrame::BringToFront()
{
    if (isMinimized())
        showNormal();
    raise();
    // activateWindow() does nothing while a window of ours is active, as the overview is.
    if (QWindow *window = windowHandle())
        window->requestActivate();
    else
        activateWindow();
}

CMainFrame::~CMainFrame()
{
    delete m_overview;
}

// With unsaved changes the user is asked first; Cancel keeps the window open.
void CMainFrame::closeEvent(QCloseEvent *event)
{
    if (!m_document.ConfirmSaveChanges()) {
        event->ignore();
        return;
    }
    // A window of its own, the overview would keep the program running.
    if (m_overview)
        m_overview->close();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent *event)
{
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent *event)
{
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    BringToFront();
    emit FilesDropped(files);
}

void CMainFrame::CreateMenus()
{
    for (const MenuPopupResource &popup : MainMenuResource()) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(popup.title));
        if (!m_fileMenu)
            m_fileMenu = menu;
        for (const MenuItemResource &item : popup.items) {
            if (item.command == 0)
                menu->addSeparator();
            else
                menu->addAction(CommandAction(item.command));
        }
    }
}

void CMainFrame::CreateToolBar()
{
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setIconSize(QSize(16, 15));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);

    // One strip of 16x15 images, one per button in order.
    const QPixmap strip(QStringLiteral(":/images/toolbar.xpm"));
    int image = 0;
    for (int command : MainToolbarResource()) {
        if (command == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction *action = CommandAction(command);
        action->setIcon(QIcon(strip.copy(16 * image++, 0, 16, 15)));
        action->setIconVisibleInMenu(false);
        m_toolBar->addAction(action);
        m_toolBar->widgetForAction(action)->installEventFilter(this);
    }
    // The Print button has neither text nor tooltip to be known by.
    m_toolBar->widgetForAction(CommandAction(ID_FILE_PRINT))
        ->setAccessibleName(QString::fromUtf8(ResourceString(IDS_PRINT_BUTTON_NAME)));
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

QString CMainFrame::RestingMessage() const
{
    return m_recordStatus.isEmpty() ? IdleMessage() : m_recordStatus;
}

void CMainFrame::CreateStatusBar()
{
    m_messagePane = new QLabel(IdleMessage(), m_statusBar);
    m_messagePane->setObjectName(QStringLiteral("messagePane"));
    m_statusBar->setSizeGripEnabled(false);
    m_statusBar->addWidget(m_messagePane, 1);
    for (std::size_t i = 0; i < kIndicatorIds.size(); ++i) {
        const QString text = QString::fromUtf8(ResourceString(kIndicatorIds[i]));
        auto *pane = new QLabel(m_statusBar);
        pane->setObjectName(text);
        pane->setAlignment(Qt::AlignCenter);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(text) + 8);
        m_statusBar->addPermanentWidget(pane);
        m_indicators[i] = pane;
    }
    setStatusBar(m_statusBar);

    UpdateLockIndicators();
    connect(&m_indicatorTimer, &QTimer::timeout, this, &CMainFrame::UpdateLockIndicators);
    m_indicatorTimer.start(kIndicatorPollMs);
}

void CMainFrame::UpdateLockIndicators()
{
    for (std::size_t i = 0; i < kIndicatorIds.size(); ++i) {
        const bool on = IsLockKeyOn(kIndicatorKeys[i]).value_or(false);
        m_indicators[i]->setText(on ? QString::fromUtf8(ResourceString(kIndicatorIds[i]))
                                    : QString());
    }
}
