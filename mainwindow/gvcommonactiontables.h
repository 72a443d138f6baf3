#pragma once
// The entries of every action group as data, one row per entry in display
// order. A row's text is the command's identity: every character counts.
#include <QKeySequence>
#include <span>

namespace gvactions {

enum class Place { Both, Menu, ToolBar };

struct Shortcut {
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    const char* keys = nullptr;  // key-sequence text when no standard key
};

struct Row {
    const char* text;    // null: a separator
    const char* icon;    // null: no icon, a menu entry only; "": the icon-path form with no path
    const char* tip;     // "": the text serves as tip
    Place place;
    Shortcut shortcut = {};
    bool checkable = false;
};

struct GroupDef {
    const char* name;
    bool makesMenu;      // false: the menu is never made
    std::span<const Row> rows;
};

// One definition per factory of GvCommonAction.
extern const GroupDef fileGroup, file_wnGroup, textHeightGroup, cadViewGroup, cadDrawGroup,
    cadModifyGroup, snapGroup, wmfGroup, modelGroup, seepGroup, seepSurveyGroup, loadGroup,
    slopeGroup, stressGroup, retWallGroup, postGroup, postStressGroup, toolsGroup, helpGroup,
    stableGroup, stable_loadGroup, stable_seepGroup, stable_stress_slopeGroup,
    waterNet_modelGroup, waterNet_solvGroup, waterNet_sectionGroup, waterNet_CurvesGroup,
    settlementGroup, pintewickGroup;

} // namespace gvactions
