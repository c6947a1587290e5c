#pragma once

// The main window: fixed size, menu 128, the flat toolbar, the status bar with the message
// line and the lock-key panes, and the form (the view) between them. The frame owns its bars and
// actions; the application connects the commands it handles.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <map>
#include <vector>

class CKorlavoDoc;
class CKorlavoView;
class QLabel;
class QMenu;
class QStatusBar;
class HelpWindow;
class PhotoAddition;
class QToolBar;
class RecordOverviewWindow;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CKorlavoDoc &document);
    ~CMainFrame() override;

    // The action of a command number; null for a command that is not on the menu or toolbar.
    QAction *CommandAction(int command) const;

    CKorlavoView *View() const { return m_view; }
    QToolBar *ToolBar() const { return m_toolBar; }
    QLabel *MessagePane() const { return m_messagePane; }
    QLabel *IndicatorPane(int index) const { return m_indicators[index]; }

    // The caption: the frame title, " - " and the document's title.
    void OnUpdateFrameTitle();

    // The one place a command gets its handler; a command is enabled because it has one.
    void ConnectCommand(int command, std::function<void()> handler);
    // The File menu's recent-file items, most recent first, in place of the grayed
    // placeholder; none brings the placeholder back.
    void ShowRecentFiles(const QStringList &displayNames);
    // Restored if minimised, raised and activated.
    void BringToFront();
    // The overview of all records, in a window of its own.
    void ShowOverview();
    RecordOverviewWindow *Overview() const;
    // ファイル > 写真から追加: the photos the user chooses, each made a record.
    void OnFileAddPhotos();
    // A record made of each photo, with the current record's settings for parts without any; the
    // overview then shows them.
    void AddPhotos(const QStringList &photos);
    PhotoAddition *Photos() const { return m_photoAddition; }
    // The help, in a window of its own.
    void ShowHelp();
    HelpWindow *Help() const { return m_help; }

signals:
    void RecentFileChosen(int index);
    // Local files dropped on the window, in the order the desktop lists them.
    void FilesDropped(const QStringList &paths);
    // The overview asks for the sheet of its rows, in its order.
    void OverviewPrintRequested();
    void OverviewPreviewRequested();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void KeepFrameOnScreen();
    void ResizeFrame(const QSize &size);
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void UpdateLockIndicators();
    // What the message line shows while no command is pointed at: why the record shown
    // describes no reel, or the idle message.
    QString RestingMessage() const;

    CKorlavoDoc &m_document;
    QStatusBar *m_statusBar = nullptr;
    QToolBar *m_toolBar = nullptr;
    CKorlavoView *m_view = nullptr;
    QLabel *m_messagePane = nullptr;
    QString m_recordStatus;
    std::array<QLabel *, 3> m_indicators{};
    std::map<int, QAction *> m_actions;
    QMenu *m_fileMenu = nullptr;
    std::vector<QAction *> m_recentFileActions;
    QTimer m_indicatorTimer;
    QPointer<RecordOverviewWindow> m_overview;
    PhotoAddition *m_photoAddition;
    HelpWindow *m_help = nullptr;
};
