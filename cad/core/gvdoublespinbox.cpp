/*
 * Lets the base class handle each key first, so keyPressed listeners see the updated value.
 */
#include "gvdoublespinbox.h"

#include <QKeyEvent>

GvDoubleSpinBox::GvDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {}

void GvDoubleSpinBox::keyPressEvent(QKeyEvent* event)
{
    QDoubleSpinBox::keyPressEvent(event);
    Q_EMIT keyPressed(event->key());
}
