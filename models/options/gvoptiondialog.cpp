/*
 * Accepts a constant sheet and passes it to addSheet, which copies it.
 */
#include "gvoptiondialog.h"

GvOptionDialog::GvOptionDialog(QWidget* parent)
    : optionDialog(parent)
{
}

void GvOptionDialog::loadData(const PropertyData* sheet)
{
    addSheet(sheet);
}
