#pragma once
// The stages of work of one application window: the seventeen action
// groups, which of them a stage shows as menus and tool bars, the stage
// tool bar, each stage's window layout in the settings, the recent-files
// menu and the window's dock pages.
#include "gvterravexapp_export.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class GvActionGroup;
class GvMainwindow;
class GvRecentFiles;
class GvSessionToolbar;
class QMenu;

class GVTERRAVEXAPP_EXPORT GvSession : public QObject
{
    Q_OBJECT

public:
    GvSession();
    ~GvSession() override;

    // The ids of the groups a stage shows, in order; empty for an unknown name.
    static QList<int> stageGroups(const QString& name);

    void build(GvMainwindow* window);
    GvActionGroup* snapGroup() const;
    GvActionGroup* group(int id) const;
    GvSessionToolbar* toolbar() const { return bar; }
    QString currentSession() const { return current; }

    void showSessionAt(int index);
    // Menus, tool bars and the layout of the stage; the current stage name
    // stays.
    void showSession(const QString& name);
    // Selects the stage in the box (an empty name: the first), which then
    // changes the stage; a name not in the box changes nothing.
    void setSession(QString name);

    void saveWindowState(const QString& name);
    void restoreWindowState(const QString& name);
    void saveLayout();

    void addRecientFile(QString path);
    void saveRecientFiles();
    void readRecientFiles();
    QMenu* recentFilesMenu() const;

Q_SIGNALS:
    void sig_sessionChanged(QString name);
    void sig_openFile(QString path);

public Q_SLOTS:
    virtual void slot_sessionChanged(QString name);

private:
    GvMainwindow* window = nullptr;
    QList<GvActionGroup*> groups;
    GvSessionToolbar* bar = nullptr;
    QString current;
    GvRecentFiles* recent = nullptr;
};
