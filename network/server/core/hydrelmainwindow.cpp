// The server window: form, start-up, settings, tray icon and closing.
#include "hydrelmainwindow.h"

#include "databuffer1.h"
#include "gvhostpaths.h"
#include "gvmatlibrary.h"
#include "gvmesherserversafe.h"
#include "gvmsg.h"
#include "gvsetting.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {

const QString socketGroup = QStringLiteral("SocketIPandPort");
const QString limitsGroup = QStringLiteral("serverLimits");
const QString iconPath = QStringLiteral(":/ico/terravexsvr1.png");

QString tr_(const char* text)
{
    return QCoreApplication::translate("MainWindow", text);
}

} // namespace

HydrelMainWindow::HydrelMainWindow(const char* programFile, QWidget* parent)
    : QMainWindow(parent)
{
    // 1. The program's folder.
    appDir = QFileInfo(QString::fromLocal8Bit(programFile)).absolutePath();

    // 2-4. Form, title, status fields, fonts.
    buildForm();
    setWindowTitle(tr_("Terravex服务器程序(v5.0)"));

    // 5. The log starts with the start time and an empty line.
    plainTextEdit->appendPlainText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd,hh:mm:ss"))
                                   + QLatin1Char('\n'));

    // 6. Library messages go to the log.
    GvMsg::set(plainTextEdit, msgLabel);

    // 7. The data folder and the shared material library in it.
    const QString dataFolder = GvHostPaths::safeRoot();
    QDir().mkpath(dataFolder);
    matLibrary = std::make_unique<GvMatLibrary>(dataFolder + QStringLiteral("/matrials"));

    // 8-9. Listen on the address and port of the settings.
    frameCap = dataBuffer1::maxFrameBytes();
    queueCap = maxQueuedBytes(frameCap);
    zoneBytesCap = maxZoneBytes();
    readSocketSettings();
    server = new QTcpServer(this);
    startListening();
    timerEvent1();
    showServerAddress();

    // 10. The status tick, which also retries a failed bind.
    statusTimer = new QTimer(this);
    connect(statusTimer, &QTimer::timeout, this, &HydrelMainWindow::timerEvent1);
    statusTimer->setInterval(statusTickMs);
    statusTimer->start();

    // 11. Maximised, with the tray icon where the desktop has a tray.
    meshWorker.setMaxThreadCount(1);
    setWindowState(Qt::WindowMaximized);
    createTrayIcon();
    if (trayIcon)
        trayIcon->setVisible(true);
}

HydrelMainWindow::~HydrelMainWindow()
{
    // A mesh job still running finishes first; its answer is dropped with
    // the window.
    meshWorker.waitForDone();
    if (GvMsg::ob == plainTextEdit)
        GvMsg::set(nullptr, nullptr);
    // The connections close with the listening socket; none may call back
    // into the window while it goes.
    for (QTcpSocket* socket : socketBuffers.keys())
        socket->disconnect(this);
    server->disconnect(this);
    delete server;
    server = nullptr;
    qDeleteAll(socketBuffers);
    socketBuffers.clear();
}

void HydrelMainWindow::buildForm()
{
    setObjectName(QStringLiteral("MainWindow"));
    resize(976, 453);
    setWindowIcon(QIcon(iconPath));
    auto named = [](auto* object, const char* name) {
        object->setObjectName(QString::fromLatin1(name));
        return object;
    };

    // Actions, bound to their slots by name below.
    auto* actionSetIP = named(new QAction(tr_("设置IP和端口号"), this), "actionSetIP");
    auto* actionExit = named(new QAction(tr_("退出"), this), "actionExit");
    auto* action_HIDE = named(new QAction(QIcon(iconPath), tr_("后台运行"), this), "action_HIDE");
    action_HIDE->setToolTip(tr_("后台运行,右键点击桌面右下角图标还原"));

    auto* centralWidget = named(new QWidget(this), "centralWidget");
    named(new QGridLayout(centralWidget), "gridLayout");
    setCentralWidget(centralWidget);

    auto* bar = named(new QMenuBar(this), "menuBar");
    setMenuBar(bar);
    menu = named(new QMenu(tr_("文件(&F)"), bar), "menu");
    menu->addAction(action_HIDE);
    menu->addSeparator();
    menu->addAction(actionExit);
    auto* menu_S = named(new QMenu(tr_("设置(&S)"), bar), "menu_S");
    menu_S->addAction(actionSetIP);
    bar->addMenu(menu);
    bar->addMenu(menu_S);

    auto* status = named(new QStatusBar(this), "statusBar");
    setStatusBar(status);

    auto* dockWidget = named(new QDockWidget(this), "dockWidget");
    auto* dockWidgetContents = named(new QWidget(dockWidget), "dockWidgetContents");
    auto* gridLayout_2 = named(new QGridLayout(dockWidgetContents), "gridLayout_2");
    plainTextEdit = named(new QPlainTextEdit(dockWidgetContents), "plainTextEdit");
    plainTextEdit->setMaximumBlockCount(maxLogLines);
    gridLayout_2->addWidget(plainTextEdit, 0, 0);
    dockWidget->setWidget(dockWidgetContents);
    addDockWidget(Qt::BottomDockWidgetArea, dockWidget);

    // The three status fields, in this order.
    statusLabel = named(new QLabel, "statusLabel");
    statusLabel->setMinimumSize(400, 20);
    msgLabel = named(new QLabel, "msgLabel");
    msgLabel->setMinimumSize(220, 20);
    addressLabel = named(new QLabel, "addressLabel");
    addressLabel->setMinimumSize(90, 20);
    status->addWidget(statusLabel);
    status->addWidget(msgLabel);
    status->addWidget(addressLabel);

    QFont font = plainTextEdit->font();
    font.setPointSize(9);
    plainTextEdit->setFont(font);
    menu->setFont(font);

    QMetaObject::connectSlotsByName(this);
}

qint64 HydrelMainWindow::maxZoneBytes()
{
    bool ok = false;
    const qint64 v = GvSetting::get2(limitsGroup, 0, QStringLiteral("maxZoneBytes"),
                                     GvMesherServerSafe::defaultMaxZoneBytes)
                         .toLongLong(&ok);
    return ok && v >= 1024 && v <= (qint64(1) << 30) ? v : GvMesherServerSafe::defaultMaxZoneBytes;
}

qint64 HydrelMainWindow::maxQueuedBytes(qint64 frameCap)
{
    bool ok = false;
    const qint64 v = GvSetting::get2(limitsGroup, 0, QStringLiteral("maxQueuedBytes"), defaultMaxQueuedBytes)
                         .toLongLong(&ok);
    const qint64 cap = ok && v > 0 && v <= (qint64(16) << 30) ? v : defaultMaxQueuedBytes;
    // One whole answer always fits.
    return std::max(cap, frameCap + dataBuffer1::headerLength);
}

void HydrelMainWindow::log(const QString& line)
{
    plainTextEdit->appendPlainText(line);
}

QString HydrelMainWindow::getDefaultIP()
{
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress& a : addresses) {
        bool ipv4 = false;
        const quint32 v = a.toIPv4Address(&ipv4);
        if (ipv4 && v != 0 && a.protocol() == QAbstractSocket::IPv4Protocol
            && a != QHostAddress(QHostAddress::LocalHost))
            return a.toString();
    }
    return QStringLiteral("127.0.0.1");
}

void HydrelMainWindow::readSocketSettings()
{
    // Only the operator's choice opens the server to the network: without
    // a stored address it listens on the loopback.
    const QString ip = GvSetting::get2(socketGroup, 0, QStringLiteral("SocketIP"), QStringLiteral("127.0.0.1"))
                           .toString();
    bindAddress = QHostAddress(ip);
    // A port the file gives beyond 16 bits, or no number, is not cut to
    // another port: the default stands, and the log says why.
    const QVariant stored = GvSetting::get2(socketGroup, 0, QStringLiteral("SocketPort"), defaultPort);
    bool ok = false;
    const qulonglong port = stored.toULongLong(&ok);
    bindPort = defaultPort;
    if (ok && port <= 0xFFFFu)
        bindPort = quint16(port);
    else
        log(QStringLiteral("设置文件中的端口号%1无效(应为0~65535),使用默认端口%2").arg(stored.toString()).arg(defaultPort));
}

void HydrelMainWindow::saveSocketSettings()
{
    GvSetting::set2(socketGroup, 0, QStringLiteral("SocketIP"), bindAddress.toString());
    GvSetting::set2(socketGroup, 0, QStringLiteral("SocketPort"), uint(bindPort));
}

void HydrelMainWindow::createTrayIcon()
{
    hideAction = new QAction(tr_("隐藏窗口(&H)"), this);
    connect(hideAction, &QAction::triggered, this, &QWidget::hide);
    maximizeAction = new QAction(tr_("最大化窗口(&M)"), this);
    connect(maximizeAction, &QAction::triggered, this, &QWidget::showMaximized);
    restoreAction = new QAction(tr_("还原(&R)"), this);
    connect(restoreAction, &QAction::triggered, this, &QWidget::showNormal);
    quitAction = new QAction(tr_("退出程序(&X)"), this);
    connect(quitAction, &QAction::triggered, qApp, &QCoreApplication::quit);

    trayMenu = new QMenu(this);
    trayMenu->addAction(hideAction);
    trayMenu->addAction(maximizeAction);
    trayMenu->addAction(restoreAction);
    trayMenu->addSeparator();
    trayMenu->addAction(quitAction);

    // Without a tray a hidden window could not be brought back.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    trayIcon = new QSystemTrayIcon(this);
    trayIcon->setContextMenu(trayMenu);
    trayIcon->setIcon(QIcon(iconPath));
}

void HydrelMainWindow::on_action_HIDE_triggered()
{
    if (trayIcon && trayIcon->isVisible())
        hide();
    else
        showMinimized();
}

void HydrelMainWindow::on_actionSetIP_triggered()
{
    SetIpPort();
}

void HydrelMainWindow::on_actionExit_triggered()
{
    close();
}

void HydrelMainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (trayIcon) {
        trayIcon->hide();
        trayIcon->deleteLater();
        trayIcon = nullptr;
    }
}

void HydrelMainWindow::infoBox(const QString& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Terravex server"), text, QMessageBox::Ok);
    GvMsg::execModal(&box);
}

bool HydrelMainWindow::byteArray_save(QString fileName, QByteArray& data)
{
    return GvMatLibrary::byteArray_save(fileName, data);
}

bool HydrelMainWindow::byteArray_open(QString fileName, QByteArray& data)
{
    return GvMatLibrary::byteArray_open(fileName, data, frameCap);
}
