#pragma once
// The load-step boxes and the variable list that every post-processing
// page fills the same way: one entry per result state (its name), one row
// per quantity the page offers, and the rule that picks the row a command
// uses.
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QListView;
class QObject;
class QStringListModel;

class GvPostLists
{
public:
    // Makes the list's model, a Qt child of `owner`, and shows it in the
    // list, which gets no edit triggers.
    GvPostLists(QListView* list, QObject* owner);

    // Replaces the box's entries by the names and makes entry `current`
    // current (-1: none).
    static void SetStepNum(QComboBox* box, const QStringList& names, int current);

    // What `load` does on the one-box pages: the steps with the last one
    // current, then the rows with the first one current.
    void load(QComboBox* stepBox, const QStringList& stepNames, const QStringList& varNames);

    void ClearVarNames();
    // Appends a row; row 0 becomes current when no row is.
    void AddVarName(const QString& name);
    void AddVarNames(const QStringList& names);

    // The current row's text, row 0's when no row is current; empty while
    // the list has no rows.
    QString chosenVarName() const;
    // A command has a state and a quantity to name: the box has a current
    // entry and the list has rows.
    bool canSend(const QComboBox* stepBox) const;
    // The fields every drawing command starts with: the step, "1" or "0"
    // for a new drawing, the chosen quantity; empty when it cannot send.
    QStringList commandFields(const QComboBox* stepBox, const QCheckBox* newDrawing) const;
    // The line a page writes when it refuses a command for want of results.
    static QString noResultsText();

private:
    QListView* list;
    QStringListModel* model;
};
