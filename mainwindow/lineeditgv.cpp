#include "lineeditgv.h"

#include <QKeyEvent>

lineEditGV::lineEditGV(QWidget* parent) : QLineEdit(parent)
{
    setMinimumHeight(25);
}

void lineEditGV::keyPressEvent(QKeyEvent* event)
{
    // 1. The line edit handles the key as usual.
    QLineEdit::keyPressEvent(event);

    // 2. The keys the view acts on are passed on after that.
    switch (event->key()) {
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F8:
    case Qt::Key_F9:
    case Qt::Key_Delete:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        Q_EMIT lineEditkeyPress(event);
        break;
    default:
        break;
    }

    // 3. Ctrl+S, and only with Control alone.
    if (event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier)
        Q_EMIT lineEditkeyPress(event);
}
