#include "CKorlavoApp.h"

#include "CAboutDlg.h"
#include "CKorlavoDoc.h"
#include "CKorlavoView.h"
#include "CMainFrame.h"
#include "CommandIds.h"
#include "Prompts.h"
#include "ResourceStrings.h"
#include "SettingsStore.h"

#include <QAction>
#include <QApplication>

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
    const int exitCode = started ? QApplication::exec() : (m_startupFailed ? 1 : 0);
    ExitInstance();
    return exitCode;
}

bool CKorlavoApp::InitInstance(const QStringList &arguments)
{
    m_settings = OpenAppSettings();
    LoadStdProfileSettings();
    m_cmdInfo = ParseCommandLine(arguments);
    if (!ProcessShellCommand()) {
        m_mainFrame.reset();
        return false;
    }
    m_mainFrame->show();
    return true;
}

void CKorlavoApp::ExitInstance()
{
    if (IsRegistration())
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
        // Open requests from the desktop are not taken yet, so "/dde" starts as New does.
        CreateDocumentAndFrame();
        OnFileNew();
        return true;
    case ShellCommand::Print:
    case ShellCommand::PrintTo:
        // Nothing to print: the program ends quietly.
        if (m_cmdInfo.fileName.isEmpty())
            return false;
        [[fallthrough]];
    case ShellCommand::Open:
        m_startupFailed = true;
        m_prompts.MessageBox(
            QString::fromUtf8(FormatResourceString(IDS_OPEN_NOT_AVAILABLE,
                                                   m_cmdInfo.fileName.toUtf8().toStdString())),
            Prompts::Buttons::Ok);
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
    m_document = std::make_unique<CKorlavoDoc>();
    m_mainFrame = std::make_unique<CMainFrame>(*m_document);
    QObject::connect(m_mainFrame->CommandAction(ID_APP_ABOUT), &QAction::triggered,
                     m_mainFrame.get(), [this] { OnAppAbout(); });
}

void CKorlavoApp::OnFileNew()
{
    m_document->SetTitle(QString::fromUtf8(ResourceString(IDS_UNTITLED)));
    m_document->OnNewDocument();
    m_mainFrame->OnUpdateFrameTitle();
    m_mainFrame->View()->OnInitialUpdate(m_document.get());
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
