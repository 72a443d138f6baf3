#pragma once
// The widgets of every program window's frame; subclasses use the fields
// directly through GvMainwindow::ui.
#include "gvmainwindow_export.h"

class CommandDockWidget;
class PropertyView;
class QGridLayout;
class QLabel;
class QMainWindow;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QWidget;

struct GVMAINWINDOW_EXPORT Ui_GvMainwindow {
    QWidget* centralWidget = nullptr;
    QGridLayout* centralLayout = nullptr;
    QTabWidget* tabWidget = nullptr;          // one tab per document
    QStatusBar* statusBar = nullptr;
    QMenuBar* menuBar = nullptr;
    QLabel* statusLabel1 = nullptr;           // the GvMsg label; connection state
    QLabel* statusLabel2 = nullptr;
    QLabel* statusLabel3 = nullptr;
    QProgressBar* progressBar = nullptr;
    PropertyView* propertyView = nullptr;     // left dock area
    CommandDockWidget* commandDockWidget = nullptr;  // bottom, fixed
    QPushButton* meshButton = nullptr;        // "网格", checkable

    void setupUi(QMainWindow* window);
};
