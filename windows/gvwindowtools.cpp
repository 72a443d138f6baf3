/*
 * Free functions that act on a window, a document or a socket message handed in by the caller; the
 * file name hook is the one piece of state kept here. Functions that change a window's own values,
 * such as its last folder, last message id or document list, take them by reference. Saving under
 * a new name chains the file dialog, the name cleaning, the save and the new titles, stopping at
 * the first that fails. Both directions of the CAD exchange start through the same helper and end
 * with goodby.
 */
#include "gvwindowtools.h"

#include "gvautocad2016.h"
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvdotnetprocessmanager.h"
#include "gvdxfreader.h"
#include "gvglobal.h"
#include "gvmainwindow.h"
#include "gvmsg.h"
#include "gvsocketdata.h"
#include "propertyview.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QTabWidget>

namespace gvwindow {

namespace {
// One hook for the whole process: while it is set, both dialog functions call it and no dialog
// opens. Null brings the dialogs back.
FileNameHook fileNameHook = nullptr;
} // namespace

FileNameHook setFileNameHook(FileNameHook hook)
{
    const FileNameHook old = fileNameHook;
    fileNameHook = hook;
    return old;
}

QString openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    if (fileNameHook)
        return fileNameHook(false, caption, folder, filter);
    return QFileDialog::getOpenFileName(nullptr, caption, folder, filter);
}

QString saveFileName(const QString& caption, const QString& folder, const QString& filter)
{
    if (fileNameHook)
        return fileNameHook(true, caption, folder, filter);
    return QFileDialog::getSaveFileName(nullptr, caption, folder, filter);
}

QString windowTitle(const GvCAD2dApp* doc, const QString& stage)
{
    const QString path = doc ? doc->getFilePath() : QString();
    // A null document counts as one without a path. With the name "Terravex" and an empty stage
    // the result is "Terravex,", as the comma is added in either case.
    return (path.isEmpty() ? GvGlobal::AppName : path) + QLatin1Char(',') + stage;
}

// Call this once for each document and window: these are plain connections, so a second call would
// deliver each signal twice.
void connectDocument(GvMainwindow* window, GvCAD2dApp* doc)
{
    QObject::connect(doc, &GvCAD2d::sig_itemProperty, window->GetPropertyView(), &PropertyView::DisplayProperty);
    QObject::connect(doc, &GvCAD2dApp::sig_keyFromCad, window, &GvMainwindow::slot_AddCharToCommandline);
    QObject::connect(doc, &GvCAD2dBase::sig_msg, window, &GvMainwindow::slot_msg);
    QObject::connect(doc, &GvCAD2d::sig_PointPicked, window, &GvMainwindow::sig_pointPicked);
    QObject::connect(doc, &GvCAD2dBase::sig_setProgressValue, window, &GvMainwindow::slot_setProgressValue);
    QObject::connect(window, &GvMainwindow::sig_commandlineEnter, doc, &GvCAD2dApp::slot_keysfromCommandline);
    QObject::connect(window, &GvMainwindow::sig_pickAtCad, doc, &GvCAD2d::slot_pickPoints);
}

GvCAD2dApp* activateDocument(const QList<GvCAD2dApp*>& docs, int index)
{
    if (index < 0 || index >= docs.size())
        return nullptr;
    // Clearing all the flags before setting one leaves a single active document, whichever was
    // active before.
    for (GvCAD2dApp* d : docs)
        d->active = false;
    GvCAD2dApp* doc = docs.at(index);
    doc->active = true;
    doc->viewSetFocus();
    return doc;
}

// The same index serves the list and the tabs, so both must hold the documents in the same order
// when this is called.
bool closeDocumentAt(GvMainwindow* window, QList<GvCAD2dApp*>& docs, int index, bool ask, QString& closedPath)
{
    if (index < 0 || index >= docs.size())
        return true;
    GvCAD2dApp* doc = docs.at(index);
    if (!doc->closeW(ask))
        return false;
    // Read after closeW, so it is the path the document has once a save offered there is done.
    closedPath = doc->getFilePath();
    // The list shrinks before the tab goes, so code that runs on the tab change already finds the
    // list without this document.
    docs.removeAt(index);
    window->tabRemove(index);
    return true;
}

// Writes to the current tab without looking up which tab holds the document, so the document must
// be the one shown there.
void showIdentity(GvMainwindow* window, GvCAD2dApp* doc)
{
    window->setWindowTitle(doc->getFilePath());
    window->setCurrentTabTitle(doc->getBaseName());
    QTabWidget* tabs = window->getTabWidget();
    tabs->setTabText(tabs->currentIndex(), doc->getBaseName());
    tabs->setTabToolTip(tabs->currentIndex(), doc->getFilePath());
}

// One pass is not enough for longer runs of dots: "a....gv8" becomes "a..gv8" and then "a.gv8".
QString cleanSaveName(QString name)
{
    // Repeated, so that "a...gv8" ends with one dot as well.
    while (name.contains(QStringLiteral("..")))
        name.replace(QStringLiteral(".."), QStringLiteral("."));
    return name;
}

bool saveDocumentAs(GvMainwindow* window, GvCAD2dApp* doc, QString& lastFolder)
{
    // A document read from a file starts the dialog in its own folder; a new one starts where the
    // window last saved.
    const QString start = doc->isOpenedFromFile() ? doc->getFileFolder() : lastFolder;
    const QString chosen = saveFileName(doc->getFilePath() + QStringLiteral("保存为:"), start,
                                        QStringLiteral("terravex7 Files(*%1)").arg(QLatin1String(GvCAD2d::fileSufix)));
    if (chosen.isEmpty())
        return false;
    const QString name = cleanSaveName(chosen);
    if (!doc->save(name))
        return false;
    // Set only after a successful save, so a cancel or a failed save leaves the window's folder as
    // it was.
    lastFolder = QFileInfo(name).absolutePath();
    showIdentity(window, doc);
    return true;
}

bool sendReport(GvDotNetProcessManager* bridge, const QString& title, const QString& folder, const QString& name,
                const QStringList& lines)
{
    // A null bridge is answered by the same box as a failed send, so callers need not test for it.
    if (!bridge || !bridge->sendReport(RtfConsoleProgram, folder, name, lines)) {
        GvMsg::mbox(title, QStringLiteral("启动后台程序失败,"));
        return false;
    }
    return true;
}

// --- server messages --------------------------------------------------------

QString serverLostText()
{
    return QStringLiteral("找不到服务器,网格剖分和材料库暂不可用");
}

bool takeNewMessage(int& lastId, const GvSocketData* message)
{
    // Only the last id is compared: 41, 41, 42 gives two messages handled, while 41, 42, 41 gives
    // three.
    if (message->getDataId() == lastId)
        return false;
    lastId = message->getDataId();
    return true;
}

void meshReply(GvMainwindow* window, GvCAD2dApp* doc, const GvSocketData* message)
{
    // The code is looked at before the arrays, so a refusal shows the server's own text even when
    // its geometry is empty.
    if (message->getCode() != 0) {
        window->slot_msg0(message->getMsg());
        return;
    }
    const QByteArray zones = message->getArray(0);
    const QByteArray answer = message->getArray(1);
    if (answer.isEmpty()) {
        window->slot_msg0(QStringLiteral("网格数据错误!"));
        return;
    }
    // The errors above are shown with or without a document; a good reply needs one to go into.
    if (doc)
        doc->mesh_dataFromServer(zones, answer);
}

// --- drawing exchange -------------------------------------------------------

int importDxf(GvCAD2dApp* doc, const QString& path)
{
    GvDxfReader reader;
    reader.ReadCad2000DxfFormat(path);
    int outside = 0;
    // An entity beyond the drawing's range would be saved in a model file
    // that then cannot be opened: it stays out, and the count is said.
    auto take = [&](bool inRange) {
        // An entity counts once however many of its values are out of range, so the message below
        // gives entities, not points.
        if (!inRange)
            ++outside;
        return inRange;
    };
    // Polylines, circles and arcs take model points (y up), as the file has
    // them; a text takes a scene point, so its y is turned here to keep it
    // beside the lines it labels.
    QList<GvCadItem*> items;
    for (const Polyline3d& line : *reader.getDxfLines()) {
        QList<QPointF> points;
        for (const Point3d& p : line.points)
            points << QPointF(p.x, p.y);
        if (!take(GvCadItem::inRange(points)))
            continue;
        // A closed outline is drawn by repeating its first point: four corners become five points.
        // With two points or fewer there is no area to close, so nothing is added.
        if (line.closed && points.size() > 2)
            points << points.first();
        items << GvCAD2d::newPLine(points, -1);
    }
    for (const Circle& c : *reader.getDxfCircle()) {
        // The centre alone would not show that the edge leaves the range, so two opposite corners
        // of the bounding square are tested: centre (10, 0) and radius 5 give (5, -5) and (15, 5).
        // An arc is judged by its full circle.
        const QList<QPointF> box{QPointF(c.cx - c.radius, c.cy - c.radius), QPointF(c.cx + c.radius, c.cy + c.radius)};
        if (!take(GvCadItem::inRange(c.radius) && GvCadItem::inRange(box)))
            continue;
        if (c.isArc)
            items << GvCAD2d::newArc(c.cx, c.cy, c.radius, c.startAngle, c.endAngle);
        else
            items << GvCAD2d::newCircle(c.cx, c.cy, c.radius);
    }
    for (const cadText& t : *reader.getDxfText()) {
        if (!take(GvCadItem::inRange(QPointF(t.x, t.y)) && GvCadItem::inRange(t.height)))
            continue;
        items << GvCAD2d::newText1p(t.text, QPointF(t.x, -t.y), t.height, 1, 0);
    }
    // An entity with a value that is no number ("nan", "inf", "1e400") was
    // left out by the reader; the count is said the same way.
    if (reader.notNumbers() > 0)
        GvMsg::msg(QStringLiteral("%1个图形的坐标、角度或字高不是数值,未导入").arg(reader.notNumbers()));
    if (outside > 0)
        GvMsg::msg(QStringLiteral("%1个图形的坐标或字高超出图形范围,未导入").arg(outside));
    // The whole import is one undo step.
    doc->addItems(items);
    doc->view_zoomAll();
    // Counts what was added; entities left out are not in it.
    return int(items.size());
}

CadFailureTexts applicationCadTexts()
{
    return {QStringLiteral("启动console后台进程失败,"), QStringLiteral("启动后台程序失败,请先运行Autocad")};
}

CadFailureTexts documentWindowCadTexts()
{
    return {QStringLiteral("启动Autocad后台进程失败,"), QStringLiteral("启动Autocad后台程序失败,")};
}

namespace {
// The bridge with its console started and a drawing found; null after the
// failure's box. Dropped without goodby on failure, which ends the console.
std::unique_ptr<GvAutocad2016> startCad(const QString& title, const CadFailureTexts& texts)
{
    auto cad = std::make_unique<GvAutocad2016>();
    // The console must run before it can be asked for a drawing, and each step has its own text,
    // so the user learns which of the two failed.
    if (cad->StartConsole() != 0) {
        GvMsg::mbox(title, texts.noConsole);
        return nullptr;
    }
    if (cad->AskAutoCAD() != 0) {
        GvMsg::mbox(title, texts.noCad);
        return nullptr;
    }
    return cad;
}
} // namespace

int cadImport(GvCAD2dApp* doc, const QString& title, const CadFailureTexts& texts)
{
    std::unique_ptr<GvAutocad2016> cad = startCad(title, texts);
    // The box has already been shown by startCad, so -1 needs no second message from the caller.
    if (!cad)
        return -1;
    const int rc = cad->ToTerravex(doc);
    // goodby comes after the transfer and before the bridge is destroyed; the result is held in rc
    // so that it can still be returned.
    cad->goodby();
    return rc;
}

int cadExport(GvCAD2dApp* doc, const QString& title, const CadFailureTexts& texts)
{
    std::unique_ptr<GvAutocad2016> cad = startCad(title, texts);
    if (!cad)
        return -1;
    cad->FromTerravex(doc);
    cad->goodby();
    return 0;
}

} // namespace gvwindow
