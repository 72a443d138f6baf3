// The one message box of the material table, apart from the table code so
// that it is the only place that needs widgets.
#include "gvmaterials.h"

#include "gvglobal.h"
#include "gvmsg.h"

#include <QMessageBox>

void GvMaterials::tellNamesChanged()
{
    QMessageBox box(QMessageBox::Information, ProductTerravex, QStringLiteral("材料名有重复,已经自动修改,"),
                    QMessageBox::Ok);
    GvMsg::execModal(&box);
}
