#pragma once
// The table of the sections table window: one row per section of a working
// copy of a section list, with its main hydraulic figures. Renaming a
// section in the 名称 column renames it in the working copy; the caller's
// list is written only when the window saves.
#include "gvtreemodel.h"
#include "gvwaterneteditors_export.h"
#include "gvwnsections.h"

class GVWATERNETEDITORS_EXPORT GvWNSectionsModel : public GvTreeModel
{
    Q_OBJECT

public:
    enum Column { Id, Name, Bottom, Depth, MaxArea, MaxPerimeter, Roughness, Kind, ColumnCount };

    // A working copy of `sections` (not owned), one row per section.
    explicit GvWNSectionsModel(GvWNSections* sections);

    // The row of `s`: appended for row -1, else inserted at `row`; the ids
    // are renumbered.
    void AddSectionToTable(GvWNSection* s, int row);
    // The id column becomes 1, 2, 3 ... from the top.
    void sortIndex();

    GvWNSections workingSections;              // row i is section i
    GvWNSections* sourceSections = nullptr;    // the caller's list

protected Q_SLOTS:
    void slot_itemChanged(QStandardItem* item) override;
};
