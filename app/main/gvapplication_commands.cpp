// The menu labels and dock-page words of the application window. The
// single calls on the document that the document windows share live in
// the window library's command table; what needs this window (its dialogs,
// reports, post-processing windows, the script runner) is here.
#include "gvapplication.h"

#include "contoursetting.h"
#include "dialogabout.h"
#include "dialogcontactdefine.h"
#include "dockwidgetpostarrowfield.h"
#include "dockwidgetpostdeform.h"
#include "dockwidgetpostmnq.h"
#include "femstates.h"
#include "gvactiongroup.h"
#include "gvcad2dapp.h"
#include "gvcaditemmaker.h"
#include "gvdocumentcommands.h"
#include "gvglobal.h"
#include "gvhostpaths.h"
#include "gvmatinformation.h"
#include "gvmaterials.h"
#include "gvmsg.h"
#include "gvrwalldata.h"
#include "gvscript.h"
#include "gvtabledialog_matshift.h"
#include "gvtabledialog_postmatselect.h"
#include "gvtreedialog.h"
#include "gvwindowtools.h"
#include "options.h"
#include "timelinesetting.h"

#include <QAction>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include <memory>

namespace {

// The model-repair question: six lines, the numbered ones padded with
// blanks to one width, an empty line and the prompt.
QString repairQuestion()
{
    QStringList lines{QStringLiteral(" 1 距离小于此容差的微小缝隙和重迭将被自动合并,"),
                      QStringLiteral(" 2 此操作将填补模型中的空洞部分,"), QStringLiteral(" 3 此操作将滤除不必要的重合分区,"),
                      QStringLiteral(" 4 分区修理后需要检查分区的材料属性是否丢失,"), QStringLiteral(" 5 此操作可以返回(undo);")};
    qsizetype width = 0;
    for (const QString& l : std::as_const(lines))
        width = std::max(width, l.size());
    for (QString& l : lines)
        l = l.leftJustified(width, QLatin1Char(' '));
    return QStringLiteral("说明:\n") + lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n容差=");
}

// A help document of the program folder with the desktop's viewer; a
// missing document or viewer is said in a box naming the file.
void openHelp(const QString& file)
{
    const QString path = QDir(GvHostPaths::programRoot()).filePath(QStringLiteral("help/") + file);
    // The file is tested before the viewer is called, so that a missing document and a missing
    // viewer give different messages.
    if (!QFileInfo(path).isFile())
        GvMsg::mbox(QStringLiteral("帮助文档不存在:") + QDir::toNativeSeparators(path));
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        GvMsg::mbox(QStringLiteral("没有找到打开PDF文件的程序,请安装PDF阅读器后再打开帮助文档:")
                    + QDir::toNativeSeparators(path));
}

// The material-shift table beside the window, no parent, not modal.
void showShiftTable(GvTreeModel* table)
{
    if (!table)
        return;
    // With no parent to delete it, the dialog relies on the delete-on-close attribute to be freed.
    auto* dialog = new GvTableDialog_MatShift(table);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

} // namespace

void GvApplication::slot_commandfromMenu(QAction* action)
{
    // The visible text of the action is the key, so changing a menu caption without changing the
    // comparison below cuts it off from its operation. An action without the groupName property
    // gives an empty group, and the result is dropped, so an unknown label passes silently.
    if (action)
        runLabel(action->text(), action->property("groupName").toString());
}

// The first match wins: the snap group, labels without a document, labels of the post-processing
// windows, the shared command table and last documentLabel. The result is false for an unknown
// label and also for a document label while no document is current.
bool GvApplication::runLabel(const QString& label, const QString& groupName)
{
    // Every snap switch copies all six states to the document.
    if (groupName == QStringLiteral("捕捉设置")) {
        // The group is reported as handled even when there is no document, or no snap buttons
        // because makeSession has not run.
        if (current && snaps) {
            int states[6] = {};
            snaps->getActionsCheckState(states);
            current->setSnapState(states);
        }
        return true;
    }

    // Labels that need no document.
    if (label == QStringLiteral("新建")) {
        createcad(QString());
    } else if (label == QStringLiteral("打开")) {
        // A cancelled dialog needs no test here, because openfile returns at once for an empty
        // path.
        openfile(gvwindow::openFileName(QStringLiteral("打开Terravex文档"), lastFilePath,
                                        QStringLiteral("varnholt file (*%1 *%2)").arg(QStringLiteral(".gv8"), QStringLiteral(".gvd8"))));
    } else if (label == QStringLiteral("导入dxf文档")) {
        openDxf_new();
    } else if (label == QStringLiteral("退出")) {
        // Goes through closeEvent, so the documents are closed one by one and a refusal keeps the
        // program open.
        close();
    } else if (label == QStringLiteral("程序选项")) {
        options::edit();
    } else if (label == QStringLiteral("关于软件")) {
        DialogAbout about;
        GvMsg::execModal(&about);
    } else if (label == QStringLiteral("稳定计算帮助文档")) {
        openHelp(QStringLiteral("Terravex7_man.pdf"));
    } else if (label == QStringLiteral("专题资料:防渗墙应力变形分析")) {
        openHelp(QStringLiteral("Terravex7.7_SeepProfWall.pdf"));
    } else if (!postLabel(label)) {
        // Labels on the current document.
        if (!current)
            return false;
        // The shared table has the first say. A label it handles does not reach documentLabel, so
        // a branch added there for the same label would have no effect.
        if (!gvwindow::runDocumentLabel(this, current, label, gvwindow::LabelScope::Application))
            return documentLabel(label);
    }
    return true;
}

bool GvApplication::documentLabel(const QString& label)
{
    // Relies on runLabel having checked that current is not null; none of the branches below tests
    // it again.
    GvCAD2dApp* doc = current;
    if (label == QStringLiteral("保存")) {
        // A file name under four characters counts as not usable, and saving then turns into
        // saving as: "a.g" has three and asks for a name, "a.gv8" has five and is written
        // directly. The title changes only when the save succeeded.
        if (doc->getFileName().size() < 4)
            saveas();
        else if (doc->save(doc->getFilePath()))
            setWindowTitle(doc->getFilePath());
    } else if (label == QStringLiteral("另存为")) {
        saveas();
    } else if (label == QStringLiteral("输出到AutoCAD")) {
        terravex2autocad();
    } else if (label == QStringLiteral("导入Autocad活动文档")) {
        autocad2terravex();
    } else if (label == QStringLiteral("定义接触面")) {
        DialogContactDefine::defineForDocument(doc);
    } else if (label == QStringLiteral("渗透材料置换")) {
        showShiftTable(doc->getMaterials()->matShiftTable_seep);
    } else if (label == QStringLiteral("应力材料置换")) {
        showShiftTable(doc->getMaterials()->matShiftTable_stress);
    } else if (label == QStringLiteral("求解稳定渗流")) {
        // Solving starts only when the boundary check passes. The steady and the unsteady run
        // differ just in the second argument, false here and true below.
        if (doc->checkBound())
            doc->seepSolve(true, false);
    } else if (label == QStringLiteral("求解非稳定渗流")) {
        if (doc->checkBound())
            doc->seepSolve(true, true);
    } else if (label == QStringLiteral("渗流场后处理")) {
        makePostWindow(1);
    } else if (label == QStringLiteral("渗流计算报告")) {
        // An empty list means there is nothing to report, and the report program is then not
        // called.
        const QStringList lines = gvwindow::seepReportLines(this, doc);
        if (!lines.isEmpty())
            withRtf(doc->getWorkDir(), QStringLiteral("Report_seep"), &lines);
    } else if (label == QStringLiteral("测压管数据")) {
        auto* dialog = new GvTreeDialog();
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    } else if (label == QStringLiteral("稳定计算报告")) {
        withRtf(doc->getWorkDir(), QStringLiteral("slopeReport"), doc->slope_getReportScrip());
    } else if (label == QStringLiteral("求解应力变形")) {
        if (doc->checkBound())
            doc->mechanics_solvByCrisp90();
    } else if (label == QStringLiteral("应力变形后处理")) {
        makePostWindow(2);
    } else if (label == QStringLiteral("挡土墙求解")) {
        retainingWall();
    } else if (label == QStringLiteral("运行脚本文件")) {
        // A cancelled dialog still reaches the runner, which says so.
        const QString name = gvwindow::openFileName(QStringLiteral("打开脚本文件"), lastFilePath,
                                                    QStringLiteral("Terravex脚本文件 (*.scp)"));
        script->runFile(name, doc);
    } else if (label == QStringLiteral("输出图形坐标")) {
        // The dialog starts in the document's own folder if it came from a file, otherwise in the
        // folder last used.
        const QString folder = doc->isOpenedFromFile() ? doc->getFileFolder() : lastFilePath;
        const QString name = gvwindow::saveFileName(doc->getFilePath() + QStringLiteral("输出为:"), folder,
                                                    QStringLiteral("text files(*.txt)"));
        if (!name.isEmpty())
            doc->dump(name);
    } else if (label == QStringLiteral("模型检查")) {
        checkModel();
    } else if (label == QStringLiteral("模型修复")) {
        repairModel();
    } else {
        return false;
    }
    return true;
}

bool GvApplication::postLabel(const QString& label)
{
    // This list and the chain below must be kept in step. The last branch has no test of its own,
    // so a word added here without a branch would open the stress material selection.
    static const QStringList words{QStringLiteral("等值线图"), QStringLiteral("矢量图"), QStringLiteral("内力图"),
                                   QStringLiteral("变形图"), QStringLiteral("时程线"), QStringLiteral("选择部分材料(渗流)"),
                                   QStringLiteral("选择部分材料")};
    // False lets runLabel go on searching. Once a word is known the answer is true even if nothing
    // is done, so a main window swallows these labels quietly.
    if (!words.contains(label))
        return false;
    // Only a post-processing window acts, on the document it shows.
    if ((getType() != 1 && getType() != 2) || !shared)
        return true;
    // Follows the kind of window and feeds the vector page. The pages for 内力图 and 变形图 read the
    // stress states in either kind of window, so they do not use this.
    femStates* results = getType() == 2 ? shared->getStressStates() : shared->getSeepStates();
    if (label == QStringLiteral("等值线图")) {
        showDockPage(QStringLiteral("DockWidgetPostContour"));
    } else if (label == QStringLiteral("矢量图")) {
        if (auto* page = qobject_cast<DockWidgetPostArrowField*>(getDockPage(QStringLiteral("DockWidgetPostArrowField")))) {
            showDockPage(page->objectName());
            page->load(results);
        }
    } else if (label == QStringLiteral("内力图")) {
        if (auto* page = qobject_cast<DockWidgetPostMNQ*>(getDockPage(QStringLiteral("DockWidgetPostMNQ")))) {
            showDockPage(page->objectName());
            page->load(shared->getStressStates());
        }
    } else if (label == QStringLiteral("变形图")) {
        if (auto* page = qobject_cast<DockWidgetPostDeform*>(getDockPage(QStringLiteral("DockWidgetPostDeform")))) {
            showDockPage(page->objectName());
            page->load(shared->getStressStates());
        }
    } else if (label == QStringLiteral("时程线")) {
        showDockPage(QStringLiteral("dock_PostTimeLine"));
    } else if (label == QStringLiteral("选择部分材料(渗流)")) {
        selectMaterials(shared->getSeepStates(), QStringLiteral("选择部分材料(渗流)"));
    } else {
        selectMaterials(shared->getStressStates(), QStringLiteral("选择部分材料(应力变形)"));
    }
    return true;
}

void GvApplication::selectMaterials(femStates* states, const QString& title)
{
    // The document may have no states of the wanted kind. The shared document itself was checked
    // by postLabel before it called this.
    if (!states)
        return;
    GvMatInformation info;
    shared->getMaterials()->getMatInformation(info);
    // The dialog writes the ticks into this list when accepted; they go to
    // the states when it is gone (unchanged when it was cancelled).
    auto flags = std::make_shared<QList<bool>>(states->getMatFlags());
    // The dialog gets only a raw pointer to the flags. It is shown without waiting, so this
    // function returns while the dialog is still open and its local handle to the list is gone.
    auto* dialog = new GvTableDialog_PostMatSelect(info.getMatNameColorList(), flags.get());
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    // The lambda's copy of the shared pointer keeps the list alive until the dialog has been
    // destroyed. Naming the shared document as context drops the connection if the document goes
    // first, so its states are not touched after that.
    connect(dialog, &QObject::destroyed, shared, [states, flags] { states->setMatFlags(*flags); });
    dialog->show();
}

void GvApplication::retainingWall()
{
    // A fresh check each time; the report goes out like the others.
    wall = std::make_unique<GvRWallData>();
    // Both steps answer 0 for success: the wall must be made before it can be tested, and a
    // failure in either ends the run without a report. The data stays in wall until the next check
    // replaces it.
    if (wall->make(current) != 0)
        return;
    if (wall->test(current) != 0)
        return;
    const QStringList lines = wall->reportScript();
    withRtf(current->getWorkDir(), GvRWallData::reportName(), &lines);
}

void GvApplication::checkModel()
{
    // Its result is not read here. The verdict comes from ModelCheck_SlopeOk alone, and the errors
    // are marked in the drawing only when that fails.
    current->zonesCheck();
    if (!current->ModelCheck_SlopeOk()) {
        current->zonesCheck_drawModelErr();
        QMessageBox box(QMessageBox::Warning, QStringLiteral("错误信息"), QStringLiteral("模型有错误,见输出窗口和图上标注;\n"));
        GvMsg::execModal(&box);
    } else {
        QMessageBox box(QMessageBox::Information, GvGlobal::AppName, QStringLiteral("模型未发现错误;\n"));
        GvMsg::execModal(&box);
    }
}

void GvApplication::repairModel()
{
    // Proposes five times the zone tolerance from the options: 0.0002 gives 0.001. A missing or
    // unreadable option converts to 0 and ends up at the minimum set below.
    const double proposed = options::getOption_cad(QStringLiteral("分区容差(m,>1e-5)")).toDouble() * 5;
    QInputDialog input;
    input.setInputMode(QInputDialog::DoubleInput);
    input.setWindowTitle(QStringLiteral("输入容差"));
    input.setLabelText(repairQuestion());
    // The decimals must be set before the value, because the spin box rounds a value to the
    // decimals in force. With the dialog's default of two, a proposal of 0.001 would turn into 0.
    input.setDoubleDecimals(6);
    input.setDoubleRange(0.00001, 100);
    input.setDoubleValue(proposed);   // raised to the minimum when below it
    // Cancelling leaves the model untouched, as nothing has been changed up to here.
    if (GvMsg::execModal(&input) != QDialog::Accepted)
        return;
    const double tolerance = input.doubleValue();
    if (tolerance > 0)
        current->zonesRepair(tolerance);
}

void GvApplication::slot_commandfromDockPage(QString command)
{
    qDebug().noquote() << QLatin1Char('"') + command + QLatin1Char('"');
    // A post-processing window may have no tab yet, and its commands can create the first one. It
    // is therefore let through with a null current, where a main window stops.
    const bool post = getType() == 1 || getType() == 2;
    if (!current && !post)
        return;
    const QStringList f = command.split(QLatin1Char(','));
    // Boundary words are tried first, and only a command they do not claim goes on to the result
    // words.
    if (gvwindow::runBoundaryWord(current, f))
        return;
    // current is fetched through a function instead of being copied, because the second function
    // opens a new tab and thereby changes it. A result word that creates a drawing then finds the
    // new document. The first argument of the second function is not used.
    const gvwindow::ResultViews views{[this] { return current; },
                                      [this](const QString&, const QString& title) { createcad(title); }};
    gvwindow::runResultWord(views, f);
}

void GvApplication::slot_postDrawContour(ContourSetting* setting)
{
    if (!setting || (getType() != 1 && getType() != 2))
        return;
    // A new tab is opened on request, or when there is none to draw in, and createcad makes it
    // current, so the lines below act on the new drawing. For a variable "h" at step 4 the title
    // is "h,step=4". Otherwise the contour goes into the drawing in view.
    if (setting->newDrawing || !current)
        createcad(setting->getVarName() + QStringLiteral(",step=%1").arg(setting->getStep()));
    current->setSnapState(5, 0);
    current->setMeshVisible(false);
    GvCadItemMaker::drawContour(setting, current);
}

void GvApplication::slot_postDrawTimeLine(TimeLineSetting* setting)
{
    if (!setting || (getType() != 1 && getType() != 2))
        return;
    // Works as for contours, with the range of steps in the title: steps 1 to 10 end it with
    // "step=1-10". The snap states are left as they are here.
    if (setting->newGraph || !current)
        createcad(setting->varName + QStringLiteral("时程线,step=%1-%2").arg(setting->fromStep).arg(setting->toStep));
    current->setMeshVisible(false);
    GvCadItemMaker::drawTimeLine(setting, current);
}
