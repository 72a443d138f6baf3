#pragma once
// The page that attaches named things to a drawn channel: cross-sections
// and flow structures at a point picked on the drawing, or boundary
// conditions by name alone. Its window title says which. The host fills the
// list and carries out the commands, "<title>,<name>,x,y" (the picked point
// as the view gives it) or "<title>,<name>".
#include "gvdockwidget.h"
#include "gvwaternetdriver_export.h"

#include <QStringList>

class QListWidget;

class GVWATERNETDRIVER_EXPORT DockWidgetStreamlineDefine : public GvDockWidget
{
    Q_OBJECT

public:
    // "设置河道断面", "设置过流建筑物" or "设置边界条件".
    DockWidgetStreamlineDefine(QString title, QWidget* parent);

    // Replaces the list by the names, in order.
    void loadListNames(QList<QString> names);

protected:
    void pointPicked(QString word, QList<QPointF>* points, int state) override;
    void hideEvent(QHideEvent* event) override;

private Q_SLOTS:
    void on_pushButton_clicked();     // "添加到河道>"
    void on_pushButton_2_clicked();   // "结束": hides the page

private:
    bool takesPoint() const;

    QListWidget* listWidget = nullptr;
    // A pick this page asked for and has not had its answer: pages of
    // sections and of structures ask with the same word, and each page
    // hears every answer.
    bool picking = false;
};
