// Streams and files of the material table: the shift part of the model
// file, the plain stream file, the earlier release's text list.
#include "gvmaterials.h"

#include "gvmatparamnames.h"
#include "gvstream.h"
#include "gvtextcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

void saveMatrix(QDataStream& s, const QList<QVector<int>>& matrix)
{
    s << qint32(matrix.size());
    for (const QVector<int>& row : matrix) {
        s << qint32(row.size());
        for (int id : row)
            s << qint32(id);
    }
}

// One matrix record: a count of vectors, each a count of ids. Every count
// is bounded by the bytes left; false on a short or damaged record.
bool readMatrix(QDataStream& s, QList<QVector<int>>& matrix)
{
    matrix.clear();
    qint32 rows = 0;
    if (!GvStream::readCount(s, rows, 4))
        return false;
    for (qint32 r = 0; r < rows; ++r) {
        qint32 n = 0;
        if (!GvStream::readCount(s, n, 4))
            return false;
        QVector<int> row(n);
        for (qint32 i = 0; i < n; ++i) {
            qint32 id = 0;
            s >> id;
            row[i] = id;
        }
        if (!GvStream::ok(s))
            return false;
        matrix << row;
    }
    return true;
}

// A number field of a text-list line: blanks around it ignored, anything
// that is not a number reads 0. False when the line has no such field.
bool realField(const QStringList& fields, int i, double& value)
{
    if (i >= fields.size())
        return false;
    bool ok = false;
    value = fields.at(i).trimmed().toDouble(&ok);
    if (!ok)
        value = 0;
    return true;
}

bool wholeField(const QStringList& fields, int i, int& value)
{
    if (i >= fields.size())
        return false;
    bool ok = false;
    value = fields.at(i).trimmed().toInt(&ok);
    if (!ok)
        value = 0;
    return true;
}

} // namespace

// ---- shift part of the model file ----------------------------------------------

void GvMaterials::stream_save_7dot7(QDataStream* s) const
{
    const GvTreeModel none(QStringLiteral(""));
    (matShiftTable_seep ? matShiftTable_seep : &none)->stream_save(s);
    (matShiftTable_stress ? matShiftTable_stress : &none)->stream_save(s);
    saveMatrix(*s, matShiftmatrix_seep);
    saveMatrix(*s, matShiftmatrix_stress);
}

bool GvMaterials::stream_read_7dot7(QDataStream* s)
{
    // 1. The four records in order, each taken only when read whole; the
    //    first damaged one ends the reading. A table the document did not
    //    set is read past.
    GvTreeModel seepScratch(QStringLiteral("")), stressScratch(QStringLiteral(""));
    GvTreeModel* seepTable = matShiftTable_seep ? matShiftTable_seep : &seepScratch;
    GvTreeModel* stressTable = matShiftTable_stress ? matShiftTable_stress : &stressScratch;
    QList<QVector<int>> seepMatrix, stressMatrix;
    bool seepMatrixRead = false, stressMatrixRead = false;
    const bool whole = seepTable->stream_read(s) && stressTable->stream_read(s)
                    && (seepMatrixRead = readMatrix(*s, seepMatrix))
                    && (stressMatrixRead = readMatrix(*s, stressMatrix));
    if (seepMatrixRead)
        matShiftmatrix_seep = seepMatrix;
    if (stressMatrixRead)
        matShiftmatrix_stress = stressMatrix;

    // 2. A table that came back empty starts with no shift.
    if (matShiftTable_seep && matShiftTable_seep->rowCount() == 0)
        matShifTable_initialize_seep();
    if (matShiftTable_stress && matShiftTable_stress->rowCount() == 0)
        matShifTable_initialize_stress();

    // 3. A matrix the stream did not give whole, or one naming a material
    //    the table does not have, follows its table again.
    if (!seepMatrixRead || !shiftMatrixValid(matShiftmatrix_seep))
        matShiftmatrix_update_seep();
    if (!stressMatrixRead || !shiftMatrixValid(matShiftmatrix_stress))
        matShiftmatrix_update_stress();
    return whole;
}

// ---- files -------------------------------------------------------------------------

bool GvMaterials::saveas(QString path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream s(&file);
    GvStream::setup(s);
    stream_save(&s);
    if (!GvStream::ok(s)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

GvMaterials* GvMaterials::fromByteArray1(QByteArray bytes)
{
    auto table = new GvMaterials;
    if (!table->fromByteArray(bytes)) {
        delete table;
        return nullptr;
    }
    return table;
}

bool GvMaterials::read70Mat(QString path)
{
    // 1. The whole file, GBK text, as lines without their line ends.
    if (!QFileInfo::exists(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    QStringList lines = GvTextCodec::fromGbk(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();   // the end of the last line, not a line
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);

    // 2. Sections: a header line, then data lines up to a line that is
    //    blank or the end of the file. The line that ends a section is
    //    tested against the headers after it in the same round.
    enum { Seep, UnitWeight, AboveWater, UnderWater, SectionCount };
    const QString headers[SectionCount] = {QStringLiteral("Kx(m/s)"), QStringLiteral(",容重(KN/m3)"),
                                           QStringLiteral(",有效应力"), QStringLiteral(",_有效应力 ")};
    QList<QStringList> sections(SectionCount);
    qsizetype next = 0;
    while (next < lines.size()) {
        QString line = lines.at(next++);
        for (int h = 0; h < SectionCount; ++h) {
            if (!line.contains(headers[h]) || next >= lines.size())
                continue;
            while (next < lines.size()) {
                line = lines.at(next++);
                if (line.trimmed().isEmpty())
                    break;
                sections[h] << line;
            }
        }
    }

    // 3. One elastic material per seepage line. A field or line that is
    //    missing leaves the default of the new material.
    const MatParam::Index above[] = {MatParam::CEffective, MatParam::FiEffective, MatParam::CCu,
                                     MatParam::FiCu,       MatParam::CTotal,      MatParam::FiTotal,
                                     MatParam::Fi0,        MatParam::DFi,         MatParam::PoreCoefBuild,
                                     MatParam::PoreCoefDrawdown};
    const MatParam::Index under[] = {MatParam::CEffectiveUnder, MatParam::FiEffectiveUnder,
                                     MatParam::CCuUnder,        MatParam::FiCuUnder,
                                     MatParam::CTotalUnder,     MatParam::FiTotalUnder,
                                     MatParam::Fi0Under,        MatParam::DFiUnder,
                                     MatParam::PoreCoefBuildUnder, MatParam::PoreCoefDrawdownUnder};
    auto fieldsOf = [&sections](int section, qsizetype k) {
        return k < sections.at(section).size() ? sections.at(section).at(k).split(QLatin1Char(','))
                                               : QStringList();
    };
    for (qsizetype k = 0; k < sections.at(Seep).size(); ++k) {
        AddMat(int(MatType::Elastic), QStringLiteral("mat70_%1").arg(k + 1));
        GvMaterial* m = last();
        double v = 0;
        int w = 0;

        // Kx, Ky, Kz, porosity, specific yield (Kz has no row).
        const QStringList seep = fieldsOf(Seep, k);
        const MatParam::Index seepCaptions[] = {MatParam::Kx, MatParam::Ky, MatParam::Kz, MatParam::Porosity,
                                                MatParam::SpecificYield};
        for (int f = 0; f < 5; ++f)
            if (realField(seep, f + 1, v))
                m->SetValue(matParamNames[seepCaptions[f]], v);

        // Unit weights from field 2, then the two options as whole numbers.
        const QStringList unit = fieldsOf(UnitWeight, k);
        if (realField(unit, 2, v))
            m->SetValue(matParamNames[MatParam::Gamma], v);
        if (realField(unit, 3, v))
            m->SetValue(matParamNames[MatParam::GammaBuoyant], v);
        if (wholeField(unit, 4, w))
            m->SetValue(matParamNames[MatParam::NewFill], w);
        if (wholeField(unit, 5, w))
            m->SetValue(matParamNames[MatParam::Nonlinear], w);

        const QStringList up = fieldsOf(AboveWater, k);
        const QStringList down = fieldsOf(UnderWater, k);
        for (int f = 0; f < 10; ++f) {
            if (realField(up, f + 1, v))
                m->SetValue(matParamNames[above[f]], v);
            if (realField(down, f + 1, v))
                m->SetValue(matParamNames[under[f]], v);
        }
    }
    return true;
}
