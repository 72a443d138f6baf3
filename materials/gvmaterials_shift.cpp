// The material-shift tables and matrices of the material table.
#include "gvmaterials.h"

#include "gvmatinformation.h"
#include "gvtreeitem.h"

namespace {

// Cell kinds of the shift tables.
enum CellKind { Number = 2, NamedColour = 9 };

} // namespace

void GvMaterials::matChanged()
{
    matShifTable_initialize_seep();
    matShifTable_initialize_stress();
    emit sig_matChanged();
}

void GvMaterials::matShifTable_initialize_seep()
{
    initializeShiftTable(matShiftTable_seep, false, matShiftmatrix_seep);
}

void GvMaterials::matShifTable_initialize_stress()
{
    initializeShiftTable(matShiftTable_stress, true, matShiftmatrix_stress);
}

void GvMaterials::matShiftmatrix_update_seep()
{
    rebuildShiftMatrix(matShiftTable_seep, matShiftmatrix_seep);
}

void GvMaterials::matShiftmatrix_update_stress()
{
    rebuildShiftMatrix(matShiftTable_stress, matShiftmatrix_stress);
}

void GvMaterials::initializeShiftTable(GvTreeModel* table, bool stress, QList<QVector<int>>& matrix)
{
    if (!table) {
        matrix.clear();
        return;
    }
    // 1. What may stand for each material: in seepage any material of its
    //    class, in stress any of its type.
    GvMatInformation info;
    getMatInformation(info);
    const int n = int(info.names.size());
    QList<QVariant> choices;
    for (int j = 0; j < n; ++j)
        choices << QVariant(stress ? info.getMatNameColorList_byType(info.types.at(j))
                                   : info.getMatNameColorList_byClass(info.classes.at(j)));

    // 2. An empty table with one column per material after the step column.
    table->clear();
    table->setColumnCount(1 + n);
    QStringList headers{stress ? QStringLiteral("加载步") : QStringLiteral("工况")};
    headers << info.names;
    table->setHorizontalHeaderLabels(headers);

    // 3. Every step starts with each material standing for itself.
    for (int r = 0; r < shiftSteps; ++r) {
        QList<QStandardItem*> row{new GvTreeItem(r, Number, 0, false)};
        for (int j = 0; j < n; ++j)
            row << new GvTreeItem(info.names.at(j), NamedColour, choices.at(j), true);
        table->appendRow(row);
    }
    rebuildShiftMatrix(table, matrix);
}

void GvMaterials::rebuildShiftMatrix(const GvTreeModel* table, QList<QVector<int>>& matrix)
{
    matrix.clear();
    if (!table)
        return;
    const QList<QString> names = getMatNames();
    for (int r = 0; r < table->rowCount(); ++r) {
        QVector<int> ids;
        const int cells = table->numOfColume(r);
        for (int c = 1; c < cells; ++c) {
            const QStandardItem* cell = table->item(r, c);
            ids << int(names.indexOf(cell ? cell->text() : QString()));
        }
        matrix << ids;
    }
}

int GvMaterials::shiftedId(const QList<QVector<int>>& matrix, int step, int id) const
{
    if (step < 0 || matrix.isEmpty() || matrix.first().isEmpty())
        return id;
    // Outside the matrix (a material added since the last rebuild, a step
    // past the table) nothing is shifted; nor is an entry that names no
    // material of the table any more.
    if (step >= matrix.size() || id < 0 || id >= matrix.at(step).size())
        return id;
    const int shifted = matrix.at(step).at(id);
    if (shifted < -1 || shifted >= count())
        return id;
    return shifted;
}

int GvMaterials::matId_atSeepStep(int step, int id) const
{
    return shiftedId(matShiftmatrix_seep, step, id);
}

int GvMaterials::matId_atStressStep(int step, int id) const
{
    return shiftedId(matShiftmatrix_stress, step, id);
}

void GvMaterials::getSeepkxkykzmu(int step, int id, double& kx, double& ky, double& kz, double& mu)
{
    kx = ky = kz = mu = 0;
    const int m = matId_atSeepStep(step, id);
    if (m < 0 || m >= count())
        return;   // no material: impervious
    at(m)->getSeepkxkykzmu(kx, ky, kz, mu);
}

bool GvMaterials::shiftMatrixValid(const QList<QVector<int>>& matrix) const
{
    for (const QVector<int>& row : matrix)
        for (int id : row)
            if (id < -1 || id >= count())
                return false;
    return true;
}
