#pragma once
// The main program's document window: analysis documents as tabs; new,
// open, save and close; window and tab titles; reports through the report
// program; post-processing windows over one document; the stages of work
// once makeSession has built them; and the drawing exchange.
//
// The main form (window type 0) is the base of the server-connected
// window; the post-processing form (type 1 seepage, 2 stress) shows
// further views of one document of the main form.
#include "gvterravexapp_export.h"
#include "gvmainwindow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class ContourSetting;
class GvActionGroup;
class GvCAD2dApp;
class GvCadItem;
class GvDotNetProcessManager;
class GvRWallData;
class GvScript;
class GvSession;
class QAction;
class TimeLineSetting;
class femStates;

class GVTERRAVEXAPP_EXPORT GvApplication : public GvMainwindow
{
    Q_OBJECT

public:
    GvApplication();
    GvApplication(GvCAD2dApp* document, int type);
    ~GvApplication() override;

    void makeSession();
    void createcad(QString title);
    void saveas();
    bool closeDocument(int index, bool ask);
    // The post-processing window over the current document, or null when
    // the document has no results of the kind (1 seepage, 2 stress).
    GvApplication* makePostWindow(int type);
    void view_fitView(double x, double y, double width, double height);

    // Drawing exchange of the current document.
    void openDxf_new();
    void autocad2terravex();
    void terravex2autocad();

    GvCAD2dApp* currentDocument() const { return current; }
    GvCAD2dApp* sharedDocument() const { return shared; }
    QList<GvCAD2dApp*> documents() const { return docs; }
    GvSession* session() const { return stages; }

public Q_SLOTS:
    void openfile(QString path);
    virtual void slot_commandfromMenu(QAction* action);
    void slot_commandfromDockPage(QString command) override;
    virtual void slot_tabCloseRequested(int index);
    virtual void slot_currentChanged(int index);
    virtual void slot_itemPicked(QList<GvCadItem*>* items, QString name, int count, int mode);
    void slot_sessionChanged(QString name);
    void slot_postDrawContour(ContourSetting* setting);
    void slot_rtfComplete(QString path);
    void slot_postDrawTimeLine(TimeLineSetting* setting);
    // One report: "$newDoc,<folder>,<name>", the lines, "$save,1".
    virtual void withRtf(QString folder, QString name, const QStringList* lines);

protected:
    void closeEvent(QCloseEvent* event) override;
    void statusButtonClicked(QString text) override;
    // The label's operation; false for a label this window does not know.
    bool runLabel(const QString& label, const QString& groupName);

private:
    void initialize();
    void ConnectCad(GvCAD2dApp* doc);
    // The labels on the current document that need this window.
    bool documentLabel(const QString& label);
    // The rows of the post-processing windows: true for one of their
    // labels, which acts only in such a window.
    bool postLabel(const QString& label);
    void selectMaterials(femStates* states, const QString& title);
    void retainingWall();
    void checkModel();
    void repairModel();

    GvCAD2dApp* shared = nullptr;
    GvCAD2dApp* current = nullptr;
    QList<GvCAD2dApp*> docs;
    GvSession* stages = nullptr;
    GvActionGroup* snaps = nullptr;
    GvDotNetProcessManager* rtf = nullptr;
    GvScript* script = nullptr;               // a child of the window
    std::unique_ptr<GvRWallData> wall;        // the last retaining-wall check
};
