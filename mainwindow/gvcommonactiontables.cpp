/*
 * Holds the command tables as constant data: each row array lists one group's entries in display
 * order, and the group definitions at the end join an array to a name and a flag for making a
 * menu. The arrays are private to this unit; build() reaches them through the definitions.
 * Literals are read with QString::fromUtf8, so the compiler must encode them as UTF-8. Reordering
 * rows moves the indexes used by getAction(int) and the check-state arrays, and changing a text
 * breaks lookups by that text.
 */
#include "gvcommonactiontables.h"

// Columns: display text, icon path, tool tip, where the entry shows,
// shortcut, checkable.

namespace gvactions {

namespace {

using enum Place;

// Null and "" differ: null sends build() to AddAction_NoIcon, while "" goes to the icon-path form.
// Either way the command gets no tool button, whatever its place says.
constexpr const char* noIcon = nullptr;
// Initialisers are positional, so a checkable row without a shortcut still needs {} before this
// value.
constexpr bool Checkable = true;

// The null text is what build() tests to tell a separator from a command; icon and tip are not
// read then. The place works as for commands: Menu keeps the line off the tool bar.
constexpr Row separator(Place place)
{
    return {nullptr, nullptr, nullptr, place};
}

constexpr Shortcut key(QKeySequence::StandardKey standard)
{
    return {standard, nullptr};
}

// UnknownKey makes shortcutOf() go on to the text. Only the pointer is stored, so the text must
// live as long as the tables, as a literal does.
constexpr Shortcut keys(const char* text)
{
    return {QKeySequence::UnknownKey, text};
}

// File.
const Row fileRows[] = {
    {"新建", ":/images/win/filenew.png", "新文档", Both, key(QKeySequence::New)},
    {"打开", ":/images/win/fileopen.png", "打开文档", Both, key(QKeySequence::Open)},
    separator(Both),
    {"保存", ":/images/win/filesave.png", "保存文档", Both, key(QKeySequence::Save)},
    {"另存为", noIcon, "另存为新文件名", Menu, key(QKeySequence::SaveAs)},
    separator(Menu),
    {"导入dxf文档", noIcon, "", Menu},
    separator(Both),
    {"输出全部图形", ":/png/camera_wmf.png", "", Both},
    {"输出图形(选择集)", ":/png/camera_wmf_selected.png", "仅输出选择的图形,必须先选择,后输出", Both},
    separator(Both),
    {"复制到粘贴板", ":/images/win/copy.png", "", ToolBar},
    {"粘贴", ":/images/win/paste.png", "", ToolBar},
    separator(Both),
    {"恢复删除或修改", ":/png/undo.png", "", ToolBar},
    {"重做", ":/png/redo.png", "", ToolBar},
    separator(Menu),
    {"输出到AutoCAD", noIcon, "", Menu},
    separator(Menu),
    {"退出", noIcon, "退出程序", Menu, keys("CTRL+SHIFT+X")},
};

// File group of the water-network section and curve editors.
const Row file_wnRows[] = {
    separator(Menu),
    {"导入dxf文档", noIcon, "", Menu},
    separator(Both),
    {"输出全部图形", ":/png/camera_wmf.png", "", Both},
    {"输出图形(选择集)", ":/png/camera_wmf_selected.png", "仅输出选择的图形,必须先选择,后输出", Both},
    separator(Menu),
    {"输出到AutoCAD", noIcon, "", Menu},
    separator(Both),
    {"复制到粘贴板", ":/images/win/copy.png", "", ToolBar},
    {"粘贴", ":/images/win/paste.png", "", ToolBar},
    separator(Both),
    {"恢复删除或修改", ":/png/undo.png", "", ToolBar},
    {"重做", ":/png/redo.png", "", ToolBar},
    separator(Menu),
    {"保存并返回", noIcon, "返回到主程序", Menu, keys("CTRL+SHIFT+S")},
    separator(Menu),
    {"放弃", noIcon, "放弃修改而退出程序", Menu, keys("CTRL+SHIFT+X")},
};

// Text size; tool bar only.
const Row textHeightRows[] = {
    {"文字放大", "://png/textA.png", "", Both},
    {"文字缩小", "://png/textA1.png", "", Both},
    {"字高统一到默认值", "://png/textAuni.png", "", Both},
};

// View; tool-bar entries only.
const Row cadViewRows[] = {
    {"移动视图", ":/png/pan.png", "", ToolBar, key(QKeySequence::MoveToEndOfBlock)},
    {"缩放视图", ":/png/zoomRect.png", "", ToolBar, key(QKeySequence::ZoomIn)},
    {"显示全部", ":/png/zoomAll.png", "", ToolBar, key(QKeySequence::ZoomOut)},
};

// Drawing.
const Row cadDrawRows[] = {
    {"线段", ":/png/line.png", "", Both},
    {"多段线", ":/png/polyline0.png", "", Both},
    {"四边形", ":/png/rect0.png", "", Both},
    {"圆", ":/png/circle0.png", "", Both},
    {"圆弧", ":/png/Arc0.png", "", Both},
    {"抛物线", ":/png/spline4p0.png", "", Both},
    {"文字2点", ":/png/text.png", "", Both},
    {"文字1点", ":/png/text1line.png", "", Both},
    {"X尺寸", ":/png/dimX.png", "", Both},
    {"Y尺寸", ":/png/dimY.png", "", Both},
    {"尺寸", ":/png/dim.png", "", Both},
    {"角度标注", ":/png/dimAngle.png", "", Both},
    {"标注高程", ":/png/level.png", "", Both},
    {"标尺", ":/png/ruler.png", "", Both},
    {"标注测点", "://png/position.png", "标注位置,用于输出时程线等", Both},
    separator(Both),
    separator(Both),
    {"导入Autocad活动文档", ":/png/cadlink.png", "", Both},
};

// Modification.
const Row cadModifyRows[] = {
    {"移动", ":/png/move1.png", "", Both},
    {"移动复制", ":/png/movecopy.png", "", Both},
    {"镜像", ":/png/mirror.png", "", Both},
    {"镜像复制", ":/png/mirror1.png", "", Both},
    {"旋转", ":/png/rotate.png", "", Both},
    {"旋转复制", ":/png/rotate1.png", "", Both},
    {"缩放", ":/png/scale.png", "", Both},
    {"缩放复制", ":/png/scale1.png", "", Both},
    separator(Both),
    {"延伸线条", ":/png/meet2line.png", "延伸:先选择对象,右键，再选择延伸线段", Both},
    {"修剪", ":/png/trim.png", "修剪:先选择对象,右键，再选择修剪线段", Both},
    {"断开", ":/png/break.png", "打断线条,必须先选择对象", Both},
    {"插入节点", ":/png/addnode.png", "插入节点,必须先选择对象", Both},
    separator(Both),
    {"格式刷", ":/png/formatBrush.png", "", Both},
    separator(Both),
    {"删除", ":/png/delete.png", "", Both},
};

// Snap settings; tool bar only, every entry checkable.
const Row snapRows[] = {
    {"捕捉节点", ":/png/snap_node.png", "", Both, {}, Checkable},
    {"捕捉边", ":/png/snap_edge.png", "", Both, {}, Checkable},
    {"捕捉交点", ":/png/snap_cross.png", "", Both, {}, Checkable},
    {"捕捉垂足", ":/png/snap_foot.png", "", Both, {}, Checkable},
    {"捕捉中点", ":/png/snap_mid.png", "", Both, {}, Checkable},
    {"捕捉追踪点", ":/png/snap_ref.png", "", Both, {}, Checkable},
};

// Figure export.
const Row wmfRows[] = {
    {"输出全部图形", ":/png/camera_wmf.png", "", Both},
    {"输出选择集中的图形()", ":/png/camera_wmf_selected.png", "仅输出选择集中的图形,必须先选择,后输出", Both},
};

// Model: materials, zones, mesh.
const Row modelRows[] = {
    {"材料表", ":/png/material.png", "", Both},
    separator(Both),
    {"矩形分区", ":/png/rect.png", "", Both},
    {"多段线分区", ":/png/polyline.png", "", Both},
    {"圆分区", ":/png/circle.png", "", Both},
    separator(Both),
    {"用线条围成分区", ":/png/makezone.png", "", Both},
    separator(Both),
    {"绘网格控制线", ":/png/meshline.png", "绘控制线，可以控制单元网格的走向和大小", Both},
    separator(Both),
    {"网格划分", ":/png/meshTri.png", "划分网格", Both},
    separator(Both),
    {"定义接触面", "://png/contact.png", "定义接触面,用于应力变形分析,", Both},
};

// Seepage.
const Row seepRows[] = {
    {"固定水位边界", ":/png/seepH.png", "稳定渗流边界条件", Both},
    {"稳定渗流边界(多工况)", "://png/seepHH.png", "稳定渗流边界条件(多工况),可以一次计算设计水位，校核水位等多种情况", Both},
    separator(Both),
    {"水位随时间变化边界", ":/png/seepHt.png", "水位随时间变化边界条件,用于水位降落期等", Both},
    separator(Menu),
    {"分布水头边界", noIcon, "", Menu},
    separator(Menu),
    {"渗透材料置换", "://png/matshift.png", "材料转换:用于计算断面材料变化引起的渗流场变化;", Both},
    {"渐变区域_模型厚度", noIcon, "", Menu},
    {"渐变区域_渗透系数", noIcon, "", Menu},
    {"渐变区域_渗透系数(KxKy)", noIcon, "", Menu},
    separator(Both),
    {"求解稳定渗流", ":/png/seepSolvStble.png", "", Both},
    {"求解非稳定渗流", ":/png/seepSolvNonstable.png", "", Both},
    separator(Both),
    {"绘浸润线", ":/png/seepline.png", "", Both},
    {"渗流场后处理", ":/png/postwindows1.png", "", Both},
    separator(Both),
    {"渗流计算报告", "://png/postReport.png", "", Both},
};

// Seepage monitoring.
const Row seepSurveyRows[] = {
    {"材料表", ":/png/material.png", "", Both},
    separator(Both),
    {"矩形分区", ":/png/rect.png", "", Both},
    {"多段线分区", ":/png/polyline.png", "", Both},
    {"圆分区", ":/png/circle.png", "", Both},
    separator(Both),
    {"用线条围成分区", ":/png/makezone.png", "", Both},
    separator(Both),
    {"绘网格控制线", ":/png/meshline.png", "绘控制线，可以控制单元网格的走向和大小", Both},
    separator(Both),
    {"网格划分", ":/png/meshTri.png", "划分网格", Both},
    separator(Both),
    {"测压管数据", "://png/seepTubH.png", "", Both},
    separator(Both),
    {"加载测压管水头文件,并求解", ":/png/seepSolvStble.png", "", Both},
};

// Loads.
const Row loadRows[] = {
    {"集中荷载", ":/png/slope_loadF.png", "", Both},
    {"锚杆", ":/png/slope_archor.png", "", Both},
    {"分布荷载", ":/png/slope_loadp.png", "", Both},
    {"竖向分布荷载", ":/png/slope_loady.png", "", Both},
    {"液体压力", ":/png/load_water.png", "", Both},
};

// Slope stability.
const Row slopeRows[] = {
    {"材料表", ":/png/material.png", "", Both},
    separator(Both),
    {"绘制浸润线", "://png/slope_wline_zc1.png", "绘制稳定计算浸润线", Both},
    {"选择线条为浸润线", "://png/slope_wline_zc.png", "", Both},
    separator(Both),
    {"选择降雨浸润线", "://png/rainline.png", "选择线条为降雨浸润线", Both},
    separator(Both),
    {"加筋", "://png/slope_rebar.png", "", Both},
    {"锚杆", "://png/slope_archor.png", "", Both},
    {"抗滑桩", "://png/slope_pole.png", "", Both},
    {"软弱夹层标记", "://png/softLayer.png", "", Both},
    separator(Both),
    {"坝基高程", "://png/slope_footH.png", "坝基高程,用于地震惯性力计算", Both},
    {"地震系数分布图", "://png/aline.png", "地震系数分布图(来自于相关规范或者动力分析计算结果),用于地震惯性力计算,从下往上绘制,最少4个点", Both},
    separator(Both),
    {"搜索范围", ":/png/slope_range.png", "", Both},
    {"不搜索范围", "", "", Both},  // the icon-path form with no path
    separator(Both),
    {"任务列表", "://png/slope_jobs.png", "稳定计算任务列表", Both},
    separator(Both),
    {"指定滑面的安全系数", "://png/slope_Fs.png", "", Both},
    separator(Both),
    {"求解最危险滑面(圆弧)", "://png/slope_minFs_arc.png", "", Both},
    {"求解最危险滑面(抛物线)", "://png/slope_minFs_spline.png", "", Both},
    {"指定滑面的出口推力", "://png/slope_Pout.png", "", Both},
    separator(Both),
    {"稳定计算报告", "://png/postReport.png", "", Both},
};

// Stress and deformation.
const Row stressRows[] = {
    {"绘制梁", "://png/beam.png", "", Both},
    {"线条转换为梁", noIcon, "", Menu},
    separator(Both),
    {"铰连接", "://png/jiao.png", "", Both},
    separator(Both),
    {"位移边界", "://png/bound_fixEdge.png", "", Both},
    {"位移边界(点)", ":/png/bound_fix.png", "", Both},
    separator(Both),
    {"不透水边界(固结计算)", "://png/bound_u.png", "", Both},
    separator(Both),
    {"应力材料置换", "://png/matshift.png", "", Both},
    separator(Both),
    {"求解应力变形", ":/png/seepSolvStble.png", "", Both},
    separator(Both),
    {"应力变形后处理", ":/png/postwindows1.png", "", Both},
};

// Retaining walls.
const Row retWallRows[] = {
    {"挡土墙", noIcon, "", Menu},
    {"一般挡土墙", noIcon, "", Menu},
    {"土层线", noIcon, "", Menu},
    separator(Both),
    {"挡土墙求解", noIcon, "", Menu},
    separator(Both),
    {"计算书", noIcon, "", Menu},
    {"计算书2", noIcon, "", Menu},
};

// Post-processing of seepage results.
const Row postRows[] = {
    {"等值线图", ":/png/contour.png", "", Both},
    {"矢量图", ":/png/arrows.png", "", Both},
    separator(Menu),
    {"选择部分材料(渗流)", "://png/postMatSelect.png", "", Both},
};

// Post-processing of stress and deformation results.
const Row postStressRows[] = {
    {"等值线图", ":/png/contour.png", "", Both},
    {"矢量图", ":/png/arrows.png", "", Both},
    {"变形图", "://png/deform.png", "", Both},
    {"内力图", "://png/mnq.png", "", Both},
    separator(Menu),
    {"时程线", "://png/timeline.png", "", Both},
    separator(Menu),
    {"选择部分材料", "://png/postMatSelect.png", "", Both},
};

// Tools.
const Row toolsRows[] = {
    {"网络设置", noIcon, "", Menu},
    separator(Menu),
    {"程序选项", noIcon, "", Menu},
    separator(Menu),
    {"标注材料名", noIcon, "", Menu},
    separator(Menu),
    {"运行脚本文件", ":/png/script.png", "", Menu},
    separator(Menu),
    {"输出图形坐标", noIcon, "输出图形坐标为文本文件", Menu},
    separator(Menu),
    {"模型检查", noIcon, "检查分区是否有微小裂缝,微小重叠等", Menu},
    separator(Menu),
    {"绘制模型外边界", noIcon, "", Menu},
    separator(Menu),
    {"模型修复", "://png/tools-icon.png", "自动修复分区存在的错误", Menu},
};

// Help.
const Row helpRows[] = {
    {"稳定计算帮助文档", noIcon, "", Menu},
    {"专题资料:防渗墙应力变形分析", noIcon, "", Menu},
    separator(Menu),
    {"关于软件", noIcon, "", Menu},
};

// Structure stability.
const Row stableRows[] = {
    {"绘制底滑面", noIcon, "", Menu},
    separator(Both),
    {"稳定计算", noIcon, "", Menu},
};

// Loads on a hydraulic structure.
const Row stable_loadRows[] = {
    {"自重", ":/png/ww.png", "", Both},
    {"取消自重", noIcon, "", Menu},
    {"AiLine", noIcon, "", Menu},
    separator(Both),
    {"集中荷载", ":/png/slope_loadF.png", "", Both},
    {"分布荷载", ":/png/slope_loadp.png", "", Both},
    {"竖向分布荷载", ":/png/slope_loady.png", "", Both},
    separator(Both),
    {"液体压力", ":/png/load_water.png", "", Both},
    {"动水压力", ":/png/water_ai.png", "", Both},
    {"波浪压力", ":/png/wave.png", "", Both},
    separator(Both),
    {"主动土压力(库伦公式)", ":/png/soil.png", "", Both},
    {"主动土压力(组合法)", noIcon, "", Menu},
    {"主动土压力(朗肯公式)", noIcon, "", Menu},
    {"被动土压力", noIcon, "", Menu},
    separator(Both),
    {"抗滑桩", "://png/slope_pole.png", "", Both},
    separator(Both),
    {"渗透压力", ":/png/seep_load.png", "", Both},
};

// Seepage of the structure program.
const Row stable_seepRows[] = {
    {"固定水位边界", ":/png/seepH.png", "稳定渗流边界条件", Both},
    separator(Both),
    {"求解稳定渗流", ":/png/seepSolvStble.png", "", Both},
    separator(Both),
    {"绘浸润线", ":/png/seepline.png", "", Both},
    {"渗流场后处理", ":/png/postwindows1.png", "", Both},
    separator(Both),
    {"渗流计算报告", "://png/postReport.png", "", Both},
};

// Foundation stress and deep sliding.
const Row stable_stress_slopeRows[] = {
    {"边界约束", "://png/bound_fixEdge.png", "", Both},
    {"求解应力变形", ":/png/seepSolvStble.png", "", Both},
    separator(Both),
    {"应力变形后处理", ":/png/postwindows1.png", "", Both},
};

// Water-network model.
const Row waterNet_modelRows[] = {
    {"创建断面", noIcon, "", Menu},
    {"断面列表", noIcon, "", Menu},
    separator(Both),
    {"创建过流建筑物", noIcon, "", Menu},
    separator(Both),
    {"创建边界条件曲线", noIcon, "", Menu},
    separator(Both),
    {"线条定义为河道", noIcon, "", Menu},
    separator(Both),
    {"设置河道断面", noIcon, "", Menu},
    {"设置过流建筑物", noIcon, "", Menu},
    separator(Both),
    {"固定水位点", noIcon, "", Menu},
    {"固定流量点", noIcon, "", Menu},
    separator(Both),
    {"通用边界条件", noIcon, "", Menu},
};

// Water-network solution.
const Row waterNet_solvRows[] = {
    {"标注测点", noIcon, "", Menu},
    separator(Both),
    {"求解", "://png/seepSolvStble.png", "进入求解界面", Menu},
    separator(Both),
    {"结果:沿程水流(时段)", noIcon, "", Menu},
    {"结果:沿程水流(时刻)", noIcon, "", Menu},
    {"结果:时程线", noIcon, "", Menu},
    {"结果:表格", noIcon, "", Menu},
};

// Cross-section definition.
const Row waterNet_sectionRows[] = {
    {"设置糙率", noIcon, "", Menu},
    separator(Both),
    {"取消糙率", noIcon, "", Menu},
    separator(Both),
    {"自动标注", noIcon, "", Menu},
    separator(Both),
    {"绘制水力参数曲线", noIcon, "", Menu},
};

// Boundary curves.
const Row waterNet_CurvesRows[] = {
    {"边界条件:水位(时间)", noIcon, "", Menu},
    {"边界条件:流量(时间)", noIcon, "", Menu},
    {"边界条件:水位(流量)", noIcon, "", Menu},
    separator(Both),
    {"旁侧流量(时间)", noIcon, "", Menu},
    separator(Both),
    {"自动排列", noIcon, "", Menu},
};

// Settlement.
const Row settlementRows[] = {
    {"e-p曲线", noIcon, "", Menu},
};

// Sensor data.
const Row pintewickRows[] = {
    {"打开pintewick数据文件", noIcon, "", Menu},
    {"e-p曲线", noIcon, "", Menu},
};

} // namespace

// The ampersand marks F as the menu's mnemonic but stays part of the group's name: the groupName
// property is "文件(&F)" and the menu's object name "文件(&F)_menu". Copy, paste, undo and redo are on
// the tool bar only, so the menu receives three separators in a row there, which QMenu shows as
// one by default.
const GroupDef fileGroup{"文件(&F)", true, fileRows};
// Has the same name as fileGroup, so groupName cannot tell the two apart and the id must. Its
// CTRL+SHIFT+X runs 放弃, where fileGroup's runs 退出; with both groups active in one window Qt would
// treat the shortcut as ambiguous.
const GroupDef file_wnGroup{"文件(&F)", true, file_wnRows};
// The rows say Both, yet false keeps build() from calling makeMenu(): getCountOfMenuAction()
// returns 3 while getMenu() returns null.
const GroupDef textHeightGroup{"文字控制", false, textHeightRows};
// True has no effect while every row is ToolBar: makeMenu() counts no menu commands and returns,
// so getMenu() is null. Changing one row to Both would create the menu.
const GroupDef cadViewGroup{"视图(&V)", true, cadViewRows};
// The 16 commands and two adjacent separators make 18 entries, so a check-state array for this
// group needs 18 elements. 导入Autocad活动文档 is at index 17.
const GroupDef cadDrawGroup{"绘图(&D)", true, cadDrawRows};
const GroupDef cadModifyGroup{"图形修改(&E)", true, cadModifyRows};
// With no separators, state indexes equal row positions: 0 is 捕捉节点 and 5 is 捕捉追踪点. A row inserted
// at the front would shift each stored state by one.
const GroupDef snapGroup{"捕捉设置", false, snapRows};
// 输出选择集中的图形() and fileGroup's 输出图形(选择集) share an icon but not a text, so code comparing texts must
// handle both; the empty parentheses belong to the text.
const GroupDef wmfGroup{"图形输出", true, wmfRows};
// Every row is Both and has an icon or is a separator, so menu and tool bar show the same 8
// commands and 5 separators. 材料表 also occurs in seepSurveyGroup and slopeGroup, where a text
// comparison takes it for the same command.
const GroupDef modelGroup{"计算模型(&M)", true, modelRows};
// The separators around 分布水头边界 are Menu like the command itself, so the tool bar runs straight
// from 水位随时间变化边界 to 渗透材料置换. The three 渐变区域 commands are likewise left out there.
const GroupDef seepGroup{"渗流计算(&S)", true, seepRows};
// The first 12 rows repeat those of modelRows, separators included, and have to be changed in both
// places to stay alike.
const GroupDef seepSurveyGroup{"渗流监测", true, seepSurveyRows};
const GroupDef loadGroup{"荷载(&L)", true, loadRows};
// 不搜索范围 has an empty path rather than noIcon, so AddAction clears its tool-bar flag and it ends up
// only in the menu although its row says Both.
const GroupDef slopeGroup{"稳定计算(B)", true, slopeRows};
const GroupDef stressGroup{"应力变形(&R)", true, stressRows};
// The separators are Both but the commands all Menu. getCountOfTbAction() skips separators and
// returns 0, so no tool bar with two bare lines is made.
const GroupDef retWallGroup{"挡土墙", true, retWallRows};
// The name, 等值线图 and 矢量图 are the same as in postStressGroup, so a handler that must treat the two
// results differently needs more than these, such as the group's id.
const GroupDef postGroup{"后处理(&P)", true, postRows};
const GroupDef postStressGroup{"后处理(&P)", true, postStressRows};
// 运行脚本文件 and 模型修复 have icons but the place Menu, so the icons go to the menu entries and the
// tool-bar count stays 0.
const GroupDef toolsGroup{"工具(&T)", true, toolsRows};
const GroupDef helpGroup{"帮助(&H)", true, helpRows};
const GroupDef stableGroup{"稳定计算(&B)", true, stableRows};
// The menu gets 15 commands, the tool bar 10: 取消自重, AiLine and three of the earth-pressure entries
// have no icon and are Menu.
const GroupDef stable_loadGroup{"荷载(&L)", true, stable_loadRows};
// The five commands are a subset of seepGroup's with the same texts, and the group name is the
// same too, so a handler comparing those texts matches both groups.
const GroupDef stable_seepGroup{"渗流计算(&S)", true, stable_seepRows};
// 求解应力变形 and 应力变形后处理 have the same texts as in stressGroup, while 边界约束 has a text of its own
// although its icon is that of 位移边界.
const GroupDef stable_stress_slopeGroup{"地基应力和深层滑动(&D)", true, stable_stress_slopeRows};
// The name differs from modelGroup's only in the mnemonic letter, B instead of M, so names must be
// compared with the ampersand part included.
const GroupDef waterNet_modelGroup{"计算模型(&B)", true, waterNet_modelRows};
// 求解 has an icon and goes through the icon-path form, but its place Menu keeps it off the tool
// bar. 结果:时程线 does not match postStressGroup's 时程线, since lookups compare whole texts.
const GroupDef waterNet_solvGroup{"求解(&B)", true, waterNet_solvRows};
const GroupDef waterNet_sectionGroup{"断面定义(&B)", true, waterNet_sectionRows};
const GroupDef waterNet_CurvesGroup{"曲线绘制(&B)", true, waterNet_CurvesRows};
// e-p曲线 also appears in pintewickGroup, so its text alone does not say which group was used; the
// groupName property does.
const GroupDef settlementGroup{"沉降计算(&B)", true, settlementRows};
const GroupDef pintewickGroup{"传感器(&S)", true, pintewickRows};

} // namespace gvactions
