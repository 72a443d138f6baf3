#pragma once
// Factories of the programs' action groups. Each returns a new group, which
// the caller owns; the int is the group's id, by which windows pick groups.
// The display texts are the commands' identities: windows tell commands
// apart by comparing an action's text.
#include "gvmainwindow_export.h"

class GvActionGroup;

class GVMAINWINDOW_EXPORT GvCommonAction
{
public:
    // Drawing editor.
    static GvActionGroup* Actions_file(int id);
    static GvActionGroup* Actions_file_wn(int id);
    static GvActionGroup* Actions_textHeight(int id);
    static GvActionGroup* Actions_cadView(int id);
    static GvActionGroup* Actions_cadDraw(int id);
    static GvActionGroup* Actions_cadModify(int id);
    static GvActionGroup* Actions_snap(int id);
    static GvActionGroup* Actions_wmf(int id);

    // Analyses.
    static GvActionGroup* Actions_Model(int id);
    static GvActionGroup* Actions_Seep(int id);
    static GvActionGroup* Actions_seepSurvey(int id);
    static GvActionGroup* Actions_load(int id);
    static GvActionGroup* Actions_Slope(int id);
    static GvActionGroup* Actions_Stress(int id);
    static GvActionGroup* Actions_RetWall(int id);
    static GvActionGroup* Actions_Post(int id);
    static GvActionGroup* Actions_PostStress(int id);
    static GvActionGroup* Actions_Tools(int id);
    static GvActionGroup* Actions_help(int id);

    // Hydraulic structures, water networks, settlement and sensors.
    static GvActionGroup* stable(int id);
    static GvActionGroup* stable_stress_slope(int id);
    static GvActionGroup* stable_load(int id);
    static GvActionGroup* stable_seep(int id);
    static GvActionGroup* waterNet_model(int id);
    static GvActionGroup* waterNet_solv(int id);
    static GvActionGroup* waterNet_section(int id);
    static GvActionGroup* waterNet_Curves(int id);
    static GvActionGroup* settlement(int id);
    static GvActionGroup* pintewick(int id);
};
