#pragma once
// The sections table window: the cross-sections of a water-network data
// base, one row each with its main hydraulic figures. The user adds and
// edits sections in the section editor, copies, deletes and renames them;
// everything happens on a working copy, which "保存并退出" writes back to
// the caller's list (then sig_sectionChanged) and "退出" drops.
#include "gvwaterneteditors_export.h"

#include <QMainWindow>
#include <QModelIndex>

class GvItemDelegate;
class GvWNSection;
class GvWNSections;
class GvWNSectionsModel;
class QTreeView;

class GVWATERNETEDITORS_EXPORT GvWNSectionsTable : public QMainWindow
{
    Q_OBJECT

public:
    // `sections` is not owned and must outlive the window.
    explicit GvWNSectionsTable(GvWNSections* sections);
    ~GvWNSectionsTable() override;

    // The first cell of the current cell's row; invalid without one.
    QModelIndex currentRootModelIndex() const;
    GvWNSectionsModel* model() const { return tableModel; }

    // Tries of a new name before the last candidate is taken.
    static constexpr int maxNameTries = 89999;

Q_SIGNALS:
    void sig_sectionChanged();

public Q_SLOTS:
    void on_deleteSection_clicked();
    void on_AddSection_clicked();
    void on_saveExit_clicked();
    void on_exitWithoutSave_clicked();
    void on_editSection_clicked();
    void slot_newSection(GvWNSection* s);
    void slot_EditedSection(GvWNSection* s);
    void on_copySection_clicked();

private:
    void setUpForm();
    // The current row, or -1 after telling the user to pick one.
    int currentRow();
    // The first of base + suffix(i), i = first, first + 1 ..., that no
    // section of the working copy bears; the last candidate when all are.
    QString freeName(const QString& base, int first, bool underscore) const;

    QTreeView* treeView = nullptr;
    GvItemDelegate* delegate = nullptr;
    GvWNSectionsModel* tableModel = nullptr;
};
