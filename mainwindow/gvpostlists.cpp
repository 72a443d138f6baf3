/*
 * Fills a step box and a variable list and turns the user's choice into command fields. load
 * empties the list before adding, because AddVarName appends and picks row 0 only when no row is
 * current. The model is the single store of the names; chosenVarName and commandFields read from
 * it.
 */
#include "gvpostlists.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QStringListModel>

GvPostLists::GvPostLists(QListView* list, QObject* owner)
    : list(list), model(new QStringListModel(owner))
{
    list->setModel(model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void GvPostLists::SetStepNum(QComboBox* box, const QStringList& names, int current)
{
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(current);
}

void GvPostLists::load(QComboBox* stepBox, const QStringList& stepNames, const QStringList& varNames)
{
    ClearVarNames();
    // The last step becomes current; with no names this is -1, no entry, and canSend then refuses.
    SetStepNum(stepBox, stepNames, int(stepNames.size()) - 1);
    AddVarNames(varNames);
}

void GvPostLists::ClearVarNames()
{
    model->removeRows(0, model->rowCount());
}

void GvPostLists::AddVarName(const QString& name)
{
    const int row = model->rowCount();
    model->insertRows(row, 1);
    model->setData(model->index(row), name, Qt::EditRole);
    if (model->rowCount() > 0 && !list->currentIndex().isValid())
        list->setCurrentIndex(model->index(0));
}

void GvPostLists::AddVarNames(const QStringList& names)
{
    for (const QString& name : names)
        AddVarName(name);
}

QString GvPostLists::chosenVarName() const
{
    const QStringList rows = model->stringList();
    if (rows.isEmpty())
        return {};
    const int row = list->currentIndex().row();
    // value() gives an empty string for a row out of range.
    return rows.value(row < 0 ? 0 : row);
}

bool GvPostLists::canSend(const QComboBox* stepBox) const
{
    return stepBox->currentIndex() >= 0 && model->rowCount() > 0;
}

QStringList GvPostLists::commandFields(const QComboBox* stepBox, const QCheckBox* newDrawing) const
{
    if (!canSend(stepBox))
        return {};
    // With the third step, a ticked box and quantity X, the fields are 2, 1 and X.
    return {QString::number(stepBox->currentIndex()),
            newDrawing->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), chosenVarName()};
}

QString GvPostLists::noResultsText()
{
    return QStringLiteral("没有可用的计算结果,请先载入结果!");
}
