/*
 * Builds the editor window's filter row, tree, left dock and menus in one call and leaves pointers
 * to them in the form's public fields. Each object stored there also gets an object name, because
 * the last step connects the window's slots by matching those names, so it has to run after the
 * children exist. The combo box and the tree are created empty here; their contents must come from
 * the caller.
 */
#include "gvmatmodelmainwindowform.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Captions are looked up under this fixed context and come back unchanged when no translation is
// installed. A different context string would lose existing translations.
QString tr_(const char* text)
{
    return QCoreApplication::translate("MainWindowMatModel", text);
}

// Returns the pointer it was given with its own type, so that creating, naming and storing an
// object fit in one expression. Names must stay within Latin-1.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

void GvMatModelMainWindowForm::setupUi(QMainWindow* window)
{
    window->setObjectName(QStringLiteral("MainWindowMatModel"));
    window->resize(952, 576);
    window->setWindowTitle(tr_("材料表"));

    // Central area: the filter row above the tree.
    centralwidget = named(new QWidget(window), "centralwidget");
    auto* grid = named(new QGridLayout(centralwidget), "gridLayout");
    grid->addWidget(named(new QLabel(tr_("分类显示"), centralwidget), "label"), 0, 0);
    comboBox = named(new QComboBox(centralwidget), "comboBox");
    comboBox->setMinimumWidth(180);
    grid->addWidget(comboBox, 0, 1);
    pushButtonExpan = named(new QPushButton(tr_("展开"), centralwidget), "pushButtonExpan");
    grid->addWidget(pushButtonExpan, 0, 2);
    pushButtonCollaps = named(new QPushButton(tr_("收起"), centralwidget), "pushButtonCollaps");
    grid->addWidget(pushButtonCollaps, 0, 3);
    pushButton_expandAll = named(new QPushButton(tr_("全部展开"), centralwidget), "pushButton_expandAll");
    grid->addWidget(pushButton_expandAll, 0, 4);
    pushButtonCollapseAll = named(new QPushButton(tr_("全部收起"), centralwidget), "pushButtonCollapseAll");
    grid->addWidget(pushButtonCollapseAll, 0, 5);
    // The expanding spacer in column 6 takes the spare width, which keeps the controls in columns
    // 0 to 5 packed to the left.
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 6);
    treeView = named(new QTreeView(centralwidget), "treeView");
    // The tree spans seven columns: the label, the combo box, four buttons and the spacer. A
    // further control in row 0 needs a wider span.
    grid->addWidget(treeView, 1, 0, 1, 7);
    window->setCentralWidget(centralwidget);

    // Left dock: add and delete.
    dockWidget = named(new QDockWidget(window), "dockWidget");
    dockWidget->setMinimumSize(190, 222);
    auto* contents = named(new QWidget(dockWidget), "dockWidgetContents");
    auto* column = named(new QVBoxLayout(contents), "verticalLayout");
    // Buttons stack from top to bottom in the order of the calls below.
    auto button = [&](const char* name, const char* text) {
        auto* b = named(new QPushButton(tr_(text), contents), name);
        column->addWidget(b);
        return b;
    };
    pushButton_elas = button("pushButton_elas", "弹性材料");
    pushButtonEb = button("pushButtonEb", "邓肯-张(Eb)");
    pushButtonEv = button("pushButtonEv", "邓肯-张(Eu)");
    pushButtonBeam = button("pushButtonBeam", "梁");
    pushButtonDelete = button("pushButtonDelete", "删除");
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    dockWidget->setWidget(contents);
    window->addDockWidget(Qt::LeftDockWidgetArea, dockWidget);

    // Menus.
    auto action = [&](const char* name, const char* text) { return named(new QAction(tr_(text), window), name); };
    // The actions are children of the window, so connecting by name finds them and they are
    // deleted with it.
    actionOpen = action("actionOpen", "打开材料文件");
    action_save = action("action_save", "保存");
    actionSaveAs = action("actionSaveAs", "另存为文件");
    action_saveExit = action("action_saveExit", "保存后退出");
    action_exit = action("action_exit", "退出");
    actionEditSeep = action("actionEditSeep", "渗流参数表");
    actionEditSlope = action("actionEditSlope", "稳定计算参数表");
    actionEditStressElas = action("actionEditStressElas", "弹性材料");
    actionEditStressEb = action("actionEditStressEb", "Eb");
    actionEditStressEu = action("actionEditStressEu", "Eu");
    actionEditStressBeam = action("actionEditStressBeam", "梁");
    actionTailDam = action("actionTailDam", "尾矿坝参考数据");
    actionFromInternet = action("actionFromInternet", "来自云端的材料表");

    menubar = named(new QMenuBar(window), "menubar");
    menu_file = named(new QMenu(tr_("文件(&F)"), menubar), "menu_file");
    menu_view = named(new QMenu(tr_("分类视图(&M)"), menubar), "menu_view");
    // A child of the view menu, not of the menu bar; it shows up as a submenu once its menu action
    // is added below.
    menu_stress = named(new QMenu(tr_("应力变形参数表"), menu_view), "menu_stress");
    menu_tools = named(new QMenu(tr_("工具(&T)"), menubar), "menu_tools");
    window->setMenuBar(menubar);
    window->setStatusBar(named(new QStatusBar(window), "statusbar"));
    menubar->addAction(menu_file->menuAction());
    menubar->addAction(menu_view->menuAction());
    menubar->addAction(menu_tools->menuAction());

    const QList<QAction*> file{actionOpen, action_save, actionSaveAs, action_saveExit, action_exit};
    // A separator goes before every action but the first, so five actions get four separators.
    for (QAction* a : file) {
        if (a != file.first())
            menu_file->addSeparator();
        menu_file->addAction(a);
    }
    menu_view->addAction(actionEditSeep);
    menu_view->addAction(actionEditSlope);
    menu_view->addAction(menu_stress->menuAction());
    for (QAction* a : {actionEditStressElas, actionEditStressEb, actionEditStressEu, actionEditStressBeam})
        menu_stress->addAction(a);
    menu_tools->addAction(actionTailDam);
    menu_tools->addAction(actionFromInternet);

    // Matches slots named on_<object name>_<signal> against the window's children: a click on
    // pushButton_elas reaches on_pushButton_elas_clicked(). Renaming an object without its slot
    // still compiles but drops the connection.
    QMetaObject::connectSlotsByName(window);
}
