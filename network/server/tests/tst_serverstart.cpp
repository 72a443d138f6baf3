// Start-up, listening and the bind dialog: the log and folders at start,
// the default and fallback bindings, the operator's change of address and
// port (taken port, failed bind, refused choice, cancel), hiding without a
// tray, and the program itself started offscreen.
#include "dialog_ipportsetting.h"
#include "gvsockettools.h"
#include "gvtestregistry.h"
#include "serverfixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QProcess>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QtTest>

using srvtest::Client;

namespace {

// Group under which the tests store and read back SocketIP and SocketPort. A test that wants a
// special binding writes here before it constructs the window, because the constructor already
// binds.
const QString group = QStringLiteral("SocketIPandPort");
// A documentation address that is not on this machine: binding it fails.
const QString foreignAddress = QStringLiteral("203.0.113.1");

// Asks the live interface list, so tests that need a failing bind can skip where foreignAddress
// really exists.
bool isLocal(const QString& ip)
{
    return QNetworkInterface::allAddresses().contains(QHostAddress(ip));
}

// A label that is not found gives an empty string, so the caller's comparison fails with a
// readable message instead of dereferencing null.
QString labelText(const HydrelMainWindow& w, const char* name)
{
    auto* label = w.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

// Picks the loopback entry and types the port; accepts.
int chooseLoopback(QDialog* dialog, const QString& portText)
{
    auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("comboBox"));
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    // With a widget missing, the dialog counts as cancelled and the caller's check of the new
    // binding fails.
    if (!combo || !edit)
        return QDialog::Rejected;
    combo->setCurrentIndex(combo->findText(QStringLiteral("127.0.0.1")));
    edit->setText(portText);
    return QDialog::Accepted;
}

} // namespace

// Each test builds its own window or dialog on the settings that init() resets. A binding shows in
// several places: the address and port chosen, those the server really listens on, the two labels
// and the settings file. The tests compare these with each other, and some add a client request to
// prove that the socket answers.
class TstServerStart : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void startLogAndFolders();
    void defaultBindIsLoopback();
    void portFromTheFile_data();
    void portFromTheFile();
    void foreignAddressFallsBackToLoopback();
    void defaultIpIsAnIpv4OfThisMachine();
    void hideWithoutTrayMinimises();

    void dialogListAndPort();
    void dialogPortText_data();
    void dialogPortText();
    void dialogWithoutEntriesGivesNoAddress();
    void setIpPortCancelChangesNothing();
    void setIpPortRebindsAndSaves();
    void setIpPortTakenPortGetsFreeOne();
    void setIpPortRefusesMissingChoice();
    void failedRebindKeepsOldBinding();

    void programStartsOffscreen();

private:
    // Port the settings hold for the current test, renewed by init(); a window started without
    // further changes is expected to listen on it.
    quint16 port = 0;
};

void TstServerStart::init()
{
    // Qt Test calls init() before every test function and every data row, so a port stored by one
    // row does not reach the next.
    port = srvtest::resetServerSettings();
    srvtest::setFrameCap(dataBuffer1::defaultMaxFrameBytes);
}

void TstServerStart::startLogAndFolders()
{
    // The log stamp has whole seconds, so a start at 10:00:05.9 is logged as 10:00:05, earlier
    // than the real time. This second and the one taken off in the comparison below give a limit
    // of 10:00:03.9.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    HydrelMainWindow w("/opt/terravex/Terravex_Server");
    const QStringList lines = srvtest::logLines(w);
    QVERIFY(lines.size() >= 2);
    const QDateTime stamp = QDateTime::fromString(lines.at(0), QStringLiteral("yyyy-MM-dd,hh:mm:ss"));
    QVERIFY(stamp.isValid());
    QVERIFY(stamp >= before.addSecs(-1));
    QCOMPARE(lines.at(1), QString());
    QVERIFY(QFileInfo(srvtest::libraryFolder()).isDir());
    QCOMPARE(w.windowTitle(), QStringLiteral("Terravex服务器程序(v5.0)"));
    // The window state is a set of flags, so the bit is tested rather than the whole value.
    QVERIFY(w.windowState() & Qt::WindowMaximized);
    QCOMPARE(labelText(w, "statusLabel"), QStringLiteral("状态=Listening,IP=127.0.0.1,端口=%1").arg(port));
    QCOMPARE(labelText(w, "addressLabel"), QStringLiteral("IP地址=127.0.0.1,端口号=%1").arg(port));
    // Library messages land in the log.
    GvMsg::msg(QStringLiteral("from a library"));
    // Read straight after the call with no event loop in between: the message has to reach the log
    // synchronously.
    QCOMPARE(srvtest::logLines(w).last(), QStringLiteral("from a library"));
}

void TstServerStart::defaultBindIsLoopback()
{
    // Removes what init() stored, so the address and port checked below must be the window's own
    // defaults.
    QFile::remove(GvGlobal::iniFileName2());
    HydrelMainWindow w("/opt/terravex/Terravex_Server");
    QCOMPARE(w.bindAddressInUse(), QHostAddress(QHostAddress::LocalHost));
    // The chosen port is checked without a condition, since it stays 7017 even if listening failed
    // and serverPort() is 0.
    QCOMPARE(w.bindPortInUse(), quint16(7017));
    // 7017 may be held by another program here; when it is free it is ours.
    if (w.serverPort() != 0)
        QCOMPARE(w.serverAddress(), QHostAddress(QHostAddress::LocalHost));
}

// A port the settings file gives beyond 16 bits, or no number, is not cut
// to another port (70000 would listen on 4464): the default stands and the
// log says why.
void TstServerStart::portFromTheFile_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("used");
    QTest::newRow("highest") << "65535" << 65535;
    QTest::newRow("70000 (repro), not 4464") << "70000" << 7017;
    QTest::newRow("65536, not 0") << "65536" << 7017;
    // This is 2 to the power 32, which would become 0 if cut to 32 bits, so the range must be
    // checked on the full number.
    QTest::newRow("4294967296") << "4294967296" << 7017;
    QTest::newRow("negative") << "-1" << 7017;
    QTest::newRow("not a number") << "port" << 7017;
}

void TstServerStart::portFromTheFile()
{
    QFETCH(QString, stored);
    QFETCH(int, used);
    // Stored as text, so that values such as "port" or "-1" reach the window just as an operator
    // could have typed them.
    GvSetting::set2(group, 0, QStringLiteral("SocketPort"), stored);
    HydrelMainWindow w("/opt/terravex/Terravex_Server");
    QCOMPARE(int(w.bindPortInUse()), used);
    const QString said = QStringLiteral("设置文件中的端口号%1无效(应为0~65535),使用默认端口7017").arg(stored);
    // Works in both directions: the refused rows need this exact log line and the 65535 row must
    // not have it. Here used == 7017 stands for "refused", so a row that stores a valid 7017 would
    // not fit this check.
    QCOMPARE(srvtest::logLines(w).contains(said), used == 7017);
    // The file keeps what the operator wrote until a choice replaces it.
    QCOMPARE(GvSetting::get2(group, 0, QStringLiteral("SocketPort"), QString()).toString(), stored);
}

void TstServerStart::foreignAddressFallsBackToLoopback()
{
    if (isLocal(foreignAddress))
        QSKIP("the documentation address belongs to this machine");
    GvSetting::set2(group, 0, QStringLiteral("SocketIP"), foreignAddress);
    HydrelMainWindow w("/opt/terravex/Terravex_Server");
    QCOMPARE(w.serverAddress(), QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(w.serverPort(), port);
    QCOMPARE(labelText(w, "statusLabel"), QStringLiteral("状态=Listening,IP=127.0.0.1,端口=%1").arg(port));
}

void TstServerStart::defaultIpIsAnIpv4OfThisMachine()
{
    HydrelMainWindow w("/opt/terravex/Terravex_Server");
    const QString ip = w.getDefaultIP();
    const QHostAddress a(ip);
    // Text that is no address parses to an unknown protocol, so an empty result fails here too.
    QCOMPARE(a.protocol(), QAbstractSocket::IPv4Protocol);
    if (ip != QStringLiteral("127.0.0.1"))
        QVERIFY(isLocal(ip));
    bool other = false;
    for (const QHostAddress& h : QNetworkInterface::allAddresses())
        other = other || (h.protocol() == QAbstractSocket::IPv4Protocol && !h.isLoopback());
    QCOMPARE(ip == QStringLiteral("127.0.0.1"), !other);
}

void TstServerStart::hideWithoutTrayMinimises()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("a system tray is there");
    HydrelMainWindow w("/opt/terravex/Terravex_Server");
    w.show();
    auto* hide = w.findChild<QAction*>(QStringLiteral("action_HIDE"));
    QVERIFY(hide);
    hide->trigger();
    // The window system may apply the new state later, so this waits up to two seconds for it.
    QVERIFY(QTest::qWaitFor([&] { return w.isMinimized(); }, 2000));
    // A minimised window still counts as visible in Qt, a hidden one does not. Without a tray
    // icon, this tells the two outcomes apart.
    QVERIFY(w.isVisible());
    Client c;
    QVERIFY(c.open(port));
    GvSocketData a;
    QVERIFY(c.request(srvtest::message(GvSocketCommand::Ping), a));
}

void TstServerStart::dialogListAndPort()
{
    Dialog_IpPortSetting d;
    const QList<GvNetInterface> entries = GvSocketTools::getActiveInterfaces();
    auto* combo = d.findChild<QComboBox*>(QStringLiteral("comboBox"));
    QVERIFY(combo);
    // At construction the list holds one text per active interface; setIpPort() further down
    // refills it with bare addresses, hence the second count against another list.
    QCOMPARE(combo->count(), entries.size());
    if (!entries.isEmpty())
        QCOMPARE(combo->itemText(0), entries.first().toString());
    QCOMPARE(d.windowTitle(), QStringLiteral("Dialog"));
    d.setIpEditable();
    QCOMPARE(d.windowTitle(), QStringLiteral("设置IP和端口号"));

    d.setIpPort(QStringLiteral("127.0.0.1"), 7017);
    const QStringList ips = GvSocketTools::getActiveIPs();
    QVERIFY(ips.contains(QStringLiteral("127.0.0.1")));
    QCOMPARE(combo->count(), ips.size());
    QCOMPARE(combo->currentText(), QStringLiteral("127.0.0.1"));
    QCOMPARE(combo->currentIndex(), ips.size() - 1);   // the loopback stands last
    QCOMPARE(d.getIp(), QStringLiteral("127.0.0.1"));
    QCOMPARE(d.getPort(), quint16(7017));
    // An address not in the list selects the first entry.
    d.setIpPort(QStringLiteral("10.255.255.254"), 1);
    QCOMPARE(combo->currentIndex(), 0);
}

void TstServerStart::dialogPortText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Compared for accepted rows alone: in the refused rows 0 is a filler, while for "abc" and
    // "-5" it is the expected result.
    QTest::addColumn<int>("port");
    QTest::newRow("plain") << "7017" << true << 7017;
    QTest::newRow("highest") << "65535" << true << 65535;
    QTest::newRow("70000 refused, not cut to 4464") << "70000" << false << 0;
    QTest::newRow("65536 refused, not cut to 0") << "65536" << false << 0;
    QTest::newRow("not a number: any free port") << "abc" << true << 0;
    QTest::newRow("negative: not a number") << "-5" << true << 0;
}

// OK with a port beyond 16 bits says so and keeps the dialog open, as the
// client's network dialog does.
void TstServerStart::dialogPortText()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // This local hides the member of the same name, which this test does not need.
    QFETCH(int, port);
    // Must exist before the click, because a refused port opens a message box that would otherwise
    // wait for a user.
    gvtest::DialogAnswers hook(gvtest::DialogAnswers::boxesOk());
    Dialog_IpPortSetting d;
    auto* edit = d.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    QVERIFY(edit);
    edit->setText(text);
    auto* buttons = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    buttons->button(QDialogButtonBox::Ok)->click();
    // The dialog is never executed, and a fresh QDialog has the result Rejected, so a refused
    // click leaves that value in place.
    QCOMPARE(d.result() == QDialog::Accepted, accepted);
    QCOMPARE(gvtest::DialogAnswers::texts(), accepted ? QStringList() : QStringList{QStringLiteral("端口号错误！")});
    if (accepted)
        QCOMPARE(int(d.getPort()), port);
}

void TstServerStart::dialogWithoutEntriesGivesNoAddress()
{
    Dialog_IpPortSetting d;
    // Filled first and then emptied, so the address selected before must not survive in getIp().
    d.setIpPort(QStringLiteral("127.0.0.1"), 7017);
    auto* combo = d.findChild<QComboBox*>(QStringLiteral("comboBox"));
    QVERIFY(combo);
    combo->clear();   // what a machine without active addresses shows
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(d.getIp(), QString());
}

void TstServerStart::setIpPortCancelChangesNothing()
{
    HydrelMainWindow w("/opt/terravex/Terravex_Server");
    gvtest::DialogAnswers hook(gvtest::DialogAnswers::boxesOk([](QDialog*) { return int(QDialog::Rejected); }));
    w.SetIpPort();
    QCOMPARE(w.serverPort(), port);
    // The default of 0 makes a missing key fail the comparison as well.
    QCOMPARE(GvSetting::get2(group, 0, QStringLiteral("SocketPort"), 0).toInt(), int(port));
    QVERIFY(gvtest::DialogAnswers::texts().isEmpty());
}

void TstServerStart::setIpPortRebindsAndSaves()
{
    HydrelMainWindow w("/opt/terravex/Terravex_Server");
    const quint16 next = srvtest::freePort();
    // A static local needs no capture, so the lambda can read it and stay captureless. The value
    // is assigned on its own line because a static's initialiser runs once.
    static QString typed;
    typed = QString::number(next);
    gvtest::DialogAnswers hook(gvtest::DialogAnswers::boxesOk([](QDialog* d) { return chooseLoopback(d, typed); }));
    auto* action = w.findChild<QAction*>(QStringLiteral("actionSetIP"));
    QVERIFY(action);
    // Goes through the menu action, so its connection to the rebind is covered too; the
    // neighbouring tests call SetIpPort() directly.
    action->trigger();
    QCOMPARE(w.serverPort(), next);
    QCOMPARE(w.serverAddress(), QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(GvSetting::get2(group, 0, QStringLiteral("SocketPort"), 0).toInt(), int(next));
    QCOMPARE(GvSetting::get2(group, 0, QStringLiteral("SocketIP"), QString()).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(labelText(w, "addressLabel"), QStringLiteral("IP地址=127.0.0.1,端口号=%1").arg(next));
    Client c;
    QVERIFY(c.open(next));
    GvSocketData a;
    QVERIFY(c.request(srvtest::message(GvSocketCommand::Ping), a));
}

void TstServerStart::setIpPortTakenPortGetsFreeOne()
{
    HydrelMainWindow w("/opt/terravex/Terravex_Server");
    QTcpServer holder;
    // Port 0 lets the system pick a free one, and holder keeps it occupied until the test ends.
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    static QString typed;
    typed = QString::number(holder.serverPort());
    gvtest::DialogAnswers hook(gvtest::DialogAnswers::boxesOk([](QDialog* d) { return chooseLoopback(d, typed); }));
    w.SetIpPort();
    const quint16 got = w.serverPort();
    // Zero would mean that the server is not listening at all.
    QVERIFY(got != 0 && got != holder.serverPort());
    QCOMPARE(gvtest::DialogAnswers::texts(),
             QStringList{QStringLiteral("%1端口已经被使用,系统指定了一个端口号%2").arg(holder.serverPort()).arg(got)});
    QCOMPARE(gvtest::DialogAnswers::titles(), QStringList{QStringLiteral("Terravex server")});
    // The file must hold the port really in use, not the typed one: with 40001 taken and 40002
    // assigned, 40002 is saved.
    QCOMPARE(GvSetting::get2(group, 0, QStringLiteral("SocketPort"), 0).toInt(), int(got));
}

void TstServerStart::setIpPortRefusesMissingChoice()
{
    HydrelMainWindow w("/opt/terravex/Terravex_Server");
    gvtest::DialogAnswers hook(gvtest::DialogAnswers::boxesOk([](QDialog* d) {
        if (auto* combo = d->findChild<QComboBox*>(QStringLiteral("comboBox")))
            combo->clear();
        // Accepts with nothing selected, so SetIpPort() gets an empty address and has to refuse it
        // itself.
        return int(QDialog::Accepted);
    }));
    w.SetIpPort();
    QCOMPARE(gvtest::DialogAnswers::texts().size(), 1);
    QVERIFY(gvtest::DialogAnswers::texts().first().contains(QStringLiteral("IP和端口号未改变")));
    QCOMPARE(w.serverAddress(), QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(w.serverPort(), port);
    QCOMPARE(GvSetting::get2(group, 0, QStringLiteral("SocketIP"), QString()).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(GvSetting::get2(group, 0, QStringLiteral("SocketPort"), 0).toInt(), int(port));
}

void TstServerStart::failedRebindKeepsOldBinding()
{
    if (isLocal(foreignAddress))
        QSKIP("the documentation address belongs to this machine");
    HydrelMainWindow w("/opt/terravex/Terravex_Server");
    gvtest::DialogAnswers hook(gvtest::DialogAnswers::boxesOk());
    // Called directly, since the dialog offers this machine's active addresses and could not
    // supply this one.
    QVERIFY(!w.applyIpPort(QHostAddress(foreignAddress), 7100));
    QCOMPARE(gvtest::DialogAnswers::texts().size(), 1);
    const QString text = gvtest::DialogAnswers::texts().first();
    QVERIFY2(text.startsWith(QStringLiteral("无法绑定IP=203.0.113.1,端口=7100:")), qPrintable(text));
    // The reason between the colon and the semicolon varies by system, so its wording is not
    // compared. A text longer than the same message without a reason proves that one was given.
    QVERIFY(text.size() > QStringLiteral("无法绑定IP=203.0.113.1,端口=7100:;服务器仍使用原来的IP和端口号").size());
    QCOMPARE(w.bindAddressInUse(), QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(w.bindPortInUse(), port);
    QCOMPARE(w.serverAddress(), QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(w.serverPort(), port);
    QCOMPARE(GvSetting::get2(group, 0, QStringLiteral("SocketIP"), QString()).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(GvSetting::get2(group, 0, QStringLiteral("SocketPort"), 0).toInt(), int(port));
    // A real request shows that the old socket still serves clients, beyond what the getters
    // report.
    Client c;
    QVERIFY(c.open(port));
    GvSocketData a;
    QVERIFY(c.request(srvtest::message(GvSocketCommand::Ping), a));
}

void TstServerStart::programStartsOffscreen()
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Terravex_Server");
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    // A failed check returns from the function early; the QProcess destructor then kills the
    // child, so it does not go on holding the port.
    QProcess p;
    // Starts from a copy of the current environment, because setProcessEnvironment() replaces the
    // whole set and the program may need variables such as library paths.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(program, {});
    QVERIFY(p.waitForStarted(10000));
    // The program reads the same settings: 127.0.0.1 at `port`.
    Client c;
    // A started process is not yet a listening server, so the connection is retried for up to 15
    // seconds.
    const bool up = QTest::qWaitFor([&] { return c.open(port); }, 15000);
    QVERIFY(up);
    GvSocketData m = srvtest::message(GvSocketCommand::TestLink);
    GvSocketData a;
    QVERIFY(c.request(m, a));
    QCOMPARE(a.getMsg(), QStringLiteral("网络连接正常"));
    QVERIFY(QFileInfo(srvtest::libraryFolder()).isDir());
    p.terminate();
    // terminate() is a request the program may ignore; after ten seconds it is killed, and the
    // second wait lets the process be reaped.
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

GV_TEST_CLASS(TstServerStart)
#include "tst_serverstart.moc"
