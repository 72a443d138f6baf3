// The network settings dialog, run through the modal hook, and the
// interface, variant and datagram helpers.
#include "dialognetsetting.h"
#include "gvsockettools.h"
#include "gvtcpsocket.h"
#include "gvtestregistry.h"
#include "nettestsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QUdpSocket>
#include <QtTest>


namespace {

// Drives DialogNetSetting through its widgets, found by object name, and checks three things: the
// dialog's result, the stored settings and the static fields of GvTcpSocket. Tests that press OK
// or Cancel install a hook first and then run the dialog modally; the others only construct it and
// look at its widgets. Settings and static fields outlive each test, so init() puts both back to a
// known state. The last tests cover the GvSocketTools helpers and need no dialog.
const QString group = QStringLiteral("serverIpPort");

template <class T>
T* child(QDialog* dialog, const char* name)
{
    // Gives null when the name or the widget type does not match, so renaming a widget in the form
    // breaks these tests. fillAndPress() checks for that; the other callers use the result
    // directly.
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

// Fills the dialog's fields and presses a button; the dialog's result.
int fillAndPress(QDialog* dialog, int choice, const QString& address, const QString& port, const char* button)
{
    auto* choices = child<QComboBox>(dialog, "comboBox_2");
    auto* ip = child<QLineEdit>(dialog, "lineEdit");
    auto* portEdit = child<QLineEdit>(dialog, "lineEdit_2");
    auto* press = child<QPushButton>(dialog, button);
    // -1 is neither Accepted (1) nor Rejected (0), so a missing widget cannot pass for a real
    // result.
    if (!choices || !ip || !portEdit || !press)
        return -1;
    choices->setCurrentIndex(choice);
    // Setting text works on hidden fields too, so every choice can be driven the same way.
    ip->setText(address);
    portEdit->setText(port);
    // click() runs the dialog's handler before it returns, including any message box the handler
    // raises.
    press->click();
    // A dialog that has not been finished also reports Rejected, because that is the initial
    // result of a QDialog.
    return dialog->result();
}

// Settings as the program finds them: cloud server, port 7017.
void storeDefaults()
{
    GvSetting::set1(group, 0, QStringLiteral("s3"), QStringLiteral("192.168.0.100"));
    GvSetting::set1(group, 0, QStringLiteral("s4"), 7017);
    GvSetting::set1(group, 0, QStringLiteral("s5"), 0);
    GvSetting::set1(group, 0, QStringLiteral("s6"), QStringList());
    GvSetting::set1(group, 0, QStringLiteral("cloudServerIP"), QString());
    // Reloads the static fields from the values just stored; without it they would keep what the
    // test before left in them.
    GvTcpSocket::readServer();
}

} // namespace

class TstNetSetting : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        nettest::setFrameCap(dataBuffer1::defaultMaxFrameBytes);
        storeDefaults();
    }

    void validation_data();
    void validation();
    void okSavesAndReconnects();
    void cancelChangesNothing();
    void choiceShowsItsFields_data();
    void choiceShowsItsFields();
    void usedAddresses();
    void form();

    void activeInterfaces();
    void variantBytes_data();
    void variantBytes();
    void clearDatagram();
};

void TstNetSetting::validation_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("savedPort");
    const QString badPort = QStringLiteral("端口号错误！");
    const QString badIp = QStringLiteral("IP格式不对！");
    // The saved port of 0 in refused rows is only a filler: validation() does not look at it when
    // a box is expected.
    QTest::newRow("this computer, port 0") << 2 << "" << "0" << badPort << 0;
    QTest::newRow("this computer, empty port") << 2 << "" << "" << badPort << 0;
    QTest::newRow("this computer, 65536 was cut to 0") << 2 << "" << "65536" << badPort << 0;
    // A 16-bit port keeps the value modulo 65536, and 70000 - 65536 = 4464 looks like a good port.
    // The range therefore has to be checked before the number is narrowed.
    QTest::newRow("this computer, 70000 was cut to 4464") << 2 << "" << "70000" << badPort << 0;
    QTest::newRow("this computer, negative") << 2 << "" << "-7017" << badPort << 0;
    QTest::newRow("this computer, 65535") << 2 << "" << "65535" << "" << 65535;
    QTest::newRow("this computer, spaces around") << 2 << "" << " 7100 " << "" << 7100;
    // The cloud choice does not use the port field, so "abc" raises no box and the stored 7017
    // stays.
    QTest::newRow("cloud, port not read") << 0 << "" << "abc" << "" << 7017;
    QTest::newRow("local network, three parts") << 1 << "1.2.3" << "7017" << badIp << 0;
    // Four parts separated by dots are enough for the address, even when they are not numbers. The
    // spaces around it are dropped before it is saved.
    QTest::newRow("local network, four parts not numbers") << 1 << " a.b.c.d " << "7018" << "" << 7018;
    QTest::newRow("local network, port 0") << 1 << "10.0.0.5" << "0" << badPort << 0;
}

// A refused field keeps the dialog open and writes nothing; an accepted
// one saves the choice.
void TstNetSetting::validation()
{
    QFETCH(int, choice);
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QString, box);
    QFETCH(int, savedPort);
    // A value that neither the dialog nor fillAndPress() returns, so a hook that never ran is
    // noticed.
    int result = -2;
    // The hook has to exist before execModal() is called, since it supplies the input and the
    // answers that a user would give.
    gvtest::DialogAnswers hook(gvtest::DialogAnswers::boxesOk([&](QDialog* d) {
        result = fillAndPress(d, choice, address, port, "pushButton_OK");
        return result;
    }));
    DialogNetSetting dialog(nullptr); // no socket: nothing to reconnect
    GvMsg::execModal(&dialog);

    if (!box.isEmpty()) {
        QCOMPARE(hook.texts(), QStringList{box});
        QCOMPARE(hook.titles(), QStringList{QStringLiteral("网络设置")});
        // Rejected here means that the dialog was not accepted; the box alone tells why.
        QCOMPARE(result, int(QDialog::Rejected));
        // Stored settings and static fields are checked separately, because changing either one on
        // a refused entry would be wrong.
        QCOMPARE(GvSetting::get1(group, 0, QStringLiteral("s5"), -1).toInt(), 0);
        QCOMPARE(GvSetting::get1(group, 0, QStringLiteral("s4"), -1).toInt(), 7017);
        QCOMPARE(GvTcpSocket::ProxyServerPort, quint16(7017));
        return;
    }
    QVERIFY(hook.texts().isEmpty());
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(GvSetting::get1(group, 0, QStringLiteral("s5"), -1).toInt(), choice);
    QCOMPARE(GvSetting::get1(group, 0, QStringLiteral("s4"), -1).toInt(), savedPort);
    QCOMPARE(GvTcpSocket::ProxyServerPort, quint16(savedPort));
    // Only the local-network choice takes its server address from the field, so the address is
    // compared for that choice alone.
    if (choice == 1) {
        QCOMPARE(GvTcpSocket::ProxyServerIP, address.trimmed());
        QCOMPARE(GvTcpSocket::serverIP, address.trimmed());
    }
}

void TstNetSetting::okSavesAndReconnects()
{
    nettest::LoopServer server;
    GvTcpSocket socket;
    // Failing first proves that the connection found below was made by the dialog's OK and was not
    // there before.
    QVERIFY(!socket.connectServer()); // cloud server without an address
    const QString port = QString::number(server.port());
    gvtest::DialogAnswers hook(gvtest::DialogAnswers::boxesOk([&](QDialog* d) { return fillAndPress(d, 2, "", port, "pushButton_OK"); }));
    socket.showNetSetting();
    QVERIFY(hook.texts().isEmpty());
    // Checked without waiting: the socket is already connected when showNetSetting() returns.
    QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
    QCOMPARE(GvTcpSocket::serverIP, QStringLiteral("127.0.0.1"));
    QCOMPARE(GvTcpSocket::serverPort, server.port());
    QCOMPARE(GvSetting::get1(group, 0, QStringLiteral("s4"), 0).toInt(), int(server.port()));
    // The server gets the message through the event loop, so this one has to be polled.
    QTRY_COMPARE(server.received.size(), 1);
    QCOMPARE(server.received.first().getCommand(), GvSocketCommand::Ping);
    // The local-network address is recorded even for another choice.
    QCOMPARE(GvTcpSocket::usedProxyIP, QStringList{QStringLiteral("192.168.0.100")});
}

void TstNetSetting::cancelChangesNothing()
{
    int result = -2;
    gvtest::DialogAnswers hook(gvtest::DialogAnswers::boxesOk([&](QDialog* d) {
        // Each value differs from the stored default, so anything written in spite of Cancel would
        // show below.
        result = fillAndPress(d, 2, "10.0.0.1", "7100", "pushButton_Cancel");
        return result;
    }));
    DialogNetSetting dialog(nullptr);
    GvMsg::execModal(&dialog);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(GvTcpSocket::serverSelection, 0);
    QCOMPARE(GvTcpSocket::ProxyServerPort, quint16(7017));
    QCOMPARE(GvTcpSocket::ProxyServerIP, QStringLiteral("192.168.0.100"));
    QCOMPARE(GvSetting::get1(group, 0, QStringLiteral("s5"), -1).toInt(), 0);
}

void TstNetSetting::choiceShowsItsFields_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("address");
    QTest::addColumn<bool>("port");
    QTest::addColumn<QString>("note");
    QTest::newRow("cloud") << 0 << false << false << QStringLiteral("说明:通过外网与Terravex云服务器连接;");
    QTest::newRow("local network") << 1 << true << true << QStringLiteral("说明:需要Terravex_Server在本单位服务器上运行。");
    QTest::newRow("this computer") << 2 << false << true << QStringLiteral("说明:需要Terravex_Server在当前计算机运行。");
}

void TstNetSetting::choiceShowsItsFields()
{
    QFETCH(int, choice);
    QFETCH(bool, address);
    QFETCH(bool, port);
    QFETCH(QString, note);
    auto check = [&](QDialog* d) {
        // isHidden() tells whether a widget was hidden explicitly. isVisible() would be false for
        // all of them, because the dialog itself is never shown. A failed compare leaves only this
        // lambda, not the test function.
        QCOMPARE(child<QLabel>(d, "label")->isHidden(), !address);
        QCOMPARE(child<QLineEdit>(d, "lineEdit")->isHidden(), !address);
        QCOMPARE(child<QPushButton>(d, "pushButton")->isHidden(), !address);
        QCOMPARE(child<QLabel>(d, "label_2")->isHidden(), !port);
        QCOMPARE(child<QLineEdit>(d, "lineEdit_2")->isHidden(), !port);
        QVERIFY(child<QComboBox>(d, "comboBox")->isHidden());
        QCOMPARE(child<QLabel>(d, "label_3")->text(), note);
    };
    // Opened on the stored choice, also the first one.
    GvTcpSocket::serverSelection = choice;
    {
        DialogNetSetting dialog(nullptr);
        QCOMPARE(child<QComboBox>(&dialog, "comboBox_2")->currentIndex(), choice);
        check(&dialog);
    }
    // Chosen in the open dialog.
    GvTcpSocket::serverSelection = (choice + 1) % 3;
    DialogNetSetting dialog(nullptr);
    // Opens the list of used addresses, so that check() also proves that a switch closes it again.
    // click() works on a hidden button as well.
    child<QPushButton>(&dialog, "pushButton")->click(); // list shown before the switch
    child<QComboBox>(&dialog, "comboBox_2")->setCurrentIndex(choice);
    check(&dialog);
}

void TstNetSetting::usedAddresses()
{
    GvTcpSocket::usedProxyIP = {"10.0.0.1", "10.0.0.2"};
    GvTcpSocket::ProxyServerIP = QStringLiteral("10.0.0.2");
    GvTcpSocket::serverSelection = 1;
    {
        DialogNetSetting dialog(nullptr);
        auto* list = child<QComboBox>(&dialog, "comboBox");
        auto* toggle = child<QPushButton>(&dialog, "pushButton");
        auto* ip = child<QLineEdit>(&dialog, "lineEdit");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentIndex(), 1);
        QCOMPARE(ip->text(), QStringLiteral("10.0.0.2"));
        QVERIFY(list->isHidden());
        QCOMPARE(toggle->text(), QStringLiteral(">>"));
        toggle->click();
        QVERIFY(!list->isHidden());
        QCOMPARE(toggle->text(), QStringLiteral("<<"));
        // Choosing an entry copies its address to the edit field.
        list->setCurrentIndex(0);
        QCOMPARE(ip->text(), QStringLiteral("10.0.0.1"));
        toggle->click();
        QVERIFY(list->isHidden());
        QCOMPARE(toggle->text(), QStringLiteral(">>"));
    }
    // An address not among the used ones: no entry selected.
    GvTcpSocket::ProxyServerIP = QStringLiteral("10.0.0.9");
    DialogNetSetting dialog(nullptr);
    // With no matching entry the list selects nothing, while the edit field still shows the
    // address.
    QCOMPARE(child<QComboBox>(&dialog, "comboBox")->currentIndex(), -1);
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit")->text(), QStringLiteral("10.0.0.9"));
}

void TstNetSetting::form()
{
    DialogNetSetting dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogNetSetting"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("网络设置"));
    QCOMPARE(dialog.parent(), nullptr);
    auto* choices = child<QComboBox>(&dialog, "comboBox_2");
    QVERIFY(choices);
    QCOMPARE(choices->count(), 3);
    QCOMPARE(choices->itemText(0), QStringLiteral("Terravex云服务器(外网)"));
    QCOMPARE(choices->itemText(1), QStringLiteral("本单位服务器(局域网)"));
    QCOMPARE(choices->itemText(2), QStringLiteral("本机服务器(单机版)"));
    QCOMPARE(child<QLabel>(&dialog, "label_4")->text(), QStringLiteral("选择服务器："));
    QCOMPARE(child<QPushButton>(&dialog, "pushButton_OK")->text(), QStringLiteral("保存网络设置"));
    QCOMPARE(child<QPushButton>(&dialog, "pushButton_Cancel")->text(), QStringLiteral("取消"));
    // This text comes from the port stored by init(), not from the form itself.
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_2")->text(), QStringLiteral("7017"));
}

void TstNetSetting::activeInterfaces()
{
    const QList<GvNetInterface> list = GvSocketTools::getActiveInterfaces();
    QList<QString> ips;
    // The interfaces depend on the machine, so only their shape and order are checked, and an
    // empty list passes.
    for (qsizetype i = 0; i < list.size(); ++i) {
        QCOMPARE(list[i].ip.split('.').size(), 4);
        // Loopback, when listed, has to be the last entry, so that callers who take the first one
        // prefer a real interface.
        if (list[i].ip == QLatin1String("127.0.0.1"))
            QCOMPARE(i, list.size() - 1);
        QCOMPARE(list[i].toString(), list[i].name + ',' + list[i].ip + ',' + list[i].mac);
        ips << list[i].ip;
    }
    // The plain address list must keep the order of the interface list.
    QCOMPARE(GvSocketTools::getActiveIPs(), ips);
    QCOMPARE(GvNetInterface("eth0", "10.0.0.1", "AA:BB").toString(), QStringLiteral("eth0,10.0.0.1,AA:BB"));
}

void TstNetSetting::variantBytes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("string list") << QVariant(QStringList{"a.mtf", "粘土.mtf"});
    QTest::newRow("double") << QVariant(2.5);
    // The explicit length is needed: the data starts with a zero byte, and a plain C string would
    // end there as an empty one.
    QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01", 2));
    QTest::newRow("nested") << QVariant(QVariantList{1, QStringLiteral("x")});
}

void TstNetSetting::variantBytes()
{
    QFETCH(QVariant, value);
    const QByteArray bytes = GvSocketTools::Variant2ByteArray(value);
    QCOMPARE(GvSocketTools::ByteArray2Variant(bytes), value);
    QVERIFY(!GvSocketTools::ByteArray2Variant(QByteArray()).isValid());
    // One byte short must give an invalid variant, not a value that is partly filled.
    QVERIFY(!GvSocketTools::ByteArray2Variant(bytes.left(bytes.size() - 1)).isValid());
}

void TstNetSetting::clearDatagram()
{
    QUdpSocket receiver;
    QVERIFY(receiver.bind(QHostAddress::LocalHost, 0));
    QUdpSocket sender;
    sender.writeDatagram("one", QHostAddress::LocalHost, receiver.localPort());
    sender.writeDatagram("two", QHostAddress::LocalHost, receiver.localPort());
    QTRY_VERIFY(receiver.hasPendingDatagrams());
    GvSocketTools::clearDatagram(&receiver);
    QVERIFY(!receiver.hasPendingDatagrams());
    // Both went: the next one read is one sent afterwards (a "two" left
    // behind, or come late, would show here instead of passing unseen).
    sender.writeDatagram("three", QHostAddress::LocalHost, receiver.localPort());
    QTRY_VERIFY(receiver.hasPendingDatagrams());
    // Larger than the five bytes expected, so a longer datagram would show its real size and not
    // be cut to fit.
    QByteArray next(16, '\0');
    QCOMPARE(receiver.readDatagram(next.data(), next.size()), qint64(5));
    QCOMPARE(next.left(5), QByteArray("three"));
    // A null socket has to be accepted; returning from the call is the whole check.
    GvSocketTools::clearDatagram(nullptr);
}

GV_TEST_CLASS(TstNetSetting)
#include "tst_netsetting.moc"
