/*
 * Keeps a dock page under its window's control: it refuses to close or toggle itself and passes
 * pick answers to an overridable handler.
 */
#include "gvdockwidget.h"

#include <QAction>
#include <QCloseEvent>

GvDockWidget::GvDockWidget(QWidget* parent) : QDockWidget(parent)
{
    toggleViewAction()->setEnabled(false);
}

void GvDockWidget::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void GvDockWidget::slot_pointPicked(QString word, QList<QPointF>* points, int state)
{
    pointPicked(word, points, state);
}

void GvDockWidget::pointPicked(QString, QList<QPointF>*, int) {}
