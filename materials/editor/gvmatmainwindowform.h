#pragma once
// The widgets of the material editor window: central filter row and
// material tree, the left dock of add buttons, the bottom dock of the
// server list, and the three menus with their actions.
class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTreeView;
class QWidget;

class GvMatMainWindowForm
{
public:
    // Builds the widgets on `window` and connects its on_<object>_<signal>
    // slots by object name.
    void setupUi(QMainWindow* window);

    // Central area.
    QWidget* centralwidget = nullptr;
    QLabel* label = nullptr;
    QComboBox* comboBox = nullptr;
    QPushButton* pushButton_expandAll = nullptr;
    QPushButton* pushButtonExpan = nullptr;
    QPushButton* pushButtonCollapseAll = nullptr;
    QTreeView* treeView = nullptr;

    // Left dock.
    QDockWidget* dockWidget = nullptr;
    QPushButton* pushButton_elas = nullptr;
    QPushButton* pushButtonEb = nullptr;
    QPushButton* pushButtonEv = nullptr;
    QPushButton* pushButtonBeam = nullptr;
    QPushButton* pushButtonContact = nullptr;
    QPushButton* pushButtonDelete = nullptr;
    QPushButton* pushButtonSaveAndClose = nullptr;

    // Bottom dock: the server list.
    QDockWidget* dockWidget_2 = nullptr;
    QTreeView* treeView_2 = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* lineEditKeyWord = nullptr;
    QPushButton* pushButtonListServerMat = nullptr;
    QPushButton* pushButtonDownloadMat = nullptr;
    QPushButton* PushButtonServerMatOff = nullptr;

    // Menus.
    QMenuBar* menubar = nullptr;
    QMenu* menu_file = nullptr;
    QMenu* menu_MatLib = nullptr;
    QMenu* menu_Tools = nullptr;
    QMenu* menu_concrete = nullptr;
    QMenu* menu_duncan = nullptr;
    QStatusBar* statusbar = nullptr;

    QAction* actionOpen = nullptr;
    QAction* action_save = nullptr;
    QAction* actionSaveAs = nullptr;
    QAction* action_saveExit = nullptr;
    QAction* action_Terravex7_0 = nullptr;
    QAction* actionClear = nullptr;
    QAction* action_exit = nullptr;
    QAction* action_mu = nullptr;
    QAction* action_muTable = nullptr;
    QAction* actionCopyDry2Wet = nullptr;
    QAction* actionTailDam = nullptr;
    QAction* actionC25 = nullptr;
    QAction* actionC30 = nullptr;
    QAction* action_lib_baihetan = nullptr;
    QAction* action_lib_gsjiang = nullptr;
    QAction* action_lib_liyuan = nullptr;
    QAction* action_lib_longma = nullptr;
    QAction* action_lib_gangguo = nullptr;
    QAction* action_lib_liqingHNT = nullptr;
    QAction* action_matToServer = nullptr;
    QAction* actionDownloadmat = nullptr;

private:
    void buildCentral(QMainWindow* window);
    void buildAddDock(QMainWindow* window);
    void buildServerDock(QMainWindow* window);
    void buildMenus(QMainWindow* window);
};
