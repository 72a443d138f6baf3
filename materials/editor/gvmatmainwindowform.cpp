#include "gvmatmainwindowform.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QString tr_(const char* text)
{
    return QCoreApplication::translate("MainWindowMatModel", text);
}

template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QAction* action(QMainWindow* window, const char* name, const char* text, const char* tip = nullptr,
                const char* icon = nullptr)
{
    auto* a = named(new QAction(tr_(text), window), name);
    if (tip)
        a->setToolTip(tr_(tip));
    if (icon)
        a->setIcon(QIcon(QString::fromLatin1(icon)));
    return a;
}

QPushButton* iconButton(QWidget* parent, const char* name, const char* tip, const char* icon)
{
    auto* b = named(new QPushButton(parent), name);
    b->setToolTip(tr_(tip));
    b->setIcon(QIcon(QString::fromLatin1(icon)));
    return b;
}

} // namespace

void GvMatMainWindowForm::setupUi(QMainWindow* window)
{
    window->setObjectName(QStringLiteral("MainWindowMatModel"));
    window->resize(1031, 650);
    window->setWindowTitle(tr_("材料表"));
    buildCentral(window);
    buildAddDock(window);
    buildServerDock(window);
    buildMenus(window);
    QMetaObject::connectSlotsByName(window);
}

void GvMatMainWindowForm::buildCentral(QMainWindow* window)
{
    centralwidget = named(new QWidget(window), "centralwidget");
    auto* grid = named(new QGridLayout(centralwidget), "gridLayout");

    QFont bold(QStringLiteral("AcadEref"));
    bold.setBold(true);
    label = named(new QLabel(tr_("分类显示"), centralwidget), "label");
    label->setFont(bold);
    grid->addWidget(label, 0, 0);
    comboBox = named(new QComboBox(centralwidget), "comboBox");
    comboBox->setMinimumWidth(180);
    comboBox->setFont(bold);
    grid->addWidget(comboBox, 0, 1);
    pushButton_expandAll = iconButton(centralwidget, "pushButton_expandAll", "全部展开", ":/images/matexpandall.png");
    grid->addWidget(pushButton_expandAll, 0, 2);
    pushButtonExpan = iconButton(centralwidget, "pushButtonExpan", "展开当前1项材料", ":/images/matexpandone.png");
    pushButtonExpan->setIconSize(QSize(28, 28));
    grid->addWidget(pushButtonExpan, 0, 3);
    pushButtonCollapseAll = iconButton(centralwidget, "pushButtonCollapseAll", "全部收起", ":/images/matcollapseall.png");
    grid->addWidget(pushButtonCollapseAll, 0, 4);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 5);
    treeView = named(new QTreeView(centralwidget), "treeView");
    grid->addWidget(treeView, 1, 0, 1, 6);
    window->setCentralWidget(centralwidget);
}

void GvMatMainWindowForm::buildAddDock(QMainWindow* window)
{
    dockWidget = named(new QDockWidget(window), "dockWidget");
    dockWidget->setMinimumSize(190, 391);
    dockWidget->setFeatures(QDockWidget::DockWidgetMovable);
    dockWidget->setAllowedAreas(Qt::LeftDockWidgetArea);
    auto* contents = named(new QWidget(dockWidget), "dockWidgetContents");
    auto* column = named(new QVBoxLayout(contents), "verticalLayout");

    auto button = [&](const char* name, const char* text) {
        auto* b = named(new QPushButton(tr_(text), contents), name);
        column->addWidget(b);
        return b;
    };
    pushButton_elas = button("pushButton_elas", "弹性材料");
    pushButtonEb = button("pushButtonEb", "邓肯-张(Eb)");
    pushButtonEv = button("pushButtonEv", "邓肯-张(Eu)");
    pushButtonBeam = button("pushButtonBeam", "梁截面");
    pushButtonContact = button("pushButtonContact", "接触面参数");
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    pushButtonDelete = button("pushButtonDelete", "删除");
    pushButtonDelete->setIcon(QIcon(QStringLiteral(":/cad/icon/x.png")));
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    pushButtonSaveAndClose = button("pushButtonSaveAndClose", "保存并关闭");
    pushButtonSaveAndClose->setIcon(QIcon(QStringLiteral(":/images/win/filesave.png")));

    dockWidget->setWidget(contents);
    window->addDockWidget(Qt::LeftDockWidgetArea, dockWidget);
}

void GvMatMainWindowForm::buildServerDock(QMainWindow* window)
{
    dockWidget_2 = named(new QDockWidget(window), "dockWidget_2");
    dockWidget_2->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                              | QDockWidget::DockWidgetFloatable);
    dockWidget_2->setAllowedAreas(Qt::AllDockWidgetAreas);
    auto* contents = named(new QWidget(dockWidget_2), "dockWidgetContents_2");
    auto* grid = named(new QGridLayout(contents), "gridLayout_2");

    treeView_2 = named(new QTreeView(contents), "treeView_2");
    grid->addWidget(treeView_2, 0, 0, 6, 1);
    label_2 = named(new QLabel(tr_("关键字："), contents), "label_2");
    grid->addWidget(label_2, 0, 1);
    lineEditKeyWord = named(new QLineEdit(tr_("土石坝"), contents), "lineEditKeyWord");
    lineEditKeyWord->setMaximumWidth(200);
    grid->addWidget(lineEditKeyWord, 1, 1);
    pushButtonListServerMat = named(new QPushButton(tr_("搜索材料"), contents), "pushButtonListServerMat");
    grid->addWidget(pushButtonListServerMat, 2, 1);
    pushButtonDownloadMat = named(new QPushButton(tr_("添加到材料表"), contents), "pushButtonDownloadMat");
    pushButtonDownloadMat->setMinimumWidth(122);
    grid->addWidget(pushButtonDownloadMat, 3, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 1);
    PushButtonServerMatOff = named(new QPushButton(QStringLiteral("Close"), contents), "PushButtonServerMatOff");
    grid->addWidget(PushButtonServerMatOff, 5, 1);

    dockWidget_2->setWidget(contents);
    window->addDockWidget(Qt::BottomDockWidgetArea, dockWidget_2);
}

void GvMatMainWindowForm::buildMenus(QMainWindow* window)
{
    actionOpen = action(window, "actionOpen", "打开材料文件");
    action_save = action(window, "action_save", "保存", nullptr, ":/images/win/exportpdf.png");
    actionSaveAs = action(window, "actionSaveAs", "另存为文件");
    action_saveExit = action(window, "action_saveExit", "保存并关闭", nullptr, ":/images/win/filesave.png");
    action_Terravex7_0 = action(window, "action_Terravex7_0", "读入Terravex7.0材料(文本文件）");
    actionClear = action(window, "actionClear", "清空材料表", "清空材料表，注意:不可恢复");
    action_exit = action(window, "action_exit", "放弃修改并退出(&X)", "放弃修改并退出");
    action_mu = action(window, "action_mu", "经验公式计算给水度",
                       "根据渗透系数和孔隙率用经验公式计算各个材料的给水度", ":/images/mu.png");
    action_muTable = action(window, "action_muTable", "经验表格计算给水度(98堤防工程规范E61)",
                            "根据渗透系数和孔隙率用经验表格(堤防规范E61)计算各个材料的给水度");
    actionCopyDry2Wet = action(window, "actionCopyDry2Wet", "稳定计算:水下指标=水上指标");
    actionTailDam = action(window, "actionTailDam", "尾矿坝参考数据", "来自《尾矿坝安全技术规程》");
    actionC25 = action(window, "actionC25", "C25");
    actionC30 = action(window, "actionC30", "C30");
    action_lib_baihetan = action(window, "action_lib_baihetan", "白鹤滩粘土心墙堆石坝E-u(278m)");
    action_lib_gsjiang = action(window, "action_lib_gsjiang", "戛洒江面板堆石坝E-b(167m)");
    action_lib_liyuan = action(window, "action_lib_liyuan", "梨园面板坝E-b(155m)");
    action_lib_longma = action(window, "action_lib_longma", "龙马面板坝E-b(135m)");
    action_lib_gangguo = action(window, "action_lib_gangguo", "刚果英布鲁粘土心墙坝E-b(30m)");
    action_lib_liqingHNT = action(window, "action_lib_liqingHNT", "沥青混凝土心墙坝");
    action_matToServer = action(window, "action_matToServer", "和其他人分享", "上传到服务器和其他人分享",
                                ":/images/heart.png");
    actionDownloadmat = action(window, "actionDownloadmat", "到服务器下载分享");

    menubar = named(new QMenuBar(window), "menubar");
    menu_file = named(new QMenu(tr_("文件(&F)"), menubar), "menu_file");
    menu_MatLib = named(new QMenu(tr_("材料库(&M)"), menubar), "menu_MatLib");
    menu_Tools = named(new QMenu(tr_("工具(&T)"), menubar), "menu_Tools");
    menu_concrete = named(new QMenu(tr_("混凝土"), menu_MatLib), "menu_concrete");
    menu_duncan = named(new QMenu(tr_("邓肯张模型参数"), menu_MatLib), "menu_duncan");
    window->setMenuBar(menubar);
    statusbar = named(new QStatusBar(window), "statusbar");
    window->setStatusBar(statusbar);

    menubar->addAction(menu_file->menuAction());
    menubar->addAction(menu_MatLib->menuAction());
    menubar->addAction(menu_Tools->menuAction());

    for (QAction* a : {actionOpen, action_save, actionSaveAs, action_saveExit, action_Terravex7_0, actionClear,
                       action_exit}) {
        menu_file->addAction(a);
        menu_file->addSeparator();
    }

    menu_Tools->addAction(action_mu);
    menu_Tools->addAction(action_muTable);
    menu_Tools->addSeparator();
    menu_Tools->addAction(actionCopyDry2Wet);
    menu_Tools->addSeparator();

    menu_concrete->addAction(actionC25);
    menu_concrete->addAction(actionC30);
    for (QAction* a : {action_lib_baihetan, action_lib_gsjiang, action_lib_liyuan, action_lib_longma,
                       action_lib_gangguo, action_lib_liqingHNT})
        menu_duncan->addAction(a);
    menu_MatLib->addAction(actionTailDam);
    menu_MatLib->addSeparator();
    menu_MatLib->addAction(menu_concrete->menuAction());
    menu_MatLib->addSeparator();
    menu_MatLib->addAction(menu_duncan->menuAction());
    menu_MatLib->addSeparator();
    menu_MatLib->addAction(action_matToServer);
    menu_MatLib->addSeparator();
    menu_MatLib->addAction(actionDownloadmat);
}
