#pragma once
// The section editor: the user draws one river cross-section with ordinary
// drafting items, gives each ground line a Manning roughness ("糙率"),
// checks it (annotation, graphs of the hydraulic tables) and hands it back
// tabulated, with the drawing stored inside it. Opened on no section it
// makes a new one (sig_newSection); opened on a section it makes a
// replacement of the same name (sig_editedSection). The section passed by a
// signal lives only while the signal is delivered: receivers copy it.
#include "gvwndrawwindow.h"
#include "gvwaterneteditors_export.h"

class GvWNSection;

class GVWATERNETEDITORS_EXPORT GvMainwindowSectionDraw : public GvWNDrawWindow
{
    Q_OBJECT

public:
    // The section is only read (name and drawing) and must outlive the
    // window; null for a new section.
    explicit GvMainwindowSectionDraw(GvWNSection* section = nullptr);

    // Appends the drawn ground lines (items of the line types with "糙率",
    // y up) to `s`, tabulates it and stores the drawing in it: 0. A drawing
    // that does not tabulate gets the warning "断面形状有误,": 1. A drawing
    // with no item of the line types closes the window first.
    int makeSection(GvWNSection& s);
    // Puts the edited section's drawing into the editor as one undo step.
    void drawSection();
    // Roughness texts, level marks and horizontal dimensions of the ground
    // lines, each its own undo step.
    void AutoDim();
    // Six graphs of the tables of a section made from the drawing, below it.
    void drawHydaulics();

Q_SIGNALS:
    void sig_newSection(GvWNSection* s);
    void sig_editedSection(GvWNSection* s);

protected:
    bool ownCommand(const QString& text) override;
    void saveAndReturn() override;

private:
    GvWNSection* section = nullptr;   // not owned
};
