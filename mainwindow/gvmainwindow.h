#pragma once
// The frame of every program window: document tabs, dock pages, the
// command and message window, the property dock, the status bar with its
// progress bar and mesh button, and the window geometry kept per window
// type. It knows nothing of documents: subclasses connect the current
// document to its slots and signals and add their menus, tool bars and
// dock pages through it.
#include "gvmainwindow_export.h"
#include "gvmainwindowform.h"

#include <QList>
#include <QMainWindow>
#include <QPointF>
#include <QString>

class GvDockWidget;
class QKeyEvent;
class QMenu;
class QPushButton;
class QToolBar;
class PropertyView;

class GVMAINWINDOW_EXPORT GvMainwindow : public QMainWindow
{
    Q_OBJECT

public:
    // 0 the programs' main windows, 1 seepage and 2 stress post-processing
    // windows, 5 the water-network editors: the index of the settings.
    explicit GvMainwindow(int type);
    ~GvMainwindow() override;

    int getType() const;
    QTabWidget* getTabWidget() const;
    PropertyView* GetPropertyView() const;
    void showComDockWidget();

    // Adds the widget as a new, current tab; an empty title becomes
    // "文档<number of tabs before>".
    void AddDocument(QWidget* document, QString title);
    void tabRemove(int index);
    void tabSetActive(int index);
    void setCurrentTabTitle(QString title);

    // Null menus and tool bars are ignored.
    void AddMenu(QMenu* menu);
    void AddToolbar(QToolBar* toolbar);

    // Docks the page hidden and wires its signals; false, and nothing
    // done, when a page of that object name is already there (the caller
    // still owns the page then).
    bool AddDockPage(GvDockWidget* page, Qt::DockWidgetArea area);
    GvDockWidget* getDockPage(QString name) const;
    QList<GvDockWidget*> getDockpages() const;
    // Hides every page and shows the named one; an unknown name only
    // writes a message.
    void showDockPage(QString name);
    void HideDockPage();

    // Continue the log's last line after a space.
    GvMainwindow& operator<<(QString text);
    GvMainwindow& operator<<(double value);
    GvMainwindow& operator<<(int value);

Q_SIGNALS:
    void sig_commandlineEnter(QString command);
    void sig_commandlinekeyPress(QKeyEvent* event);
    void sig_pickAtCad(int count, int joinLines, QString word);
    void sig_tabCloseRequested(int index);
    void sig_currentChanged(int index);
    void sig_pointPicked(QString word, QList<QPointF>* points, int state);

public Q_SLOTS:
    void slot_AddCharToCommandline(QString text);
    // Kind 0 a message line, kind 1 the command-line prompt.
    void slot_msg(int kind, QString text);
    void slot_msg0(QString text);
    // <= 0 shows the bar, >= 100 hides it, values between move it.
    void slot_setProgressValue(int value);

protected Q_SLOTS:
    // Dock-page command strings; the program windows dispatch them.
    virtual void slot_commandfromDockPage(QString command);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The text of a clicked status-bar button.
    virtual void statusButtonClicked(QString text);
    virtual void writeSettings();
    virtual void readSettings();

    QList<QPushButton*> statusButtons;
    QString lastFilePath;  // folder of the last model file; kept in the settings
    Ui_GvMainwindow* ui;

private Q_SLOTS:
    void slot_statusButtonClicked();

private:
    int type;
    QList<GvDockWidget*> dockPages;
};
