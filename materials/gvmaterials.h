#pragma once
// The material table of a model: one top-level row per material (type word,
// name, colour) with its parameter groups below. A material's id is its row.
//
// Every lookup hands out the same handle, re-pointed at the row asked for:
// take what you need from it (or copy it) before calling the table again.
//
// The table also keeps, per seepage load case and per stress load step, the
// material that stands for each material (the shift tables, edited by the
// user, and the integer matrices derived from them that the solvers read).
#include "gvmaterial_export.h"
#include "gvmaterial.h"
#include "gvtreemodel.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QVector>

#include <memory>

class GvMatInformation;

class GVMATERIAL_EXPORT GvMaterials : public GvTreeModel
{
    Q_OBJECT
public:
    GvMaterials();
    ~GvMaterials() override;

    // The two shift tables; created, owned and set by the document.
    GvTreeModel* matShiftTable_seep = nullptr;
    GvTreeModel* matShiftTable_stress = nullptr;

    // Rows of the shift tables: load cases or steps 0-99.
    static constexpr int shiftSteps = 100;

    // ---- lookups -----------------------------------------------------------
    int count() const;
    // The handle on material id; a handle on no row when id is outside the
    // table.
    GvMaterial* at(int id) const;
    GvMaterial* last() const;
    // Null when id is outside 0 .. count() - 1.
    GvMaterial* getMatById(int id);
    // First material whose name equals `name`, both with white space
    // simplified; -1 when none.
    int getMatId(QString name) const;
    QString getMatName(int id);
    // White when no material bears the name.
    QColor getColor(QString name);
    QList<QColor> getColors();
    QList<QString> getMatNames();
    QList<int> matNames2matIDs(QStringList names) const;
    // Appends the names, then the colours, of the beams (1d) or of the
    // continuum materials and those of unknown type (2d).
    void GetNameColor_1d(QList<QVariant>* list);
    void GetNameColor_2d(QList<QVariant>* list);
    // Colours, names, type codes and classes in id order; an unknown type
    // has class -1.
    void getMatInformation(GvMatInformation& info);
    // Materials other than contacts whose Kx and Ky are both 0.
    QList<int> getListOfNonSeepMatId() const;
    // Largest and smallest Kx or Ky over all materials (m/s); -1e30 and 1e30
    // for an empty table.
    double getSeepMaxK();
    double getSeepMinK();
    // The beam with the largest E A I; -1 when none is above 0.
    int getMaxBeamMatId();

    // ---- changes -------------------------------------------------------------
    // Appends a material of type 0-4 with its default parameters and the
    // palette colour for the current count. Another type is refused (false,
    // table unchanged). The shift tables are not touched.
    bool AddMat(int type, QString name);
    // Appends "1" to every name that repeats an earlier one, and says so
    // once in an information box.
    void checkSameName();

    // ---- material shift ------------------------------------------------------
    // Re-initialises both shift tables for the current materials and emits
    // sig_matChanged.
    void matChanged();
    void matShifTable_initialize_seep();
    void matShifTable_initialize_stress();
    void matShiftmatrix_update_seep();
    void matShiftmatrix_update_stress();
    // The material that stands for `id` in a case or step; -1 for none. The
    // id itself when step is negative, no shift is set, or step or id lie
    // outside the matrix.
    int matId_atSeepStep(int step, int id) const;
    int matId_atStressStep(int step, int id) const;
    // Kx, Ky, Kz (m/s) and specific yield of the material that stands for
    // `id` in seepage case `step` (no shift when step < 0); all 0 when no
    // material stands there.
    void getSeepkxkykzmu(int step, int id, double& kx, double& ky, double& kz, double& mu);
    // The matrices as last rebuilt or read: one vector per case or step,
    // indexed by material id.
    const QList<QVector<int>>& matShiftmatrixSeep() const { return matShiftmatrix_seep; }
    const QList<QVector<int>>& matShiftmatrixStress() const { return matShiftmatrix_stress; }

    // ---- report tables -------------------------------------------------------
    // Head line, then one line per material of type at most 2.
    QStringList makeSlopeMatTable();
    QStringList makeSeepMatTable();

    // ---- streams and files ---------------------------------------------------
    // The shift part of the model file: both tables, then both matrices.
    void stream_save_7dot7(QDataStream* s) const;
    // Reads the shift part. Each of the four records is taken only when read
    // whole; reading stops at the first damaged record and the result is
    // false. Afterwards an empty table is initialised, and a matrix that was
    // not read whole or names no material of the table is rebuilt from its
    // table.
    bool stream_read_7dot7(QDataStream* s);
    // The table stream alone as the whole file; the old file stays when the
    // write fails (false).
    bool saveas(QString path);
    // Appends the materials of an earlier release's comma-separated list
    // (GBK text). False, and nothing changed, when the file cannot be read.
    bool read70Mat(QString path);
    // A new table from an uncompressed table stream; null when the bytes
    // are no table stream. The caller owns it.
    static GvMaterials* fromByteArray1(QByteArray bytes);

signals:
    void sig_matChanged();

private slots:
    // Keeps the I and A notes of a beam section current.
    void slot_itemChanged(QStandardItem* item) override;

private:
    void initializeShiftTable(GvTreeModel* table, bool stress, QList<QVector<int>>& matrix);
    void rebuildShiftMatrix(const GvTreeModel* table, QList<QVector<int>>& matrix);
    int shiftedId(const QList<QVector<int>>& matrix, int step, int id) const;
    bool shiftMatrixValid(const QList<QVector<int>>& matrix) const;
    // Shown by checkSameName.
    static void tellNamesChanged();

    QList<QVector<int>> matShiftmatrix_seep;
    QList<QVector<int>> matShiftmatrix_stress;
    std::unique_ptr<GvMaterial> sharedMat;
};
