#pragma once
// The solve steps of a water-network run: row 0 the steady start, every
// further row an unsteady step that ends at a time (hours from the steady
// start) in equal sub-steps. Extra value 0 holds the element count of the
// reach division, extra value 1 the result switches.
#include "gvtreemodel2.h"
#include "gvwaternetcore_export.h"

class GVWATERNETCORE_EXPORT GvWNJobModel : public GvTreeModel2
{
public:
    enum Column { Id = 0, EndTime = 1, SubSteps = 2, SaveSubSteps = 3, Note = 4 };
    static constexpr int defaultElementCount = 200;

    GvWNJobModel();
    ~GvWNJobModel() override;

    // A step 12 h after the last row's number, in 12 sub-steps.
    void AddRow() override;

    int nSteps() const { return rowCount(); }
    int nSubSteps(int row) const;
    // Start and end time of a step (h).
    double T1(int row) const;
    double T2(int row) const;
    bool saveSubSteps(int row) const;
    // First and last stored state of a step, every sub-step stored and
    // state 0 the steady start.
    int ss1(int row) const;
    int ss2(int row) const;
    // Result switches: water level, discharge, velocity, depth, Froude number.
    bool saveH() const { return resultSwitch(0); }
    bool saveQ() const { return resultSwitch(1); }
    bool saveV() const { return resultSwitch(2); }
    bool saveh() const { return resultSwitch(3); }
    bool saveFr() const { return resultSwitch(4); }

protected:
    // Rewrites the notes of the step rows when an end time or a sub-step
    // count changes.
    void slot_itemChanged(QStandardItem* item) override;

private:
    bool resultSwitch(int i) const;
    QVariant cellValue(int row, int column) const;
};
