/*
 * Turns the choices on the page into one comma-joined drawDeform command. The constructor builds
 * the widgets first and then a GvPostLists helper on the list view; load hands that helper the
 * step and deformation names, and the button slot reads the choices back through commandFields.
 * Requests leave as sig_command and refusals as sig_msg, so the page draws nothing itself.
 */
#include "dockwidgetpostdeform.h"

#include "dockpageform.h"
#include "femdrawingnames.h"
#include "femstates.h"
#include "gvpostlists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <cmath>

struct Ui_DockWidgetPostDeform {
    QGridLayout* gridLayout;
    QLabel* label;
    QComboBox* comboBox;      // load steps
    QListView* listView;      // deformation kinds
    QLabel* label_2;
    QLineEdit* lineEdit;      // magnification factor
    QCheckBox* checkBox;      // "新图"
    QPushButton* pushButton;  // "绘图(&D)"

    void setupUi(QDockWidget* dock)
    {
        using namespace dockPageForm;
        dock->resize(253, 399);
        gridLayout = contents(dock);
        label = place<QLabel>(gridLayout, "label", 0, 0, 1, 1, QStringLiteral("加载步:"));
        comboBox = place<QComboBox>(gridLayout, "comboBox", 0, 1, 1, 1);
        comboBox->setMinimumWidth(120);
        listView = place<QListView>(gridLayout, "listView", 1, 0, 1, 2);
        label_2 = place<QLabel>(gridLayout, "label_2", 2, 0, 1, 1, QStringLiteral("放大倍数："));
        lineEdit = place<QLineEdit>(gridLayout, "lineEdit", 2, 1, 1, 1);
        checkBox = place<QCheckBox>(gridLayout, "checkBox", 3, 0, 1, 1, QStringLiteral("新图"));
        pushButton = boldButton(gridLayout, "pushButton", 3, 1, 1, QStringLiteral("绘图(&D)"), 100);
        // Has to come after the widgets are placed: it searches the dock's existing children by
        // object name, so a button added later would not reach on_pushButton_clicked.
        QMetaObject::connectSlotsByName(dock);
    }
};

DockWidgetPostDeform::DockWidgetPostDeform(QString title, QWidget* parent)
    : GvDockWidget(parent), ui(new Ui_DockWidgetPostDeform)
{
    ui->setupUi(this);
    lists = std::make_unique<GvPostLists>(ui->listView, this);
    ui->checkBox->setChecked(true);
    ui->lineEdit->setText(QStringLiteral("100"));
    setObjectName(QStringLiteral("DockWidgetPostDeform"));
    setWindowTitle(title);
}

DockWidgetPostDeform::~DockWidgetPostDeform()
{
    // Frees the struct of pointers, not the widgets they point to. The destructor is defined here
    // because lists is a unique_ptr to a type the header only forward-declares.
    delete ui;
}

void DockWidgetPostDeform::load(femStates* states)
{
    if (!states)
        return;
    lists->load(ui->comboBox, states->getSteteNames(), femDeformNames());
}

void DockWidgetPostDeform::on_pushButton_clicked()
{
    QStringList fields = lists->commandFields(ui->comboBox, ui->checkBox);
    if (fields.isEmpty()) {
        Q_EMIT sig_msg(GvPostLists::noResultsText());
        return;
    }
    // The factor goes as typed (a word reaches the window as 0); an
    // infinite or undefined one would throw the mesh out of the drawing.
    const QString factor = ui->lineEdit->text();
    if (!std::isfinite(factor.toDouble())) {
        Q_EMIT sig_msg(QStringLiteral("放大倍数\"") + factor + QStringLiteral("\"不是有限数值!"));
        return;
    }
    // The command name goes first and the factor last: an untouched factor gives drawDeform, the
    // fields from commandFields, then 100.
    fields.prepend(QStringLiteral("drawDeform"));
    fields << factor;
    Q_EMIT sig_command(fields.join(QLatin1Char(',')));
}
