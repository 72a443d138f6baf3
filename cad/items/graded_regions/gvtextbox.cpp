/*
 * Lets QLineEdit handle a key first, then emits its code.
 */
#include "gvtextbox.h"

#include <QKeyEvent>

GvTextBox::GvTextBox(QWidget* parent) : QLineEdit(parent) {}

void GvTextBox::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    Q_EMIT keyPressed(event->key());
}
