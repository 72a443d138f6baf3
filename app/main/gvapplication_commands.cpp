// The menu labels and dock-page words of the application window that the
// path from a drawn section to its reports runs through; the rest of the
// command table joins them here.
#include "gvapplication.h"

#include "contoursetting.h"
#include "femstates.h"
#include "gvactiongroup.h"
#include "gvcad2dapp.h"
#include "gvcaditemmaker.h"
#include "gvwindowtools.h"
#include "options.h"

#include <QAction>

void GvApplication::slot_commandfromMenu(QAction* action)
{
    if (action)
        runLabel(action->text(), action->property("groupName").toString());
}

bool GvApplication::runLabel(const QString& label, const QString& groupName)
{
    // Every snap switch copies all six states to the document.
    if (groupName == QStringLiteral("捕捉设置")) {
        if (current && snaps) {
            int states[6] = {};
            snaps->getActionsCheckState(states);
            current->setSnapState(states);
        }
        return true;
    }
    const bool post = getType() == 1 || getType() == 2;

    // Labels that need no document.
    if (label == QStringLiteral("新建")) {
        createcad(QString());
    } else if (label == QStringLiteral("打开")) {
        openfile(gvwindow::openFileName(QStringLiteral("打开Terravex文档"), lastFilePath,
                                        QStringLiteral("varnholt file (*%1 *%2)").arg(QStringLiteral(".gv8"), QStringLiteral(".gvd8"))));
    } else if (label == QStringLiteral("导入dxf文档")) {
        openDxf_new();
    } else if (label == QStringLiteral("退出")) {
        close();
    } else if (label == QStringLiteral("程序选项")) {
        options::edit();
    } else if (label == QStringLiteral("等值线图")) {
        if (post)
            showDockPage(QStringLiteral("DockWidgetPostContour"));
    } else if (!current) {
        return false;

    // Labels on the current document.
    } else if (label == QStringLiteral("保存")) {
        if (current->getFileName().size() < 4)
            saveas();
        else if (current->save(current->getFilePath()))
            setWindowTitle(current->getFilePath());
    } else if (label == QStringLiteral("另存为")) {
        saveas();
    } else if (label == QStringLiteral("输出到AutoCAD")) {
        terravex2autocad();
    } else if (label == QStringLiteral("导入Autocad活动文档")) {
        autocad2terravex();
    } else if (label == QStringLiteral("网格划分")) {
        showDockPage(QStringLiteral("DockWidgetMesh2d"));
    } else if (label == QStringLiteral("固定水位边界")) {
        showDockPage(QStringLiteral("DockWidgetSeepH"));
    } else if (label == QStringLiteral("求解稳定渗流")) {
        if (current->checkBound())
            current->seepSolve(true, false);
    } else if (label == QStringLiteral("渗流场后处理")) {
        makePostWindow(1);
    } else if (label == QStringLiteral("渗流计算报告")) {
        slot_msg0(QStringLiteral("渗流计算报告...."));
        const QStringList lines = GvCadItemMaker::seepReport(current);
        if (lines.isEmpty())
            slot_msg0(QStringLiteral("无渗流计算结果,"));
        else
            withRtf(current->getWorkDir(), QStringLiteral("Report_seep"), &lines);
    } else if (label == QStringLiteral("稳定计算报告")) {
        const QStringList* lines = current->slope_getReportScrip();
        withRtf(current->getWorkDir(), QStringLiteral("slopeReport"), lines);
    } else if (label == QStringLiteral("求解应力变形")) {
        if (current->checkBound())
            current->mechanics_solvByCrisp90();
    } else if (label == QStringLiteral("应力变形后处理")) {
        makePostWindow(2);
    } else {
        return false;
    }
    return true;
}

void GvApplication::slot_commandfromDockPage(QString command)
{
    if (!current)
        return;
    const QStringList f = command.split(QLatin1Char(','));
    if (f.value(0) == QStringLiteral("meshClear"))
        current->meshClear();
}

void GvApplication::slot_postDrawContour(ContourSetting* setting)
{
    if (!setting || (getType() != 1 && getType() != 2))
        return;
    if (setting->newDrawing || !current)
        createcad(setting->getVarName() + QStringLiteral(",step=%1").arg(setting->getStep()));
    current->setSnapState(5, 0);
    current->setMeshVisible(false);
    GvCadItemMaker::drawContour(setting, current);
}

void GvApplication::slot_postDrawTimeLine(TimeLineSetting*)
{
    // Time lines are drawn by the result builders as they come.
}
