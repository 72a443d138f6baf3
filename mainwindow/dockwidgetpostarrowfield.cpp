/*
 * Lets the user choose a load step and a vector quantity and sends the choice as one
 * comma-separated drawArrowField command. load copies the names into the two lists and remembers
 * the kind; the button later reads the choice back through GvPostLists. The page needs no access
 * to the states between these two steps.
 */
#include "dockwidgetpostarrowfield.h"

#include "dockpageform.h"
#include "femdrawingnames.h"
#include "femstates.h"
#include "gvpostlists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>

struct Ui_DockWidgetPostArrowField {
    QGridLayout* gridLayout;
    QLabel* label;
    QComboBox* comboBox;        // load steps
    QListView* listView;        // vector quantities
    QCheckBox* checkBox;        // "新图"
    QPushButton* pushButton_2;  // "设置", no action
    QPushButton* pushButton;    // "绘图(&D)"

    void setupUi(QDockWidget* dock)
    {
        using namespace dockPageForm;
        dock->resize(253, 445);
        gridLayout = contents(dock);
        label = place<QLabel>(gridLayout, "label", 0, 0, 1, 1, QStringLiteral("加载步:"));
        comboBox = place<QComboBox>(gridLayout, "comboBox", 0, 1, 1, 2);
        listView = place<QListView>(gridLayout, "listView", 1, 0, 1, 3);
        checkBox = place<QCheckBox>(gridLayout, "checkBox", 2, 0, 1, 1, QStringLiteral("新图"));
        pushButton_2 = place<QPushButton>(gridLayout, "pushButton_2", 2, 1, 1, 1, QStringLiteral("设置"));
        pushButton_2->setMaximumWidth(60);
        pushButton = boldButton(gridLayout, "pushButton", 2, 2, 1, QStringLiteral("绘图(&D)"), 100);
        QMetaObject::connectSlotsByName(dock);
    }
};

DockWidgetPostArrowField::DockWidgetPostArrowField(QString title, QWidget* parent)
    : GvDockWidget(parent), ui(new Ui_DockWidgetPostArrowField)
{
    ui->setupUi(this);
    // Needs the list view from setupUi. As a member it is destroyed before the base class deletes
    // the child widgets, so the view still exists at that point.
    lists = std::make_unique<GvPostLists>(ui->listView, this);
    ui->checkBox->setChecked(true);
    setObjectName(QStringLiteral("DockWidgetPostArrowField"));
    setWindowTitle(title);
}

DockWidgetPostArrowField::~DockWidgetPostArrowField()
{
    delete ui;
}

void DockWidgetPostArrowField::load(femStates* states)
{
    if (!states)
        return;
    // Stored first because the quantity names depend on it, and kept so that the button sends the
    // kind that matches the listed names.
    sttsKind = states->getKind();
    lists->load(ui->comboBox, states->getSteteNames(), femArrowFieldNames(sttsKind));
}

void DockWidgetPostArrowField::on_pushButton_clicked()
{
    // Without a state or a quantity the builders would draw from nothing.
    QStringList fields = lists->commandFields(ui->comboBox, ui->checkBox);
    if (fields.isEmpty()) {
        Q_EMIT sig_msg(GvPostLists::noResultsText());
        return;
    }
    // The command name goes in front and the kind at the end, around the fields from GvPostLists.
    // The emptiness test must come before this, since afterwards the list is never empty.
    fields.prepend(QStringLiteral("drawArrowField"));
    fields << QString::number(sttsKind);
    Q_EMIT sig_command(fields.join(QLatin1Char(',')));
}
