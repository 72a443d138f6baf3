#pragma once
// The internal-force page: a load step, bending moment, axial force or
// shear force, and "新图"; one button asks for the diagrams along the beam
// elements, the other for diagrams integrated from the element stresses
// over sections between two lines that the user then picks.
#include "gvdockwidget.h"
#include "gvmainwindow_export.h"

#include <memory>

class GvPostLists;
class femStates;
struct Ui_DockWidgetPostMNQ;

class GVMAINWINDOW_EXPORT DockWidgetPostMNQ : public GvDockWidget
{
    Q_OBJECT

public:
    // Section counts above this are refused: each section is one cut
    // through the mesh.
    static constexpr int maxSections = 1000;

    DockWidgetPostMNQ(QString title, QWidget* parent);
    ~DockWidgetPostMNQ() override;

    // Rebuilds the step box and the three quantities, whatever the kind.
    // A null set changes nothing.
    void load(femStates* states);

private Q_SLOTS:
    void on_pushButton_clicked();    // "梁单元"
    void on_pushButton_2_clicked();  // "实体单元>"
    void on_pushButton_3_clicked();  // ">>" / "<<": the section-count row

private:
    // Step, new-drawing flag and quantity; empty, with the message written,
    // while there is nothing to draw.
    QStringList commonFields();

    Ui_DockWidgetPostMNQ* ui;
    std::unique_ptr<GvPostLists> lists;
    int sttsKind = -1;  // kind of the last loaded set
};
