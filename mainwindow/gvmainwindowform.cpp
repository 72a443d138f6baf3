/*
 * Builds the frame's widgets and places them in the main window: tabs in the centre, then the
 * status bar, the menu bar and two docks. Each widget is created with a Qt parent, which deletes
 * it, so the struct holds plain pointers. They are null until setupUi has run, so it must come
 * before any use of the fields.
 */
#include "gvmainwindowform.h"

#include "commanddockwidget.h"
#include "propertyview.h"

#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace {
// Copies the widget's current font and changes only the size, so family and weight stay as they
// are.
QFont pointSize(const QWidget* w, int size)
{
    QFont font = w->font();
    font.setPointSize(size);
    return font;
}
} // namespace

void Ui_GvMainwindow::setupUi(QMainWindow* window)
{
    window->resize(1024, 600);

    centralWidget = new QWidget(window);
    centralLayout = new QGridLayout(centralWidget);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    tabWidget = new QTabWidget(centralWidget);
    tabWidget->setTabsClosable(true);
    tabWidget->setFont(pointSize(tabWidget, 10));
    centralLayout->addWidget(tabWidget, 0, 0);
    window->setCentralWidget(centralWidget);

    statusBar = new QStatusBar(window);
    statusBar->setObjectName("statusBar");
    statusBar->setFont(pointSize(statusBar, 9));
    window->setStatusBar(statusBar);

    menuBar = new QMenuBar(window);
    menuBar->setObjectName("menuBar");
    menuBar->setFont(pointSize(menuBar, 10));
    window->setMenuBar(menuBar);

    statusLabel1 = new QLabel(statusBar);
    statusLabel1->setMinimumSize(320, 20);
    statusLabel2 = new QLabel(statusBar);
    statusLabel2->setMinimumSize(220, 20);
    statusLabel3 = new QLabel(statusBar);
    statusLabel3->setMinimumSize(350, 20);

    progressBar = new QProgressBar(statusBar);
    progressBar->setMaximumWidth(120);
    progressBar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    progressBar->setValue(20);

    meshButton = new QPushButton(QStringLiteral("网格"), statusBar);
    meshButton->setCheckable(true);
    meshButton->setMinimumWidth(40);
    meshButton->setMaximumWidth(40);

    // The order of these calls is the order from left to right; with stretch 0 none of them claims
    // spare width.
    statusBar->addWidget(statusLabel1, 0);
    statusBar->addWidget(statusLabel2, 0);
    statusBar->addWidget(meshButton, 0);
    statusBar->addWidget(statusLabel3, 0);
    statusBar->addWidget(progressBar, 0);

    propertyView = new PropertyView(QStringLiteral("属性"), window);
    propertyView->setObjectName("PropertyView");
    window->addDockWidget(Qt::LeftDockWidgetArea, propertyView);

    commandDockWidget = new CommandDockWidget(window);
    commandDockWidget->setObjectName("commandDockWidget");
    commandDockWidget->resize(120, 120);
    // Without features the user cannot close, move or float this dock. The empty widget set next
    // takes the place of its title bar.
    commandDockWidget->setFeatures(QDockWidget::NoDockWidgetFeatures);
    commandDockWidget->setTitleBarWidget(new QWidget(commandDockWidget));
    window->addDockWidget(Qt::BottomDockWidgetArea, commandDockWidget);
}
