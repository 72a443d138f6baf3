// The message box of the material tools, apart from the tools so that it
// is the only place that needs widgets.
#include "gvmattools.h"

#include "gvmsg.h"

#include <QMessageBox>

void GvMatTools::tellNotEstimated(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok);
    GvMsg::execModal(&box);
}
