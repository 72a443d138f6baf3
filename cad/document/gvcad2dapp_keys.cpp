// Typed lines from the main window's command line, and keys in the view.
#include "gvcad2dapp.h"

#include "gvcadcommand.h"

#include <QKeyEvent>

void GvCAD2dApp::slot_keysfromCommandline(QString line)
{
    if (active)
        command->interpret(line);
}

void GvCAD2dApp::keyPressEvent(QKeyEvent* event)
{
    // The graphics view first.
    GvCAD2d::keyPressEvent(event);
    // Erase, cancel, take the cursor as a point, or hand the text to the window.
    switch (event->key()) {
    case Qt::Key_Delete:
        removeSelected();
        break;
    case Qt::Key_Escape:
        mouseRightButton();
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        inputPointValue(0, snap.snapPoint, 0);
        break;
    default:
        if (!event->text().isEmpty()) {
            Q_EMIT sig_keyFromCad(event->text());
            setDragMode(QGraphicsView::NoDrag);
        }
        break;
    }
}
