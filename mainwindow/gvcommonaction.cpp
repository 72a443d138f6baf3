/*
 * Turns the constant command tables into live action groups. Each factory hands one table and the
 * caller's id to build(), which creates a group, adds the rows in table order and makes the
 * widgets last, since they are filled at that moment. The tables are only read, so calling a
 * factory twice gives two independent groups with their own actions. No group gets a parent here,
 * so the caller must delete it or give it one.
 */
#include "gvcommonaction.h"

#include "gvactiongroup.h"
#include "gvcommonactiontables.h"

namespace {

using gvactions::Place;

// A standard key wins over the text, and UnknownKey means there is none: keys("CTRL+SHIFT+X")
// falls through to the text, while key(QKeySequence::New) gives the platform's binding. With
// neither, the action gets an empty sequence.
QKeySequence shortcutOf(const gvactions::Shortcut& s)
{
    if (s.standard != QKeySequence::UnknownKey)
        return QKeySequence(s.standard);
    if (s.keys)
        return QKeySequence(QString::fromUtf8(s.keys));
    return QKeySequence();
}

// 1. group with its name, 10-point font, no parent; 2. id; 3. the rows in
// order; 4. menu (where the group has one) and tool bar.
GvActionGroup* build(const gvactions::GroupDef& def, int id)
{
    auto* group = new GvActionGroup(QString::fromUtf8(def.name), 10, nullptr);
    group->setId(id);
    for (const gvactions::Row& row : def.rows) {
        // Both differs from ToolBar and from Menu, so it sets both flags; Menu gives true and
        // false, ToolBar false and true.
        const bool inMenu = row.place != Place::ToolBar;
        const bool inToolbar = row.place != Place::Menu;
        if (!row.text) {
            group->AddSeparator(inMenu, inToolbar);
            continue;
        }
        const QString text = QString::fromUtf8(row.text);
        const QString tip = QString::fromUtf8(row.tip);
        // Only a null icon takes the short form, which is menu-only whatever the row's place. An
        // empty path takes the first branch, where AddAction clears the tool-bar flag.
        if (row.icon)
            group->AddAction(text, shortcutOf(row.shortcut), tip, QString::fromUtf8(row.icon),
                             inToolbar, inMenu, row.checkable);
        else
            group->AddAction_NoIcon(text, shortcutOf(row.shortcut), tip, row.checkable);
    }
    // Without this call getMenu() stays null and reMakeMenu() does nothing, even if rows are
    // flagged for the menu.
    if (def.makesMenu)
        group->makeMenu();
    group->makeToolBar();
    return group;
}

} // namespace

GvActionGroup* GvCommonAction::Actions_file(int id) { return build(gvactions::fileGroup, id); }
GvActionGroup* GvCommonAction::Actions_file_wn(int id) { return build(gvactions::file_wnGroup, id); }
GvActionGroup* GvCommonAction::Actions_textHeight(int id) { return build(gvactions::textHeightGroup, id); }
GvActionGroup* GvCommonAction::Actions_cadView(int id) { return build(gvactions::cadViewGroup, id); }
GvActionGroup* GvCommonAction::Actions_cadDraw(int id) { return build(gvactions::cadDrawGroup, id); }
GvActionGroup* GvCommonAction::Actions_cadModify(int id) { return build(gvactions::cadModifyGroup, id); }
GvActionGroup* GvCommonAction::Actions_snap(int id) { return build(gvactions::snapGroup, id); }
GvActionGroup* GvCommonAction::Actions_wmf(int id) { return build(gvactions::wmfGroup, id); }

GvActionGroup* GvCommonAction::Actions_Model(int id) { return build(gvactions::modelGroup, id); }
GvActionGroup* GvCommonAction::Actions_Seep(int id) { return build(gvactions::seepGroup, id); }
GvActionGroup* GvCommonAction::Actions_seepSurvey(int id) { return build(gvactions::seepSurveyGroup, id); }
GvActionGroup* GvCommonAction::Actions_load(int id) { return build(gvactions::loadGroup, id); }
GvActionGroup* GvCommonAction::Actions_Slope(int id) { return build(gvactions::slopeGroup, id); }
GvActionGroup* GvCommonAction::Actions_Stress(int id) { return build(gvactions::stressGroup, id); }
GvActionGroup* GvCommonAction::Actions_RetWall(int id) { return build(gvactions::retWallGroup, id); }
GvActionGroup* GvCommonAction::Actions_Post(int id) { return build(gvactions::postGroup, id); }
GvActionGroup* GvCommonAction::Actions_PostStress(int id) { return build(gvactions::postStressGroup, id); }
GvActionGroup* GvCommonAction::Actions_Tools(int id) { return build(gvactions::toolsGroup, id); }
GvActionGroup* GvCommonAction::Actions_help(int id) { return build(gvactions::helpGroup, id); }

GvActionGroup* GvCommonAction::stable(int id) { return build(gvactions::stableGroup, id); }
GvActionGroup* GvCommonAction::stable_stress_slope(int id) { return build(gvactions::stable_stress_slopeGroup, id); }
GvActionGroup* GvCommonAction::stable_load(int id) { return build(gvactions::stable_loadGroup, id); }
GvActionGroup* GvCommonAction::stable_seep(int id) { return build(gvactions::stable_seepGroup, id); }
// The tables from here on have no tool-bar commands, so getToolbar() returns null for these groups
// and callers must check it.
GvActionGroup* GvCommonAction::waterNet_model(int id) { return build(gvactions::waterNet_modelGroup, id); }
GvActionGroup* GvCommonAction::waterNet_solv(int id) { return build(gvactions::waterNet_solvGroup, id); }
GvActionGroup* GvCommonAction::waterNet_section(int id) { return build(gvactions::waterNet_sectionGroup, id); }
GvActionGroup* GvCommonAction::waterNet_Curves(int id) { return build(gvactions::waterNet_CurvesGroup, id); }
GvActionGroup* GvCommonAction::settlement(int id) { return build(gvactions::settlementGroup, id); }
GvActionGroup* GvCommonAction::pintewick(int id) { return build(gvactions::pintewickGroup, id); }
