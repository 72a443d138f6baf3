#pragma once
// Kinds of a typed cell (GvTreeItem, role 33): what the cell holds, what it
// shows and which editor GvItemDelegate opens. Table files and the column
// lists of typed tables store them: never renumber. 7, 8 and unknown
// numbers have no use (nothing shown, no editor).
#include <QList>

#include <initializer_list>

enum class CellKind : int {
    Caption = -1,       // read-only label, shown as it is
    Hidden = 0,         // painted as nothing
    Colour = 1,         // QColor, shown as "RGB=[r,g,b]" with a swatch
    WholeNumber = 2,    // int 0..1 000 000
    SignedNumber = 3,   // int -1 000 000..1 000 000; shown once edited
    Real = 4,           // double (or its text)
    Text = 5,           // string
    Check = 6,          // bool, a check box
    NamedColour = 9,    // name; choices: m names, then their m colours
    SmallNumber = 10,   // int 0..1000
    Layer = 11,         // layer name; choices: m names, then m visibility flags
    OnOff = 12,         // int, 1 on
    Choice = 13,        // text; choices: the entries offered
    TextList = 14,      // string list, its first entry shown
    Date = 15,          // QDate
    CalendarDate = 16,  // QDate picked on a calendar
    DateTime = 17,      // QDateTime
    BeamSection = 18    // owner-defined, shown as "..."
};

// The stored form of a list of kinds (one per column of a typed table).
inline QList<int> cellKinds(std::initializer_list<CellKind> kinds)
{
    QList<int> stored;
    for (CellKind k : kinds)
        stored << int(k);
    return stored;
}
