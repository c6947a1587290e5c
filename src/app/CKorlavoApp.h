#pragma once

// The application: start-up in its fixed order, the command line, the settings and the
// recent-file list, and the one document with its main frame, kept from start-up to exit.
// Every way a file becomes the document (Open, a recent entry, a drop, the command line) goes
// through OpenRecordFile, and every attached document through one initial update.

#include "CommandLineInfo.h"
#include "RecentFileList.h"

#include <QSettings>
#include <QStringList>

#include <memory>
#include <optional>

class CKorlavoDoc;
class CMainFrame;
class OpenRequestServer;
class RecoveryKeeper;
class TerminationRequests;
class SheetPictures;
class Prompts;
class SheetPrinting;

class CKorlavoApp {
public:
    explicit CKorlavoApp(Prompts &prompts);
    ~CKorlavoApp();

    // Start-up: true when the main window is shown and the event loop should run.
    bool InitInstance(const QStringList &arguments);
    // Saves the settings unless the command line registered or unregistered the program.
    void ExitInstance();
    // Start-up, event loop and exit; returns the process's exit code.
    int Run(const QStringList &arguments);

    const CommandLineInfo &CmdInfo() const { return m_cmdInfo; }
    CKorlavoDoc *Document() const { return m_document.get(); }
    CMainFrame *MainFrame() const { return m_mainFrame.get(); }
    // No list at all while the policy value "NoRecentDocsHistory" forbids one.
    const std::optional<RecentFileList> &RecentFiles() const { return m_recentFiles; }

    // The one way a file becomes the document; false when it did not (any message has been
    // shown). The same file as the open one only brings the window to the front.
    bool OpenRecordFile(const QString &path);
    // Whether the session may end: asks about unsaved changes as closing does.
    bool QueryEndSession();

    void OnFileNew();
    // ファイル > ラベル印刷: the rows selected in the overview while it is open, else the
    // current record.
    void OnPrintLabels();
    void OnFileOpen();
    void OnOpenRecentFile(int index);
    void OnDropFiles(const QStringList &paths);
    // An open request from the desktop: the window is shown and raised, then the file opened.
    bool OnOpenRequest(const QString &path);
    void OnAppAbout();

private:
    bool IsRegistration() const;
    bool IsInteractive() const;
    // True when this program now owns the open-request socket.
    bool HandOverToRunningProgram();
    bool ListenForOpenRequests();
    void LoadStdProfileSettings();
    void SaveStdProfileSettings();
    bool ProcessShellCommand();
    void CreateDocumentAndFrame();
    void ShowMainWindow();
    void NewDocument();
    void AttachDocument();
    static QString OpenedPath(const QString &path);
    bool IsDocumentFile(const QString &absolutePath) const;
    void AddToRecentFileList(const QString &path);
    void UpdateRecentFileMenu();
    void OnUnregister();
    void WatchTerminationRequests();
    // This program's unsaved work follows its changes into a recovery file in `folder`.
    void KeepRecoveryFile(const QString &folder);
    void OfferRecoveries(const QString &folder);
    // The sheet of every record in record order; of the overview's rows in its order.
    SheetPrinting Printing() const;
    SheetPrinting OverviewPrinting() const;

    Prompts &m_prompts;
    std::unique_ptr<QSettings> m_settings;
    std::optional<RecentFileList> m_recentFiles;
    int m_previewPages = 0;
    CommandLineInfo m_cmdInfo;
    // Start-up ended because something failed, not because the command line asked to end.
    bool m_startupFailed = false;
    std::unique_ptr<CKorlavoDoc> m_document;
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<OpenRequestServer> m_openRequests;
    std::unique_ptr<RecoveryKeeper> m_recovery;
    std::unique_ptr<TerminationRequests> m_termination;
    // The main window is asked to close for a termination request.
    bool m_closing = false;
    // The printed sheet's pictures, kept from one print or preview to the next.
    std::unique_ptr<SheetPictures> m_sheetPictures;
};
