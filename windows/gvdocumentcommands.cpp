/*
 * Turns text commands into calls on a drawing document and its main window. Menu labels are looked
 * up in a hash of small handlers, while boundary and result commands arrive as lists of fields
 * whose first entry is the command word and whose later entries are arguments read by position.
 * The functions taking a label or a word return whether they recognised it, not whether anything
 * was done: with no document a known command is still reported as handled. Result commands get
 * their document through ResultViews, which some of them also ask for a new view. The only state
 * kept here between calls is the label table, which is not changed once built.
 */
#include "gvdocumentcommands.h"

#include "femstates.h"
#include "gvcad2dapp.h"
#include "gvcaditemmaker.h"
#include "gvglobal.h"
#include "gvmainwindow.h"
#include "options.h"

#include <QHash>
#include <QPointF>

namespace gvwindow {

namespace {

using Run = void (*)(GvMainwindow* window, GvCAD2dApp* doc);

// One table entry. The handler is a plain function pointer, so only lambdas without captures fit;
// whatever a handler needs must come through its two arguments.
struct Label {
    bool reusable;   // the reusable document window takes it as well
    Run run;
};

// One entry per label; labels are distinct, so the table order of the
// menus does not matter here.
const QHash<QString, Label>& labels()
{
    // Built on the first call and kept for the rest of the run. Every call returns the same
    // object, which is what lets runDocumentLabel compare an iterator from one call with
    // constEnd() from another.
    static const QHash<QString, Label> table = [] {
        QHash<QString, Label> t;
        // `both` and `own` differ only in the reusable flag they store. The labels are narrow
        // literals decoded as UTF-8, so the source must stay in that encoding or lookups would
        // miss. QHash::insert replaces the value of an equal key, so a label entered twice would
        // silently keep its last handler.
        auto both = [&t](const char* label, Run run) { t.insert(QString::fromUtf8(label), {true, run}); };
        auto own = [&t](const char* label, Run run) { t.insert(QString::fromUtf8(label), {false, run}); };

        // File and text size.
        both("复制到粘贴板", [](GvMainwindow*, GvCAD2dApp* d) { d->copyItemsToClipbaod(); });
        both("粘贴", [](GvMainwindow*, GvCAD2dApp* d) { d->pasteItems(); });
        both("恢复删除或修改", [](GvMainwindow*, GvCAD2dApp* d) { d->undo(); });
        both("重做", [](GvMainwindow*, GvCAD2dApp* d) { d->redo(); });
        // The name is made once and used for both the export and the message, so the message names
        // the file passed to exportEmf. The false here and the true in the next entry are what
        // separate the whole drawing from the selection.
        both("输出全部图形", [](GvMainwindow* w, GvCAD2dApp* d) {
            const QString name = GvGlobal::makeNewFileName(QStringLiteral("emf_export"), QStringLiteral(".emf"));
            d->exportEmf(name, false);
            w->slot_msg0(QStringLiteral("图形输出到:") + name + QStringLiteral(",并已复制到粘贴板"));
        });
        both("输出图形(选择集)", [](GvMainwindow* w, GvCAD2dApp* d) {
            const QString name = GvGlobal::makeNewFileName(QStringLiteral("emf_export"), QStringLiteral(".emf"));
            d->exportEmf(name, true);
            w->slot_msg0(QStringLiteral("图形输出到:") + name + QStringLiteral(",并已复制到粘贴板"));
        });
        // The two factors are reciprocals, 1.2 and 1 / 1.2, so one step up and one step down
        // multiply to 1.
        both("文字放大", [](GvMainwindow*, GvCAD2dApp* d) { d->textHeightScale(1.2); });
        both("文字缩小", [](GvMainwindow*, GvCAD2dApp* d) { d->textHeightScale(1 / 1.2); });
        // The option is read inside the handler, when the command runs, so a later change of the
        // default height is picked up although the table is built only once.
        both("字高统一到默认值", [](GvMainwindow*, GvCAD2dApp* d) { d->textHeightDefault(options::textHeight()); });

        // View.
        both("移动视图", [](GvMainwindow*, GvCAD2dApp* d) { d->view_panBegin(); });
        both("缩放视图", [](GvMainwindow*, GvCAD2dApp* d) { d->view_zoomRectBegin(); });
        both("显示全部", [](GvMainwindow*, GvCAD2dApp* d) { d->view_zoomAll(); });

        // Drawing.
        both("线段", [](GvMainwindow*, GvCAD2dApp* d) { d->drawLine(); });
        both("多段线", [](GvMainwindow*, GvCAD2dApp* d) { d->drawPLine(); });
        both("四边形", [](GvMainwindow*, GvCAD2dApp* d) { d->drawRect(); });
        both("圆", [](GvMainwindow*, GvCAD2dApp* d) { d->drawCircl(); });
        both("圆弧", [](GvMainwindow*, GvCAD2dApp* d) { d->drawArc(); });
        both("抛物线", [](GvMainwindow*, GvCAD2dApp* d) { d->drawSpline(); });
        both("文字2点", [](GvMainwindow*, GvCAD2dApp* d) { d->drawText(QString()); });
        both("文字1点", [](GvMainwindow*, GvCAD2dApp* d) { d->drawText1p(QString()); });
        both("X尺寸", [](GvMainwindow*, GvCAD2dApp* d) { d->drawDimX(); });
        both("Y尺寸", [](GvMainwindow*, GvCAD2dApp* d) { d->drawDimY(); });
        both("尺寸", [](GvMainwindow*, GvCAD2dApp* d) { d->drawDim(); });
        both("角度标注", [](GvMainwindow*, GvCAD2dApp* d) { d->drawDimAng(); });
        both("标注高程", [](GvMainwindow*, GvCAD2dApp* d) { d->drawLevel(); });
        both("标尺", [](GvMainwindow*, GvCAD2dApp* d) { d->drawRuler(); });
        own("标注测点", [](GvMainwindow*, GvCAD2dApp* d) { d->drawPointPos(QString()); });

        // Modify.
        both("移动", [](GvMainwindow*, GvCAD2dApp* d) { d->move_Begin(0); });
        both("移动复制", [](GvMainwindow*, GvCAD2dApp* d) { d->move_Begin(1); });
        both("镜像", [](GvMainwindow*, GvCAD2dApp* d) { d->mirror_Begin(0); });
        both("镜像复制", [](GvMainwindow*, GvCAD2dApp* d) { d->mirror_Begin(1); });
        both("旋转", [](GvMainwindow*, GvCAD2dApp* d) { d->rotate_Begin(0); });
        both("旋转复制", [](GvMainwindow*, GvCAD2dApp* d) { d->rotate_Begin(1); });
        both("缩放", [](GvMainwindow*, GvCAD2dApp* d) { d->scale_Begin(0); });
        both("缩放复制", [](GvMainwindow*, GvCAD2dApp* d) { d->scale_Begin(1); });
        both("延伸线条", [](GvMainwindow*, GvCAD2dApp* d) { d->pickItem_meet(); });
        both("修剪", [](GvMainwindow*, GvCAD2dApp* d) { d->pickItem_trim(); });
        both("断开", [](GvMainwindow*, GvCAD2dApp* d) { d->pickEdge_lineBreak(); });
        both("插入节点", [](GvMainwindow*, GvCAD2dApp* d) { d->pickEdge_insertNode(); });
        both("格式刷", [](GvMainwindow*, GvCAD2dApp* d) { d->pickItem_formatBrush(); });
        both("删除", [](GvMainwindow*, GvCAD2dApp* d) { d->removeSelected(); });

        // Model.
        both("矩形分区", [](GvMainwindow*, GvCAD2dApp* d) { d->drawRectZone(); });
        both("多段线分区", [](GvMainwindow*, GvCAD2dApp* d) { d->drawPolygon(); });
        both("圆分区", [](GvMainwindow*, GvCAD2dApp* d) { d->drawCircleZone(); });
        both("用线条围成分区", [](GvMainwindow*, GvCAD2dApp* d) { d->pickItem_makeZone(false); });
        both("绘网格控制线", [](GvMainwindow*, GvCAD2dApp* d) { d->drawMeshLine(); });
        // Entries that open a dock page use the window and ignore the document, yet they too run
        // only when there is a document, because runDocumentLabel tests it before calling any
        // handler.
        both("网格划分", [](GvMainwindow* w, GvCAD2dApp*) { w->showDockPage(QStringLiteral("DockWidgetMesh2d")); });

        // Seepage.
        both("固定水位边界", [](GvMainwindow* w, GvCAD2dApp*) { w->showDockPage(QStringLiteral("DockWidgetSeepH")); });
        own("稳定渗流边界(多工况)", [](GvMainwindow* w, GvCAD2dApp*) { w->showDockPage(QStringLiteral("DockWidgetSeepHH")); });
        own("水位随时间变化边界", [](GvMainwindow* w, GvCAD2dApp*) { w->showDockPage(QStringLiteral("DockWidgetSeepHt")); });
        own("分布水头边界", [](GvMainwindow*, GvCAD2dApp* d) { d->drawSeepHxy(); });
        own("渐变区域_模型厚度", [](GvMainwindow*, GvCAD2dApp* d) { d->drawValueGrid_thick(); });
        own("渐变区域_渗透系数", [](GvMainwindow*, GvCAD2dApp* d) { d->drawValueGrid_seepK(); });
        own("渐变区域_渗透系数(KxKy)", [](GvMainwindow*, GvCAD2dApp* d) { d->drawValueGrid_seepKxKy(); });
        both("绘浸润线", [](GvMainwindow*, GvCAD2dApp* d) {
            // The count is taken once, before anything is added. With 3 states the calls are for
            // 0, 1 and 2; with none, nothing is drawn.
            const int n = d->getSeepStates()->count();
            for (int i = 0; i < n; ++i)
                d->AddSeepLine(i);
        });

        // Loads.
        both("集中荷载", [](GvMainwindow*, GvCAD2dApp* d) { d->drawLoadF(); });
        both("锚杆", [](GvMainwindow*, GvCAD2dApp* d) { d->drawAnchor(); });
        both("分布荷载", [](GvMainwindow*, GvCAD2dApp* d) { d->drawLoadq(); });
        both("竖向分布荷载", [](GvMainwindow*, GvCAD2dApp* d) { d->drawLoadY(); });
        both("液体压力", [](GvMainwindow*, GvCAD2dApp* d) { d->drawLoadWaterPresure(); });

        // Slope stability.
        own("绘制浸润线", [](GvMainwindow*, GvCAD2dApp* d) { d->drawSlopeSeepLine(QString()); });
        own("选择线条为浸润线", [](GvMainwindow*, GvCAD2dApp* d) { d->pickItem_makeSlopeSeepline(); });
        own("选择降雨浸润线", [](GvMainwindow*, GvCAD2dApp* d) { d->pickItem_makeSlopeRainline(); });
        own("加筋", [](GvMainwindow*, GvCAD2dApp* d) { d->drawSlopeRebar(); });
        both("抗滑桩", [](GvMainwindow*, GvCAD2dApp* d) { d->drawSlopePole(); });
        own("软弱夹层标记", [](GvMainwindow*, GvCAD2dApp* d) { d->drawSlopeSoftline(); });
        own("坝基高程", [](GvMainwindow*, GvCAD2dApp* d) { d->drawSlopeBaseLevel(); });
        own("地震系数分布图", [](GvMainwindow*, GvCAD2dApp* d) { d->drawAiLine(); });
        own("搜索范围", [](GvMainwindow*, GvCAD2dApp* d) { d->drawSlopeDim(); });
        own("不搜索范围", [](GvMainwindow*, GvCAD2dApp* d) { d->drawSlopeDimNot(); });
        own("任务列表", [](GvMainwindow*, GvCAD2dApp* d) { d->Slope_jobs(); });

        // Stress.
        own("绘制梁", [](GvMainwindow*, GvCAD2dApp* d) { d->drawBeamLine(); });
        own("线条转换为梁", [](GvMainwindow*, GvCAD2dApp* d) { d->pickItem_makeBeam(); });
        own("铰连接", [](GvMainwindow*, GvCAD2dApp* d) { d->drawJiao(); });
        own("位移边界", [](GvMainwindow*, GvCAD2dApp* d) { d->drawBoundFix(); });
        own("位移边界(点)", [](GvMainwindow*, GvCAD2dApp* d) { d->drawFixPoint(); });
        own("不透水边界(固结计算)", [](GvMainwindow*, GvCAD2dApp* d) { d->drawUndrainBc(); });

        // Retaining wall and tools.
        own("一般挡土墙", [](GvMainwindow*, GvCAD2dApp* d) { d->drawRWall(); });
        own("标注材料名", [](GvMainwindow*, GvCAD2dApp* d) { d->drawZoneMatName(); });
        own("绘制模型外边界", [](GvMainwindow*, GvCAD2dApp* d) { d->drawBoundLine(); });

        // Labels that no menu of the main program carries.
        own("Laplace第I类边界(水平绕渗水位)", [](GvMainwindow*, GvCAD2dApp* d) { d->drawSeepHxy(); });
        own("求解Laplace方程(水平绕渗估算)", [](GvMainwindow*, GvCAD2dApp* d) { d->seepSolve_laplace(); });
        own("法向弹性约束", [](GvMainwindow*, GvCAD2dApp* d) { d->drawBoundFixNormal(); });
        own("挡土墙", [](GvMainwindow*, GvCAD2dApp* d) { d->drawRetainingWall(); });
        return t;
    }();
    return table;
}

// The fields from `from` on, each followed by ",".
QString joinedFrom(const QStringList& fields, int from)
{
    // With the fields drawSeepHt, 0, 5, 24, 8 and from = 1 the result is "0,5,24,8,", with the
    // last comma kept. If `from` is past the end the result is empty.
    QString text;
    for (int i = from; i < fields.size(); ++i)
        text += fields.at(i) + QLatin1Char(',');
    return text;
}

} // namespace

// False means the label is unknown or not allowed in this scope. The window is handed to the
// handler unchecked, so it must be valid for the entries that use it.
bool runDocumentLabel(GvMainwindow* window, GvCAD2dApp* doc, const QString& label, LabelScope scope)
{
    const auto it = labels().constFind(label);
    // The end test must come first: the iterator may be dereferenced for the flag only once the
    // label is known to be found.
    if (it == labels().constEnd() || (scope == LabelScope::Reusable && !it->reusable))
        return false;
    // Handlers use the document without checking it, so this test guards them all. A null document
    // skips the call but still returns true.
    if (doc)
        it->run(window, doc);
    return true;
}

// Reports progress in the window and hands the lines back to the caller. An empty result is
// returned as it is, after a second message; the window must not be null.
QStringList seepReportLines(GvMainwindow* window, GvCAD2dApp* doc)
{
    window->slot_msg0(QStringLiteral("渗流计算报告...."));
    const QStringList lines = GvCadItemMaker::seepReport(doc);
    if (lines.isEmpty())
        window->slot_msg0(QStringLiteral("无渗流计算结果,"));
    return lines;
}

// Field 0 is the word, the rest its arguments. QStringList::value() gives an empty string past the
// end, so an empty list matches no word and returns false instead of failing.
bool runBoundaryWord(GvCAD2dApp* doc, const QStringList& f)
{
    const QString word = f.value(0);
    if (word == QStringLiteral("meshClear")) {
        if (doc)
            doc->meshClear();
    } else if (word == QStringLiteral("drawSeepH")) {
        // A missing or non-numeric field converts to 0, so the bare word drawSeepH calls
        // drawSeepH(0).
        if (doc)
            doc->drawSeepH(f.value(1).toDouble());
    } else if (word == QStringLiteral("drawSeepP")) {
        if (doc)
            doc->drawSeepP();
    } else if (word == QStringLiteral("drawSeepHt")) {
        // Starting at 1 leaves the command word out of the joined text.
        if (doc)
            doc->drawSeepHt(joinedFrom(f, 1));
    } else if (word == QStringLiteral("drawSeepHH")) {
        if (doc)
            doc->drawSeepHH(joinedFrom(f, 1));
    } else {
        return false;
    }
    return true;
}

// Field 0 is the word and field 1 the step; the meaning of the later fields depends on the word,
// so each branch picks its own positions.
bool runResultWord(const ResultViews& views, const QStringList& f)
{
    const QString word = f.value(0);
    // toInt() yields 0 for a missing field and also for text such as "3.0", which is not a whole
    // number in its notation.
    const int step = f.value(1).toInt();
    const QString seepStage = QStringLiteral("渗流后处理");
    const QString stressStage = QStringLiteral("应力变形计算结果");
    // A new view titled name + ",step=" + step when asked or when there is none.
    auto viewFor = [&](const QString& stage, const QString& name, bool asked) -> GvCAD2dApp* {
        // An existing view is reused unless a new one is asked for, and then it keeps its title.
        // For step 3 a new title ends in ",step=3".
        if (asked || !views.current())
            views.newView(stage, name + QStringLiteral(",step=%1").arg(step));
        // Fetched after newView() so that a view just made can be picked up. It may still be null,
        // hence the test here and in the callers.
        GvCAD2dApp* doc = views.current();
        if (doc)
            doc->setMeshVisible(false);
        return doc;
    };
    // The words on picked points need a document; tracking snap (switch
    // 5) goes off, as for a contour plot.
    auto pointView = [&views]() -> GvCAD2dApp* {
        // Unlike viewFor, this never makes a view: without a current one the word is accepted but
        // nothing is drawn.
        GvCAD2dApp* doc = views.current();
        if (doc) {
            doc->setSnapState(5, 0);
            doc->setMeshVisible(false);
        }
        return doc;
    };
    // Takes two neighbouring fields, so point(3) uses 3 and 4 and the next free field is 5.
    auto point = [&f](int ix) { return QPointF(f.value(ix).toDouble(), f.value(ix + 1).toDouble()); };

    if (word == QStringLiteral("drawArrowField")) {
        const QString name = f.value(3);
        if (GvCAD2dApp* doc = viewFor(seepStage, name, f.value(2).toInt() > 0))
            GvCadItemMaker::drawArrowField(doc, step, name, f.value(4).toInt());
    } else if (word == QStringLiteral("drawMNQ")) {
        const QString name = f.value(3);
        if (GvCAD2dApp* doc = viewFor(stressStage, name, f.value(2).toInt() >= 1))
            GvCadItemMaker::drawMNQ(doc, step, name);
    } else if (word == QStringLiteral("drawMNQ2d")) {
        const QString name = f.value(3);
        // Passing false means a view is made only when none exists; field 2 is not read for this
        // word.
        if (GvCAD2dApp* doc = viewFor(stressStage, name, false))
            doc->pickItem_MNQ2d(step, name, f.value(4).toInt());
    } else if (word == QStringLiteral("drawDeform")) {
        const QString name = f.value(3);
        if (GvCAD2dApp* doc = viewFor(stressStage, name, f.value(2).toInt() > 0)) {
            // All the deformation settings are in place before the repaint is requested at the
            // end. A missing scale field gives 0.
            doc->deformScale = f.value(4).toDouble();
            doc->deformedState = step;
            // Only this exact name selects total deformation; any other name, even an empty one,
            // turns increments on.
            doc->deformIncrements = name != QStringLiteral("全量变形图");
            doc->deformedMeshVisible = true;
            doc->viewport()->update();
        }
    } else if (word == QStringLiteral("PostContourAtPoint")) {
        if (GvCAD2dApp* doc = pointView()) {
            GvCadItemMaker::draw1ContourAtPoint(f.value(2), point(3), step, doc, f.value(5).toInt());
        }
    } else if (word == QStringLiteral("PostStreamLine")) {
        if (GvCAD2dApp* doc = pointView()) {
            GvCadItemMaker::draw1SreamLineAtPoint(point(2), step, doc);
        }
    } else if (word == QStringLiteral("PostPointValue")) {
        if (GvCAD2dApp* doc = pointView()) {
            GvCadItemMaker::draw1PointValue(f.value(2), point(3), step, doc, f.value(5).toInt());
        }
    } else if (word == QStringLiteral("pickforAddSectionValue")) {
        // Asks for the current view directly instead of using pointView, so the snap state is left
        // as it was.
        if (GvCAD2dApp* doc = views.current()) {
            doc->setMeshVisible(false);
            // Fields 3 and 4 give the first point, 5 and 6 the second, and 7 the final integer.
            GvCadItemMaker::drawSectionValue(f.value(2), point(3), point(5), step, doc, f.value(7).toInt());
        }
    } else {
        return false;
    }
    return true;
}

} // namespace gvwindow
