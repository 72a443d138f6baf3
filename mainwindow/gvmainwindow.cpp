/*
 * Runs the window frame as a relay between its widgets, its dock pages and whoever connects to it.
 * User actions in the command window, tabs and status bar leave as signals or virtual calls; the
 * pages' pick requests go out, and the answers return to them. The windows share one message sink,
 * GvMsg, and a global list lets it pass back when its holder is destroyed. The form must be set up
 * first, since the connections and the sink use its widgets. Settings are written on close and
 * read on show.
 */
#include "gvmainwindow.h"

#include "commanddockwidget.h"
#include "gvdockwidget.h"
#include "gvmsg.h"
#include "gvsetting.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace {

const QString settingsGroup = QStringLiteral("MainWindowGeometry");

// Windows in the order they took the message sink. The newest holds it;
// when it goes, the sink returns to the newest window still alive.
Q_GLOBAL_STATIC(QList<QPointer<GvMainwindow>>, sinkWindows)

} // namespace

GvMainwindow::GvMainwindow(int type) : QMainWindow(nullptr), ui(new Ui_GvMainwindow), type(type)
{
    // 1-2. Form.
    ui->setupUi(this);

    // 3. The command window's and the tabs' signals become the window's.
    connect(ui->commandDockWidget, &CommandDockWidget::commandSent, this,
            &GvMainwindow::sig_commandlineEnter);
    connect(ui->commandDockWidget, &CommandDockWidget::sig_commandlinekeyPress, this,
            &GvMainwindow::sig_commandlinekeyPress);
    connect(ui->tabWidget, &QTabWidget::tabCloseRequested, this,
            &GvMainwindow::sig_tabCloseRequested);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &GvMainwindow::sig_currentChanged);

    // 4. Status-bar buttons.
    statusButtons << ui->meshButton;
    // Only buttons in the list at this moment are wired; one that a subclass appends later needs
    // its own connection.
    for (QPushButton* button : std::as_const(statusButtons))
        connect(button, &QPushButton::clicked, this, &GvMainwindow::slot_statusButtonClicked);

    // 5. Minimum widths of the first two status fields.
    ui->statusLabel1->setMinimumWidth(320);
    ui->statusLabel2->setMinimumWidth(220);

    // 6. Every GvMsg output goes to this window's log from now on.
    sinkWindows->append(this);
    GvMsg::set(ui->commandDockWidget->messageLog(), ui->statusLabel1);
}

GvMainwindow::~GvMainwindow()
{
    // The tabs go after this part of the window: they must not call it.
    QObject::disconnect(ui->tabWidget, nullptr, this, nullptr);
    // The list is a global static: for a window destroyed during program exit it may already be
    // gone and must not be touched.
    if (!sinkWindows.isDestroyed()) {
        QList<QPointer<GvMainwindow>>& windows = *sinkWindows;
        // Entries of windows already destroyed go too, so last() below is a live window. With A, B
        // and C opened in that order, closing C gives the sink to B; closing A first leaves it
        // with C.
        windows.removeIf([this](const QPointer<GvMainwindow>& w) { return w.isNull() || w == this; });
        // Hand the sink back only when it is still this window's log.
        if (GvMsg::ob == ui->commandDockWidget->messageLog()) {
            if (windows.isEmpty()) {
                GvMsg::set(nullptr, nullptr);
            } else {
                GvMainwindow* previous = windows.last();
                GvMsg::set(previous->ui->commandDockWidget->messageLog(),
                           previous->ui->statusLabel1);
            }
        }
    }
    // Frees only the struct of pointers; the widgets are Qt children and go with the base
    // destructors.
    delete ui;
    ui = nullptr;
}

int GvMainwindow::getType() const
{
    return type;
}

QTabWidget* GvMainwindow::getTabWidget() const
{
    return ui->tabWidget;
}

PropertyView* GvMainwindow::GetPropertyView() const
{
    return ui->propertyView;
}

void GvMainwindow::showComDockWidget()
{
    ui->commandDockWidget->setVisible(true);
}

void GvMainwindow::AddDocument(QWidget* document, QString title)
{
    // The count is taken before the tab is added, so the first untitled document becomes 文档0.
    if (title.isEmpty())
        title = QStringLiteral("文档%1").arg(ui->tabWidget->count());
    const int index = ui->tabWidget->addTab(document, title);
    ui->tabWidget->setCurrentIndex(index);
}

void GvMainwindow::tabRemove(int index)
{
    // removeTab takes the page out without deleting it; the widget lives on.
    ui->tabWidget->removeTab(index);
}

void GvMainwindow::tabSetActive(int index)
{
    ui->tabWidget->setCurrentIndex(index);
}

void GvMainwindow::setCurrentTabTitle(QString title)
{
    if (QWidget* current = ui->tabWidget->currentWidget())
        current->setWindowTitle(title);
}

void GvMainwindow::AddMenu(QMenu* menu)
{
    if (menu)
        ui->menuBar->addMenu(menu);
}

void GvMainwindow::AddToolbar(QToolBar* toolbar)
{
    if (toolbar)
        addToolBar(Qt::TopToolBarArea, toolbar);
}

bool GvMainwindow::AddDockPage(GvDockWidget* page, Qt::DockWidgetArea area)
{
    // 1. One page per name.
    if (!page)
        return false;
    // Two pages without an object name clash as well, since their empty names are equal.
    for (const GvDockWidget* existing : std::as_const(dockPages))
        if (existing->objectName() == page->objectName())
            return false;

    // 2-3. Keep and wire it.
    dockPages << page;
    connect(page, &GvDockWidget::sig_msg, this, &GvMainwindow::slot_msg0);
    connect(page, &GvDockWidget::sig_pickAtCad, this, &GvMainwindow::sig_pickAtCad);
    connect(this, &GvMainwindow::sig_pointPicked, page, &GvDockWidget::slot_pointPicked);
    // The slot is virtual, so a subclass's override receives the command.
    connect(page, &GvDockWidget::sig_command, this, &GvMainwindow::slot_commandfromDockPage);

    // 4. Dock it hidden; the window is its parent from now on.
    addDockWidget(area, page);
    page->hide();
    return true;
}

GvDockWidget* GvMainwindow::getDockPage(QString name) const
{
    for (GvDockWidget* page : dockPages)
        if (page->objectName() == name)
            return page;
    return nullptr;
}

QList<GvDockWidget*> GvMainwindow::getDockpages() const
{
    return dockPages;
}

void GvMainwindow::showDockPage(QString name)
{
    GvDockWidget* shown = getDockPage(name);
    // Tested before hiding, so an unknown name leaves the visible page as it was.
    if (!shown) {
        slot_msg0(QStringLiteral("没有此项功能!"));
        return;
    }
    HideDockPage();
    shown->show();
}

void GvMainwindow::HideDockPage()
{
    for (GvDockWidget* page : std::as_const(dockPages))
        page->hide();
}

GvMainwindow& GvMainwindow::operator<<(QString text)
{
    ui->commandDockWidget->appendInline(text);
    return *this;
}

GvMainwindow& GvMainwindow::operator<<(double value)
{
    // Six significant digits: 1234567 is written as 1.23457e+06.
    ui->commandDockWidget->appendInline(QString::number(value, 'g', 6));
    return *this;
}

GvMainwindow& GvMainwindow::operator<<(int value)
{
    ui->commandDockWidget->appendInline(QString::number(value));
    return *this;
}

void GvMainwindow::slot_AddCharToCommandline(QString text)
{
    ui->commandDockWidget->addText(text);
}

void GvMainwindow::slot_msg(int kind, QString text)
{
    if (kind == 0)
        ui->commandDockWidget->appendLine(text);
    else if (kind == 1)
        ui->commandDockWidget->setPrompt(text);
}

void GvMainwindow::slot_msg0(QString text)
{
    ui->commandDockWidget->appendLine(text);
}

void GvMainwindow::slot_setProgressValue(int value)
{
    // Zero or less shows the bar and goes on to setValue, so -5 starts it at 0; 100 or more hides
    // it and leaves its value as it was.
    if (value <= 0)
        ui->progressBar->show();
    if (value >= 100) {
        ui->progressBar->hide();
        return;
    }
    ui->progressBar->setValue(qMax(value, 0));
}

void GvMainwindow::slot_commandfromDockPage(QString) {}

void GvMainwindow::statusButtonClicked(QString) {}

void GvMainwindow::slot_statusButtonClicked()
{
    // sender() is set only while a signal is being delivered; on a direct call the cast yields
    // null and nothing happens.
    if (auto* button = qobject_cast<QPushButton*>(sender()))
        statusButtonClicked(button->text());
}

void GvMainwindow::writeSettings()
{
    GvSetting::set1(settingsGroup, type, QStringLiteral("geometry"), saveGeometry());
    GvSetting::set1(settingsGroup, type, QStringLiteral("lastFilePath"), lastFilePath);
}

void GvMainwindow::readSettings()
{
    // With nothing stored the byte array is empty; restoreGeometry then returns false and the
    // window keeps its size.
    restoreGeometry(
        GvSetting::get1(settingsGroup, type, QStringLiteral("geometry"), QByteArray()).toByteArray());
    lastFilePath =
        GvSetting::get1(settingsGroup, type, QStringLiteral("lastFilePath"), QString()).toString();
}

void GvMainwindow::closeEvent(QCloseEvent* event)
{
    writeSettings();
    event->accept();
}

void GvMainwindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // readSettings is virtual: a call from the constructor would miss a subclass's override, while
    // here it is reached.
    readSettings();
}
