#pragma once
// The document window the sibling programs build on: analysis documents as
// tabs, open, save and close, a recent-files menu and the window layout in
// the settings, reports through the report program and a fixed set of menu
// labels and dock-page words. A subclass makes its action groups, hands
// them to loadActions, then calls makeRecientFilesMenu, readRecientFiles
// and createCad for its first document.
#include "gvmainwindowapp_export.h"
#include "gvmainwindow.h"

#include <QList>
#include <QString>
#include <QStringList>

class ContourSetting;
class GvActionGroup;
class GvCAD2dApp;
class GvCadItem;
class GvDotNetProcessManager;
class GvRecentFiles;
class QAction;
class QMenu;

class GVMAINWINDOWAPP_EXPORT GvMainWindowWithCad : public GvMainwindow
{
    Q_OBJECT

public:
    // The id is the frame's window type; ids 1 and 2 keep no recent files.
    explicit GvMainWindowWithCad(int id);
    ~GvMainWindowWithCad() override;

    // 1: documents offer to save before they close; 0: they close without.
    int askBeforeClosing = 1;

    // A new document with this window as parent; subclasses return their own class.
    virtual GvCAD2dApp* newCad();
    // A tab for a new document (a second view of the shared document when
    // there is one) in the stage, made current.
    void createCad(QString stage, QString title);
    void loadActions(QList<GvActionGroup*>& groups);

    void makeRecientFilesMenu();
    void addRecientFile(QString path);
    void readRecientFiles();
    void saveRecientFiles();
    QMenu* recentFilesMenu() const;

    void openfile(QString path);
    void saveas();
    bool closeDocument(int index, bool ask);
    void withRtf(QString folder, QString name, const QStringList* lines);
    void view_fitView(double x, double y, double width, double height);
    void view_fitAll();
    void autocad2terravex();
    void terravex2autocad();

    GvCAD2dApp* currentDocument() const { return current; }
    GvCAD2dApp* sharedDocument() const { return shared; }
    QList<GvCAD2dApp*> documents() const { return docs; }

public Q_SLOTS:
    virtual void slot_commandfromMenu(QAction* action);
    void slot_commandfromDockPage(QString command) override;
    void slot_itemPicked(QList<GvCadItem*>* items, QString name, int count, int mode);
    void ActionClicked0();
    void slot_rtfComplete(QString path);
    void slot_postDrawContour(ContourSetting* setting);
    void slot_currentChanged(int index);
    void slot_tabCloseRequested(int index);

protected:
    void closeEvent(QCloseEvent* event) override;
    void writeSettings() override;
    void readSettings() override;
    // The label's operation of this window; false for a label it does not know.
    bool runLabel(const QString& label);

    GvCAD2dApp* shared = nullptr;
    QList<GvActionGroup*> actionGroups;

private:
    void ConnectCad(GvCAD2dApp* doc);
    void showMaterialEditor();

    GvCAD2dApp* current = nullptr;
    QList<GvCAD2dApp*> docs;
    GvDotNetProcessManager* rtf = nullptr;
    GvRecentFiles* recent = nullptr;
};
