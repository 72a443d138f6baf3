/*
 * Holds plain pointers to the window's widgets, menus and actions, null until setupUi() has run.
 * Qt's parent chain under the window owns the objects, so this class deletes nothing and its
 * pointers must not be used once the window is gone.
 */
#pragma once
// The widgets of the earlier material editor window.
class QAction;
class QComboBox;
class QDockWidget;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QTreeView;
class QWidget;

class GvMatModelMainWindowForm
{
public:
    // Builds the widgets on `window` and connects its slots by object name.
    void setupUi(QMainWindow* window);

    // Central area: the filter row and the tree below it.
    QWidget* centralwidget = nullptr;
    QComboBox* comboBox = nullptr;
    QPushButton* pushButtonExpan = nullptr;
    QPushButton* pushButtonCollaps = nullptr;
    QPushButton* pushButton_expandAll = nullptr;
    QPushButton* pushButtonCollapseAll = nullptr;
    QTreeView* treeView = nullptr;

    // Left dock: four buttons that add a material and one that deletes.
    QDockWidget* dockWidget = nullptr;
    QPushButton* pushButton_elas = nullptr;
    QPushButton* pushButtonEb = nullptr;
    QPushButton* pushButtonEv = nullptr;
    QPushButton* pushButtonBeam = nullptr;
    QPushButton* pushButtonDelete = nullptr;

    // menu_stress is nested in menu_view; the other three menus sit on the bar.
    QMenuBar* menubar = nullptr;
    QMenu* menu_file = nullptr;
    QMenu* menu_view = nullptr;
    QMenu* menu_stress = nullptr;
    QMenu* menu_tools = nullptr;
    QAction* actionOpen = nullptr;
    QAction* action_save = nullptr;
    QAction* actionSaveAs = nullptr;
    QAction* action_saveExit = nullptr;
    QAction* action_exit = nullptr;
    QAction* actionEditSeep = nullptr;
    QAction* actionEditSlope = nullptr;
    QAction* actionEditStressElas = nullptr;
    QAction* actionEditStressEb = nullptr;
    QAction* actionEditStressEu = nullptr;
    QAction* actionEditStressBeam = nullptr;
    QAction* actionTailDam = nullptr;
    QAction* actionFromInternet = nullptr;
};
