/*
 * Builds the form in code, fills its list with the machine's active addresses and turns the
 * operator's choice back into an address and a port. Entry i of the combo box stands for
 * listedIps[i], so whatever fills one must fill the other. The constructor fills both, and
 * setIpPort() replaces them with bare addresses. Reading back goes by index and not by the entry's
 * text, which may also hold a name and a MAC address.
 */
#include "dialog_ipportsetting.h"

#include "gvmsg.h"
#include "gvsockettools.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace {

QString tr_(const char* text)
{
    return QCoreApplication::translate("Dialog_IpPortSetting", text);
}

} // namespace

Dialog_IpPortSetting::Dialog_IpPortSetting(QWidget* parent)
    : QDialog(parent)
{
    buildForm();
    const QList<GvNetInterface> entries = GvSocketTools::getActiveInterfaces();
    for (const GvNetInterface& entry : entries) {
        comboBox->addItem(entry.toString());
        listedIps << entry.ip;
    }
}

Dialog_IpPortSetting::~Dialog_IpPortSetting() = default;

void Dialog_IpPortSetting::buildForm()
{
    setObjectName(QStringLiteral("Dialog_IpPortSetting"));
    resize(515, 225);
    setWindowTitle(tr_("Dialog"));
    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // The object names matter beyond lookup: connectSlotsByName() below finds buttonBox by its
    // name, so the names must be set before that call.
    auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    label = named(new QLabel(tr_("绑定到IP:"), this), "label");
    gridLayout->addWidget(label, 2, 0);
    comboBox = named(new QComboBox(this), "comboBox");
    gridLayout->addWidget(comboBox, 3, 0);
    label_2 = named(new QLabel(tr_("使用端口号:"), this), "label_2");
    gridLayout->addWidget(label_2, 4, 0);
    lineEdit = named(new QLineEdit(this), "lineEdit");
    gridLayout->addWidget(lineEdit, 5, 0);
    buttonBox = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this),
                      "buttonBox");
    gridLayout->addWidget(buttonBox, 6, 0);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);
}

// Connected by its name alone; closing the dialog is done by the explicit connections in
// buildForm().
void Dialog_IpPortSetting::on_buttonBox_accepted() {}

void Dialog_IpPortSetting::on_buttonBox_rejected() {}

void Dialog_IpPortSetting::setIpEditable()
{
    setWindowTitle(tr_("设置IP和端口号"));
    label->show();
    comboBox->show();
}

void Dialog_IpPortSetting::setIpPort(const QString& ip, quint16 port)
{
    comboBox->clear();
    listedIps = GvSocketTools::getActiveIPs();
    int chosen = 0;
    for (int i = 0; i < listedIps.size(); ++i) {
        comboBox->addItem(listedIps.at(i));
        if (listedIps.at(i) == ip)
            chosen = i;
    }
    // An empty list gets -1, no selection, which getIp() answers with an empty string.
    comboBox->setCurrentIndex(listedIps.isEmpty() ? -1 : chosen);
    lineEdit->setText(QString::number(port));
}

QString Dialog_IpPortSetting::getIp() const
{
    const int i = comboBox->currentIndex();
    if (i < 0 || i >= comboBox->count() || comboBox->count() != listedIps.size())
        return QString();
    const QStringList now = GvSocketTools::getActiveIPs();
    // Compares the whole list, order included, so an address added, removed or moved since the
    // fill makes the result empty.
    return now == listedIps ? now.at(i) : QString();
}

quint16 Dialog_IpPortSetting::getPort() const
{
    bool ok = false;
    const qulonglong v = lineEdit->text().toULongLong(&ok, 10);
    // "65535" is returned as it is; "70000", "-1" and "abc" all give 0.
    return ok && v <= 0xFFFFu ? quint16(v) : 0;
}

void Dialog_IpPortSetting::accept()
{
    bool ok = false;
    const qulonglong v = lineEdit->text().toULongLong(&ok, 10);
    // Only a number that is too large stops here. Text that is no number is accepted, and
    // getPort() then returns 0.
    if (ok && v > 0xFFFFu) {
        QMessageBox box(QMessageBox::Information, windowTitle(), tr_("端口号错误！"), QMessageBox::Ok);
        GvMsg::execModal(&box);
        return;
    }
    QDialog::accept();
}
