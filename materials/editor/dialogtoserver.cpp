/*
 * Builds the upload dialog in code and turns its state into one description string. The
 * constructor creates the widgets first and sets their defaults afterwards, since the widget
 * members are null until buildForm has run. The upload button composes the description and
 * accepts; the cancel button rejects and leaves the description as it was. The category list is
 * static, so it has to be filled before a dialog is constructed.
 */
#include "dialogtoserver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QString tr_(const char* text)
{
    return QCoreApplication::translate("DialogToServer", text);
}

template <typename W>
W* named(W* widget, const char* name)
{
    // connectSlotsByName finds widgets by this name: "pushButton_2" is what ties the button to
    // on_pushButton_2_clicked.
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

QStringList DialogToServer::shareCategories;

void DialogToServer::resetShareCategories()
{
    // Cleared first, because each editor that opens calls this again and the categories would pile
    // up.
    shareCategories.clear();
    shareCategories << tr_("土石坝") << tr_("堤防") << tr_("尾矿坝") << tr_("面板坝") << tr_("重力坝") << tr_("涵闸");
}

DialogToServer::DialogToServer(QWidget* parent) : QDialog(parent)
{
    buildForm();
    checkBox_seep->setChecked(true);
    checkBox_slope->setChecked(true);
    setWindowTitle(tr_("材料表上传分享"));
    lineEdit->setText(QStringLiteral("anyone"));
    // The box copies the list, so a later reset does not change a dialog that already exists.
    comboBox->addItems(shareCategories);
    comboBox->setCurrentIndex(0);
}

DialogToServer::~DialogToServer() = default;

void DialogToServer::buildForm()
{
    setObjectName(QStringLiteral("DialogToServer"));
    resize(420, 233);
    auto* grid = named(new QGridLayout(this), "gridLayout");

    auto* groupBox = named(new QGroupBox(tr_("材料表内容"), this), "groupBox");
    groupBox->setMinimumWidth(188);
    auto* left = named(new QVBoxLayout(groupBox), "verticalLayout");
    comboBox = named(new QComboBox(groupBox), "comboBox");
    left->addWidget(comboBox);
    checkBox_seep = named(new QCheckBox(tr_("渗流参数"), groupBox), "checkBox_seep");
    left->addWidget(checkBox_seep);
    checkBox_slope = named(new QCheckBox(tr_("稳定参数"), groupBox), "checkBox_slope");
    left->addWidget(checkBox_slope);
    checkBox_stress = named(new QCheckBox(tr_("应力变形参数"), groupBox), "checkBox_stress");
    left->addWidget(checkBox_stress);
    checkBox_EbEu = named(new QCheckBox(tr_("邓肯张参数"), groupBox), "checkBox_EbEu");
    left->addWidget(checkBox_EbEu);
    left->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    grid->addWidget(groupBox, 0, 0, 5, 1);

    grid->addWidget(named(new QLabel(tr_("留名"), this), "label"), 0, 1);
    lineEdit = named(new QLineEdit(this), "lineEdit");
    grid->addWidget(lineEdit, 1, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    pushButton_2 = named(new QPushButton(tr_("上传分享"), this), "pushButton_2");
    grid->addWidget(pushButton_2, 3, 1);
    pushButton = named(new QPushButton(tr_("取消"), this), "pushButton");
    grid->addWidget(pushButton, 4, 1);

    // Stays last: only children that exist and are named by now get connected.
    QMetaObject::connectSlotsByName(this);
}

void DialogToServer::on_pushButton_2_clicked()
{
    QString contents;
    if (checkBox_seep->isChecked())
        contents += tr_("渗流,");
    if (checkBox_slope->isChecked())
        contents += tr_("稳定,");
    if (checkBox_stress->isChecked())
        contents += tr_("应力,");
    if (checkBox_EbEu->isChecked())
        contents += tr_("邓肯张");
    if (contents.isEmpty())
        contents = QStringLiteral("...");
    QString name = lineEdit->text().trimmed();
    if (name.isEmpty())
        name = QStringLiteral("anyone");
    const QString sep = QStringLiteral("@@");
    // With the default ticks, 3 materials and a blank name this gives "土石坝@@3@@渗流,稳定,@@anyone".
    // The server list splits titles at the same "@@", so separator and order must match its
    // columns.
    description = comboBox->currentText() + sep + QString::number(matCount) + sep + contents + sep + name;
    accept();
}

void DialogToServer::on_pushButton_clicked()
{
    reject();
}
