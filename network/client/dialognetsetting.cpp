/*
 * Lets the user pick one of three kinds of server and edit its address and port. The constructor
 * builds the widgets first, then fills them from static members of GvTcpSocket, with the slots
 * already connected by object name. A change of choice shows only the fields it needs. OK checks
 * and stores the fields, then reconnects and closes; Cancel closes without storing them.
 */
#include "dialognetsetting.h"

#include "gvmsg.h"
#include "gvtcpsocket.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// Free functions have no tr() of their own, so the class name is given as context and all texts of
// the dialog share one translation group.
QString tr_(const char* text)
{
    return QCoreApplication::translate("DialogNetSetting", text);
}

void infoBox(const QString& text)
{
    QMessageBox box(QMessageBox::Information, tr_("网络设置"), text, QMessageBox::Ok);
    GvMsg::execModal(&box);
}

} // namespace

DialogNetSetting::DialogNetSetting(GvTcpSocket* s)
    : QDialog(nullptr)
    , socket(s)
{
    // 1. The form and its title.
    buildForm();
    setWindowTitle(tr_("网络设置"));
    // 2. Addresses used before, the one in use selected, the list hidden.
    comboBox->addItems(GvTcpSocket::usedProxyIP);
    // An address missing from the list gives index -1, which selects nothing. Filling the empty
    // list has already selected item 0, and its slot has put that item into lineEdit; the address
    // in use must therefore be written after this step, or the field would show the wrong one.
    comboBox->setCurrentIndex(int(GvTcpSocket::usedProxyIP.indexOf(GvTcpSocket::ProxyServerIP)));
    comboBox->hide();
    // 3. Address and port of the local-network server.
    lineEdit->setText(GvTcpSocket::ProxyServerIP);
    lineEdit_2->setText(QString::number(GvTcpSocket::ProxyServerPort));
    // 4. The choices, the current one applied even when it is the first.
    comboBox_2->addItems({tr_("Terravex云服务器(外网)"), tr_("本单位服务器(局域网)"), tr_("本机服务器(单机版)")});
    comboBox_2->setCurrentIndex(GvTcpSocket::serverSelection);
    // setCurrentIndex emits nothing when the index stays the same, as with choice 0 after
    // addItems. The direct call makes the visible fields match in every case; a second run for the
    // other choices only sets the same state again.
    on_comboBox_2_currentIndexChanged(comboBox_2->currentIndex());
}

// Creates the widgets and stores their pointers, so it must run before anything else in the
// constructor touches a field. The object names are part of the wiring, not just labels.
void DialogNetSetting::buildForm()
{
    setObjectName(QStringLiteral("DialogNetSetting"));
    resize(444, 388);
    auto* gridLayout_2 = new QGridLayout(this);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));

    auto* groupBox_2 = new QGroupBox(this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto* gridLayout = new QGridLayout(groupBox_2);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    // Returns the widget with its own type, so creating, naming and storing it fit in one
    // statement.
    auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    label_4 = named(new QLabel(tr_("选择服务器："), groupBox_2), "label_4");
    gridLayout->addWidget(label_4, 0, 0, 1, 2);
    comboBox_2 = named(new QComboBox(groupBox_2), "comboBox_2");
    gridLayout->addWidget(comboBox_2, 1, 0, 1, 2);
    gridLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    label = named(new QLabel(tr_("服务器IP地址"), groupBox_2), "label");
    gridLayout->addWidget(label, 4, 0, 1, 2);
    lineEdit = named(new QLineEdit(groupBox_2), "lineEdit");
    lineEdit->setMinimumWidth(200);
    gridLayout->addWidget(lineEdit, 5, 0);
    pushButton = named(new QPushButton(QStringLiteral(">>"), groupBox_2), "pushButton");
    pushButton->setMaximumWidth(33);
    gridLayout->addWidget(pushButton, 5, 1);
    comboBox = named(new QComboBox(groupBox_2), "comboBox");
    gridLayout->addWidget(comboBox, 6, 0, 1, 2);
    label_2 = named(new QLabel(tr_("服务器端口:"), groupBox_2), "label_2");
    label_2->setMaximumHeight(33);
    gridLayout->addWidget(label_2, 7, 0, 1, 2);
    lineEdit_2 = named(new QLineEdit(groupBox_2), "lineEdit_2");
    gridLayout->addWidget(lineEdit_2, 8, 0, 1, 2);
    gridLayout_2->addWidget(groupBox_2, 0, 0, 1, 4);

    label_3 = named(new QLabel(this), "label_3");
    label_3->setWordWrap(true);
    gridLayout_2->addWidget(label_3, 1, 1, 1, 2);
    gridLayout_2->addItem(new QSpacerItem(2, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 3);
    gridLayout_2->addItem(new QSpacerItem(72, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 1);
    pushButton_OK = named(new QPushButton(tr_("保存网络设置"), this), "pushButton_OK");
    gridLayout_2->addWidget(pushButton_OK, 2, 2);
    pushButton_Cancel = named(new QPushButton(tr_("取消"), this), "pushButton_Cancel");
    gridLayout_2->addWidget(pushButton_Cancel, 2, 3);

    // Must stay after all widgets are named: it looks up children by object name and joins, for
    // example, comboBox_2 and its currentIndexChanged to on_comboBox_2_currentIndexChanged.
    // Renaming a widget or slot alone still compiles but leaves the slot unconnected.
    QMetaObject::connectSlotsByName(this);
}

void DialogNetSetting::on_comboBox_2_currentIndexChanged(int index)
{
    // Index 1, the local network, needs address and port; index 2, this computer, needs only the
    // port; index 0 needs neither.
    const bool address = index == 1;
    const bool port = index == 1 || index == 2;
    label->setVisible(address);
    lineEdit->setVisible(address);
    pushButton->setVisible(address);
    label_2->setVisible(port);
    lineEdit_2->setVisible(port);
    // The address list is closed on every change and the button text reset with it, so the two
    // stay in step.
    comboBox->hide();
    pushButton->setText(QStringLiteral(">>"));
    switch (index) {
    case 0:
        label_3->setText(tr_("说明:通过外网与Terravex云服务器连接;"));
        break;
    case 1:
        label_3->setText(tr_("说明:需要Terravex_Server在本单位服务器上运行。"));
        break;
    case 2:
        label_3->setText(tr_("说明:需要Terravex_Server在当前计算机运行。"));
        break;
    // Reached when nothing is selected, index -1.
    default:
        label_3->clear();
        break;
    }
}

void DialogNetSetting::on_pushButton_clicked()
{
    // isHidden() tells whether the widget itself was hidden, even while the dialog is not on
    // screen. The next line reads the new state: a hidden list becomes shown, isHidden() turns
    // false and the button reads "<<".
    comboBox->setVisible(comboBox->isHidden());
    pushButton->setText(comboBox->isHidden() ? QStringLiteral(">>") : QStringLiteral("<<"));
}

void DialogNetSetting::on_comboBox_currentIndexChanged(int index)
{
    // Index -1 means no selection; the address field then keeps its text.
    if (index >= 0)
        lineEdit->setText(comboBox->itemText(index));
}

bool DialogNetSetting::setServer()
{
    // 1. The choice is taken at once.
    GvTcpSocket::serverSelection = comboBox_2->currentIndex();
    // Choice 0 passes both checks below untouched, so the stored address and port remain for a
    // later switch back.
    const int choice = GvTcpSocket::serverSelection;
    // 2. A local-network server needs an address of four dot-separated parts.
    if (choice == 1) {
        const QString address = lineEdit->text().trimmed();
        if (address.split(QLatin1Char('.')).size() != 4) {
            infoBox(tr_("IP格式不对！"));
            return false;
        }
        GvTcpSocket::ProxyServerIP = address;
    }
    // 3. A port from 1 to 65535; larger numbers are refused, not cut to 16 bits.
    if (choice == 1 || choice == 2) {
        bool ok = false;
        // Parsed in 64 bits so that 70000 is seen as such and refused; cut to 16 bits it would
        // become 4464. Empty text leaves ok false.
        const qint64 port = lineEdit_2->text().trimmed().toLongLong(&ok);
        if (!ok || port < 1 || port > 65535) {
            infoBox(tr_("端口号错误！"));
            return false;
        }
        GvTcpSocket::ProxyServerPort = quint16(port);
    }
    // 4. Saved, and the address in use derived.
    GvTcpSocket::saveServer();
    return true;
}

void DialogNetSetting::on_pushButton_OK_clicked()
{
    // On refusal the user has already seen the message, and the dialog stays open with the typed
    // text.
    if (!setServer())
        return;
    // Connecting comes after saving, so it works with the new settings. Without a socket they are
    // just saved.
    if (socket)
        socket->connectServer();
    accept();
}

void DialogNetSetting::on_pushButton_Cancel_clicked()
{
    reject();
}
