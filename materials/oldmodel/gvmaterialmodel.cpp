/*
 * Keeps the earlier material table as a tree of items, one top-level row per material.
 * appendMaterial checks the type code, builds the type word, the groups and their rows, and adds
 * the finished row at the end; matType goes the other way, from the type word back to the code.
 * Both depend on the order of matTypeNames. The captions are spelled out here and not taken from
 * matParamNames, so a text shared with the newer table has to be kept equal by hand.
 */
#include "gvmaterialmodel.h"

#include "gvtreeitem.h"

#include <QList>

#include <iterator>

namespace {

// Cell kinds of the material rows.
enum CellKind { Plain = -1, Colour = 1, Value = 4, Text = 5, Check = 6 };

// Texts are the keys under which the values are found and stored in
// material files: never change a character.
struct Param
{
    // Only the pointer is kept, so it must outlive the item building; the string literals used
    // here do.
    const char* caption;
    QVariant value;
    int kind = Value;
    const char* note = "";
};

// The captions contain Chinese characters, so the literals must reach this call as UTF-8; a
// Latin-1 conversion would change the keys.
QString text(const char* s)
{
    return QString::fromUtf8(s);
}

QStandardItem* addGroup(QStandardItem* parent, const char* group)
{
    auto* item = new GvTreeItem(text(group), Plain, 0, false);
    parent->appendRow(item);
    return item;
}

void addParams(QStandardItem* group, const QList<Param>& params)
{
    for (const Param& p : params)
        group->appendRow(QList<QStandardItem*>{new GvTreeItem(text(p.caption), Plain, 0, false),
                                               new GvTreeItem(p.value, p.kind, 0, true),
                                               new GvTreeItem(text(p.note), Text, 0, false)});
}

QVariant empty()
{
    return QVariant(QStringLiteral(""));
}

void addSeepGroup(QStandardItem* root)
{
    addParams(addGroup(root, "渗流场"), {{"Kx(m/s)", 1e-05}, {"Ky(m/s)", 1e-05}, {"给水度", 0}, {"孔隙率", 0.4}});
}

void addUnitWeightGroup(QStandardItem* root)
{
    addParams(addGroup(root, "容重"), {{"容重(KN/m3)", 21}, {"浮容重(KN/m3)", 11}});
}

void addSlopeGroup(QStandardItem* root)
{
    QStandardItem* slope = addGroup(root, "稳定计算");
    addParams(addGroup(slope, "选项"), {{"是新筑土层", false, Check}, {"采用非线性", false, Check}});
    const char* above[] = {"有效应力 c(KPa)", "有效应力 摩擦角(度)", "固结不排水 c(KPa)", "固结不排水 摩擦角(度)",
                           "总应力 c(KPa)",   "总应力 摩擦角(度)",   "非线性Fi0(度)",     "非线性dFi(度)",
                           "施工期孔压系数",  "降落期孔压系数"};
    QList<Param> up, down;
    for (const char* c : above)
        up << Param{c, empty()};
    // The leading underscore keeps an underwater key distinct from its above-water twin.
    const char* under[] = {"_有效应力 c(KPa)", "_有效应力 摩擦角(度)", "_固结不排水 c(KPa)", "_固结不排水 摩擦角(度)",
                           "_总应力 c(KPa)",   "_总应力 摩擦角(度)",   "_非线性Fi0(度)",     "_非线性dFi(度)"};
    for (const char* c : under)
        down << Param{c, empty()};
    // These two follow the loop because they start at 0.8 instead of empty; they still line up
    // with the last two above-water rows.
    down << Param{"_施工期孔压系数", 0.8} << Param{"_降落期孔压系数", 0.8};
    addParams(addGroup(slope, "水上"), up);
    addParams(addGroup(slope, "水下"), down);
    addParams(addGroup(slope, "十字板"), {{"单位深度c值增量(KPa/m)", empty(), Value, "用于总压力法"},
                                           {"单位深度摩擦角增量(度/m)", empty(), Value, "用于总压力法"}});
}

// The earlier stress groups: captions only, every value empty.
void addStressGroup(QStandardItem* root, const QList<const char*>& captions)
{
    QList<Param> params;
    for (const char* c : captions)
        params << Param{c, empty()};
    addParams(addGroup(root, "应力变形计算"), params);
}

} // namespace

GvMaterialModel::GvMaterialModel() : GvTreeModel(QString())
{
    // Three columns serve both kinds of row: type word, name and colour for a material, and
    // caption, value and note for a parameter.
    setColumnCount(3);
    setHorizontalHeaderLabels({QStringLiteral("参数名称"), QStringLiteral("值"), QStringLiteral("注")});
    // The position in this list is the type code, and the switch in appendMaterial counts on it,
    // so the order must not change.
    matTypeNames << QStringLiteral("弹性材料") << QStringLiteral("邓肯-张(Eb)") << QStringLiteral("邓肯-张(Eu)")
                 << QStringLiteral("梁");
}

GvMaterialModel::~GvMaterialModel() = default;

int GvMaterialModel::count() const
{
    return rowCount();
}

int GvMaterialModel::matType(int row) const
{
    const GvTreeItem* type = childItem(row, 0);
    if (!type)
        return -1;
    // The whole text must match: "梁" gives 3, while the newer table's "矩形截面梁" gives -1.
    return int(matTypeNames.indexOf(type->getValue().toString()));
}

bool GvMaterialModel::appendMaterial(int type, const QString& name, const QColor& colour)
{
    // Checked before anything is allocated, so a refusal leaves neither a half-built row nor stray
    // items.
    if (type < 0 || type >= matTypeNames.size())
        return false;
    auto* root = new GvTreeItem(matTypeNames.at(type), Plain, 0, false);
    const QList<QStandardItem*> row{root, new GvTreeItem(name, Text, 0, true),
                                    new GvTreeItem(colour, Colour, 0, true)};
    const char* duncan[] = {"K", "n", "Rf", "Kur", "C(KPa)", "Fi0(度)", "dFi(度)"};
    QList<const char*> stress;
    switch (type) {
    case 0:
        stress = {"弹模(KPa)", "泊松比"};
        break;
    case 1:
        stress = QList<const char*>(std::begin(duncan), std::end(duncan)) << "Kb" << "m";
        break;
    case 2:
        stress = QList<const char*>(std::begin(duncan), std::end(duncan)) << "G" << "F" << "D";
        break;
    // Reached by type 3 alone while matTypeNames holds four names; a fifth name would pass the
    // check above and land here too.
    default:
        stress = {"截面积(m2)", "惯性矩(m4)"};
        break;
    }
    // A beam has no seepage or slope groups, just unit weight and stress.
    if (type == 3) {
        addUnitWeightGroup(root);
    } else {
        addSeepGroup(root);
        addUnitWeightGroup(root);
        addSlopeGroup(root);
    }
    addStressGroup(root, stress);
    appendRow(row);
    return true;
}

QColor GvMaterialModel::paletteColor(int n)
{
    static const Qt::GlobalColor palette[] = {Qt::green,   Qt::blue,     Qt::cyan,        Qt::magenta,
                                              Qt::yellow,  Qt::darkRed,  Qt::darkGreen,   Qt::darkBlue,
                                              Qt::darkCyan, Qt::darkMagenta, Qt::darkYellow, Qt::red};
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
    // then 11, which is red. 12 gives 0, green again.
    return QColor(palette[((n % 12) + 12) % 12]);
}
