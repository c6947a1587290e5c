#include "CKorlavoApp.h"

#include "CAboutDlg.h"
#include "CKorlavoDoc.h"
#include "CKorlavoView.h"
#include "CMainFrame.h"
#include "CommandIds.h"
#include "FileTypeRegistration.h"
#include "LabelPrinting.h"
#include "LinkResolver.h"
#include "OpenRequestHandover.h"
#include "OpenRequestServer.h"
#include "Prompts.h"
#include "RecordOverviewWindow.h"
#include "RecoveryKeeper.h"
#include "ResourceStrings.h"
#include "ResourceText.h"
#include "SettingsStore.h"
#include "SheetPrinting.h"
#include "StateFolder.h"
#include "TerminationRequests.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSessionManager>
#include <QStandardPaths>

namespace {

using ShellCommand = CommandLineInfo::ShellCommand;

constexpr char kPolicyNoRecentDocs[] = "Policies/NoRecentDocsHistory";
constexpr char kPreviewPages[] = "Settings/PreviewPages";

} // namespace

CKorlavoApp::CKorlavoApp(Prompts &prompts) : m_prompts(prompts) {}

CKorlavoApp::~CKorlavoApp() = default;

int CKorlavoApp::Run(const QStringList &arguments)
{
    const bool started = InitInstance(arguments);
    int exitCode = m_startupFailed ? 1 : 0;
    if (started)
        exitCode = QApplication::exec();
    ExitInstance();
    return exitCode;
}

bool CKorlavoApp::InitInstance(const QStringList &arguments)
{
    m_cmdInfo = ParseCommandLine(arguments);
    if (HandOverToRunningProgram())
        return false;
    m_settings = OpenAppSettings();
    LoadStdProfileSettings();
    RegisterRecordFileType(QCoreApplication::applicationFilePath(),
                           QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                           SystemDataFolders());
    const bool listening = IsInteractive() && ListenForOpenRequests();
    if (!ProcessShellCommand()) {
        m_mainFrame.reset();
        return false;
    }
    // "/dde" keeps the window hidden until the first open request, which only a program that
    // owns the socket can get.
    if (m_cmdInfo.shellCommand != ShellCommand::Dde || !listening)
        ShowMainWindow();
    WatchTerminationRequests();
    const QString stateFolder = PrivateStateFolder();
    if (!stateFolder.isEmpty()) {
        KeepRecoveryFile(stateFolder);
        OfferRecoveries(stateFolder);
    }
    return true;
}

// A logout or a kill ends the program as closing its window does. While the question about
// unsaved work is open, further requests wait for its answer: a second Ctrl+C, or the logout's
// SIGTERM then SIGHUP, must not end the program past it. A hang-up first keeps the work in the
// recovery file, since no one may be left to answer.
void CKorlavoApp::WatchTerminationRequests()
{
    m_termination = std::make_unique<TerminationRequests>();
    QObject::connect(m_termination.get(), &TerminationRequests::Requested, m_mainFrame.get(),
                     [this](bool sessionLost) {
                         if (sessionLost && m_recovery)
                             m_recovery->WriteNow();
                         if (m_closing)
                             return;
                         m_closing = true;
                         const bool closed = m_mainFrame->close();
                         m_closing = false;
                         if (closed)
                             QCoreApplication::quit();
                     });
}

void CKorlavoApp::KeepRecoveryFile(const QString &folder)
{
    m_recovery =
        std::make_unique<RecoveryKeeper>(folder, [this] { return m_document->UnsavedWork(); });
    const auto schedule = [this] { m_recovery->Schedule(); };
    QObject::connect(m_document.get(), &CKorlavoDoc::RecordsChanged, m_recovery.get(), schedule);
    QObject::connect(m_document.get(), &DocumentBase::PathNameSet, m_recovery.get(), schedule);
    QObject::connect(m_mainFrame->View(), &CKorlavoView::InputChanged, m_recovery.get(), schedule);
}

// Work that programs no longer running left unsaved, newest first: restored at the user's word,
// or removed after a second question; a file that cannot be read is never removed unasked.
void CKorlavoApp::OfferRecoveries(const QString &folder)
{
    for (const QString &file : AbandonedRecoveryFiles(folder)) {
        const auto snapshot = ReadRecoveryFile(file);
        if (!snapshot) {
            if (m_prompts.MessageBox(ResourceText(IDP_RECOVERY_UNREADABLE, file),
                                     Prompts::Buttons::YesNo) == Prompts::Answer::Yes)
                QFile::remove(file);
            continue;
        }
        const QString name = snapshot->path.isEmpty() ? ResourceText(IDS_UNTITLED) : snapshot->path;
        const QString when =
            QFileInfo(file).lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
        const QString question = ResourceText(IDP_RECOVERY_OFFER, name + QStringLiteral("（") +
                                                                      when + QStringLiteral("）"));
        if (m_prompts.MessageBox(question, Prompts::Buttons::YesNo) == Prompts::Answer::Yes) {
            if (!m_document->ConfirmSaveChanges())
                continue;
            m_document->RestoreRecovered(*snapshot);
            AttachDocument();
            m_mainFrame->View()->RestoreInput(snapshot->pending);
            // The work is in this program's own recovery file before the old one goes.
            if (m_recovery)
                m_recovery->WriteNow();
            QFile::remove(file);
        } else if (m_prompts.MessageBox(ResourceText(IDP_RECOVERY_DISCARD),
                                        Prompts::Buttons::YesNo) == Prompts::Answer::Yes) {
            QFile::remove(file);
        }
    }
}

// Runs that show a window; printing and registering end at once.
bool CKorlavoApp::IsInteractive() const
{
    return m_cmdInfo.shellCommand == ShellCommand::New ||
           m_cmdInfo.shellCommand == ShellCommand::Open ||
           m_cmdInfo.shellCommand == ShellCommand::Dde;
}

// On Windows a file opened from the desktop goes to the program already running, whose answer
// ends this start; elsewhere, and with no program to take it, the start goes on.
bool CKorlavoApp::HandOverToRunningProgram()
{
    if (m_cmdInfo.shellCommand != ShellCommand::Open)
        return false;
    const auto opened =
        HandToRunningProgram(QDir::cleanPath(QFileInfo(m_cmdInfo.fileName).absoluteFilePath()));
    if (!opened)
        return false;
    m_startupFailed = !*opened;
    return true;
}

bool CKorlavoApp::ListenForOpenRequests()
{
    m_openRequests = std::make_unique<OpenRequestServer>(
        [this](const QString &path) { return OnOpenRequest(path); });
    return m_openRequests->Listen(OpenRequestSocketPath());
}

void CKorlavoApp::ExitInstance()
{
    if (m_recovery)
        m_recovery->Discard();
    // A start that handed its file over read no settings, and keeps its hands off them.
    if (IsRegistration() || !m_settings)
        return;
    SaveStdProfileSettings();
    m_settings->sync();
}

// Register and Unregister end the program at once, without saving settings.
bool CKorlavoApp::IsRegistration() const
{
    return m_cmdInfo.shellCommand == ShellCommand::Register ||
           m_cmdInfo.shellCommand == ShellCommand::Unregister;
}

void CKorlavoApp::LoadStdProfileSettings()
{
    if (m_settings->value(kPolicyNoRecentDocs, 0).toInt() == 0) {
        m_recentFiles.emplace();
        m_recentFiles->ReadList(*m_settings);
    }
    m_previewPages = m_settings->value(kPreviewPages, 0).toInt();
}

void CKorlavoApp::SaveStdProfileSettings()
{
    if (m_recentFiles)
        m_recentFiles->WriteList(*m_settings);
    if (m_previewPages != 0)
        m_settings->setValue(kPreviewPages, m_previewPages);
}

bool CKorlavoApp::ProcessShellCommand()
{
    switch (m_cmdInfo.shellCommand) {
    case ShellCommand::New:
    case ShellCommand::Dde:
        CreateDocumentAndFrame();
        NewDocument();
        return true;
    case ShellCommand::Open:
        CreateDocumentAndFrame();
        m_startupFailed = !OpenRecordFile(m_cmdInfo.fileName);
        return !m_startupFailed;
    case ShellCommand::Print:
    case ShellCommand::PrintTo:
        // Opened without a window and printed without a dialog; then the program ends.
        if (!m_cmdInfo.fileName.isEmpty()) {
            CreateDocumentAndFrame();
            m_startupFailed = !OpenRecordFile(m_cmdInfo.fileName) ||
                              !Printing().PrintTo(m_cmdInfo.shellCommand == ShellCommand::PrintTo
                                                      ? m_cmdInfo.printerName
                                                      : QString());
        }
        return false;
    case ShellCommand::Register:
        return false;
    case ShellCommand::Unregister:
        OnUnregister();
        return false;
    }
    return false;
}

void CKorlavoApp::CreateDocumentAndFrame()
{
    m_document = std::make_unique<CKorlavoDoc>(m_prompts);
    m_mainFrame = std::make_unique<CMainFrame>(*m_document);
    m_sheetPictures = std::make_unique<SheetPictures>();
    CMainFrame *frame = m_mainFrame.get();
    m_document->SetPendingEdits(frame->View());
    frame->ConnectCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    frame->ConnectCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    frame->ConnectCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    frame->ConnectCommand(ID_FILE_SAVE, [this] { m_document->SaveRecordFile(); });
    frame->ConnectCommand(ID_FILE_SAVE_AS, [this] { m_document->SaveRecordFileAs(); });
    frame->ConnectCommand(ID_FILE_PRINT, [this] { Printing().PrintWithDialog(m_mainFrame.get()); });
    frame->ConnectCommand(ID_FILE_PRINT_LABELS, [this] { OnPrintLabels(); });
    frame->ConnectCommand(ID_FILE_PRINT_PREVIEW,
                          [this] { Printing().Preview(m_mainFrame.get(), m_previewPages); });
    QObject::connect(frame, &CMainFrame::OverviewPrintRequested, frame,
                     [this] { OverviewPrinting().PrintWithDialog(m_mainFrame->Overview()); });
    QObject::connect(frame, &CMainFrame::OverviewPreviewRequested, frame, [this] {
        OverviewPrinting().Preview(m_mainFrame->Overview(), m_previewPages);
    });
    QObject::connect(frame, &CMainFrame::RecentFileChosen, frame,
                     [this](int index) { OnOpenRecentFile(index); });
    QObject::connect(frame, &CMainFrame::FilesDropped, frame,
                     [this](const QStringList &paths) { OnDropFiles(paths); });
    QObject::connect(m_document.get(), &DocumentBase::PathNameSet, frame,
                     [this](const QString &path) { AddToRecentFileList(path); });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, frame,
                     [this](QSessionManager &manager) {
                         if (!manager.allowsInteraction())
                             return;
                         const bool mayEnd = QueryEndSession();
                         manager.release();
                         if (!mayEnd)
                             manager.cancel();
                     });
    UpdateRecentFileMenu();
}

SheetPrinting CKorlavoApp::Printing() const
{
    return SheetPrinting(*m_document, m_prompts, *m_sheetPictures, RecordOrder(*m_document));
}

SheetPrinting CKorlavoApp::OverviewPrinting() const
{
    const RecordOverviewWindow &overview = *m_mainFrame->Overview();
    return SheetPrinting(*m_document, m_prompts, *m_sheetPictures,
                         {overview.ShownRecords(), overview.SortDescription()});
}

void CKorlavoApp::OnPrintLabels()
{
    const RecordOverviewWindow *overview = m_mainFrame->Overview();
    std::vector<int> records;
    if (overview && overview->isVisible())
        records = overview->SelectedRecords();
    const CKorlavoView *view = m_mainFrame->View();
    if (records.empty() && view->CurrentRecord() >= 0 &&
        view->CurrentRecord() < m_document->Records().m_count)
        records.push_back(view->CurrentRecord());
    if (!records.empty())
        LabelPrinting(*m_document, m_prompts).PrintWithPreview(m_mainFrame.get(), records);
}

void CKorlavoApp::OnFileNew()
{
    if (m_document->ConfirmSaveChanges())
        NewDocument();
}

// New without the question: the records stay as they are, the document becomes untitled.
void CKorlavoApp::NewDocument()
{
    m_document->MakeUntitled();
    AttachDocument();
}

void CKorlavoApp::AttachDocument()
{
    m_mainFrame->View()->OnInitialUpdate(m_document.get());
}

void CKorlavoApp::OnFileOpen()
{
    if (const auto chosen = m_prompts.OpenFileName(RecordFileOpenDialog()))
        OpenRecordFile(*chosen);
}

bool CKorlavoApp::OpenRecordFile(const QString &path)
{
    // The desktop may hand the path over in double quotes. A Linux file name may hold a quote
    // itself, so only a path that begins with one is cut at its last one.
    QString unquoted = path;
    if (unquoted.startsWith('"')) {
        unquoted.remove(0, 1);
        if (const qsizetype quote = unquoted.lastIndexOf('"'); quote >= 0)
            unquoted.truncate(quote);
    }
    if (unquoted.isEmpty())
        return false;
    const QString absolutePath = OpenedPath(unquoted);

    if (IsDocumentFile(absolutePath)) {
        m_mainFrame->BringToFront();
        return true;
    }
    if (!m_document->ConfirmSaveChanges())
        return false;
    if (m_document->OnOpenDocument(absolutePath) != CKorlavoDoc::OpenResult::Opened)
        return false;
    AttachDocument();
    return true;
}

// The same file on disk: a symbolic link to the open file counts, letter case does not.
bool CKorlavoApp::IsDocumentFile(const QString &absolutePath) const
{
    const QString &open = m_document->PathName();
    if (open.isEmpty())
        return false;
    if (open == absolutePath)
        return true;
    const QString canonical = QFileInfo(absolutePath).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(open).canonicalFilePath();
}

// A link opens its target, as a shortcut does: the document, its data folder, the caption and
// the recent list name the file itself. A link the resolver refuses stays as it is, and
// reading it then reports the refusal.
QString CKorlavoApp::OpenedPath(const QString &path)
{
    const QString absolutePath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const auto resolved = ResolveLinks(QFile::encodeName(absolutePath).toStdString());
    if (const auto *target = std::get_if<ResolvedPath>(&resolved))
        return QDir::cleanPath(QFile::decodeName(QByteArray::fromStdString(target->path)));
    return absolutePath;
}

void CKorlavoApp::OnOpenRecentFile(int index)
{
    if (!m_recentFiles)
        return;
    const QString path = m_recentFiles->Entries()[index];
    if (!OpenRecordFile(path)) {
        m_recentFiles->Remove(index);
        UpdateRecentFileMenu();
    }
}

void CKorlavoApp::ShowMainWindow()
{
    m_mainFrame->show();
    m_mainFrame->setAcceptDrops(true);
}

bool CKorlavoApp::OnOpenRequest(const QString &path)
{
    if (!m_mainFrame)
        return false;
    if (m_mainFrame->isHidden() && m_cmdInfo.shellCommand == ShellCommand::Dde)
        ShowMainWindow();
    m_mainFrame->BringToFront();
    return OpenRecordFile(path);
}

void CKorlavoApp::OnDropFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        OpenRecordFile(path);
}

bool CKorlavoApp::QueryEndSession()
{
    return m_document->ConfirmSaveChanges();
}

void CKorlavoApp::AddToRecentFileList(const QString &path)
{
    if (!m_recentFiles)
        return;
    // Kept and shown as the system writes paths: with "\" on Windows.
    m_recentFiles->Add(QDir::toNativeSeparators(path));
    UpdateRecentFileMenu();
}

void CKorlavoApp::UpdateRecentFileMenu()
{
    QStringList names;
    if (m_recentFiles) {
        for (const QString &entry : m_recentFiles->Entries()) {
            if (!entry.isEmpty())
                names << RecentFileDisplayName(entry,
                                               QDir::toNativeSeparators(QDir::currentPath()));
        }
    }
    m_mainFrame->ShowRecentFiles(names);
}

void CKorlavoApp::OnUnregister()
{
    m_settings.reset();
    DeleteAppSettings();
    if (!m_cmdInfo.runEmbedded)
        m_prompts.MessageBox(QString::fromUtf8(ResourceString(IDP_UNREG_DONE)),
                             Prompts::Buttons::Ok);
}

void CKorlavoApp::OnAppAbout()
{
    CAboutDlg about(m_mainFrame.get());
    about.exec();
}
