// The contact-surface dialog: form, pairs from the mesher geometry, the
// pair table, and the mesh rebuilt with contact elements.
#include "dialogcontactdefine.h"

#include "femconst.h"
#include "femdb.h"
#include "femstates.h"
#include "gvcad2dapp.h"
#include "gvcontactpair.h"
#include "gvitemdelegate.h"
#include "gvlisttools.h"
#include "gvmaterials.h"
#include "gvmeshzones.h"
#include "gvmsg.h"
#include "gvtreeitem.h"
#include "gvtreemodel.h"
#include "nggeofiledata.h"

#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTreeView>

#include <memory>

namespace {

const QString noMesh = QStringLiteral("尚未划分网格，不能定义接触面;");

// Soil materials (types 0, 1, 2) can be surrounded by contact surfaces.
const int firstNonSoilType = 3;

// Both contact element types count, so a mesh holding either kind is treated as already defined by
// meshRefuses().
int contactElements(const femdb* mesh)
{
    return mesh->getNumEleOfType(femConst::Contact4) + mesh->getNumEleOfType(femConst::Contact6);
}

// The material name of a domain of the mesher geometry (numbered from 1):
// its record names the zone entry whose material it is.
QString domainMaterial(const femdb* mesh, int domain)
{
    // Example: domain 3 reads records4.at(2), and the first number of that record is a zero-based
    // index into matNames. A domain or index out of range gives an empty name, which
    // makeContactPair() drops.
    const NgGeoFileData& geo = mesh->getGeoData();
    const GvMeshZones& zones = mesh->getMeshZones();
    if (domain < 1 || domain > geo.records4.size())
        return QString();
    const int entry = geo.records4.at(domain - 1)[0];
    return entry >= 0 && entry < zones.matNames.size() ? zones.matNames.at(entry) : QString();
}

QIcon swatch(const QColor& colour)
{
    QPixmap pixmap(36, 12);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

// The mesh and the pairs are only borrowed. The model is created without a parent, so the
// destructor has to delete it.
DialogContactDefine::DialogContactDefine(femdb* mesh, GvContactPair* pairs)
    : QDialog(nullptr), mesh(mesh), pairs(pairs), model(new GvTreeModel(QStringLiteral("contactPairs")))
{
    // 1. The form.
    setObjectName(QStringLiteral("DialogContactDefine"));
    setWindowTitle(QStringLiteral("定义接触面"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    QFont bold(QStringLiteral("宋体"));
    bold.setBold(true);
    auto* label = new QLabel(QStringLiteral("周围是接触面的材料"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setFont(bold);
    auto* label2 = new QLabel(QStringLiteral("接触面对、接触面材料"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    label2->setFont(bold);
    listWidget = new QListWidget(this);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setMaximumWidth(200);
    treeView = new QTreeView(this);
    treeView->setObjectName(QStringLiteral("treeView"));
    // The object names are what connectSlotsByName() matches: "pushButton_3" leads to
    // on_pushButton_3_clicked(). Renaming a button here without its slot would leave the button
    // dead. Auto-default is off so that Enter does not press one of them.
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    grid->addWidget(label, 0, 0);
    grid->addWidget(label2, 0, 1);
    grid->addWidget(listWidget, 1, 0);
    grid->addWidget(treeView, 1, 1, 1, 4);
    grid->addWidget(button("pushButton_3", QStringLiteral("生成接触面对")), 2, 0);
    grid->addWidget(button("pushButton", QStringLiteral("退出")), 2, 4);
    grid->addWidget(button("pushButton_2", QStringLiteral("生成接触面单元并退出")), 3, 4);
    // Has to come after the buttons exist and carry their names, since it searches the children
    // present at this moment.
    QMetaObject::connectSlotsByName(this);

    // 2. The soil materials, checked when surrounded.
    const GvMatInformation& info = pairs->matInfo;
    for (int i = 0; i < info.names.size(); ++i) {
        // A material with no recorded type falls back to firstNonSoilType and is therefore left
        // out of the list.
        if (info.types.value(i, firstNonSoilType) >= firstNonSoilType)
            continue;
        auto* item = new QListWidgetItem(swatch(info.colors.value(i, Qt::white)), info.names.at(i), listWidget);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The check marks come from the pairs, which outlive the dialog, so a reopened dialog
        // shows the earlier selection.
        item->setCheckState(pairs->contactZoneMaterials.contains(info.names.at(i)) ? Qt::Checked : Qt::Unchecked);
    }

    // 3-5. The pair table.
    model->setHorizontalHeaderLabels(
        {QStringLiteral("材料A"), QStringLiteral("材料B"), QStringLiteral("接触面材料(点击选择)")});
    model->setColumnCount(3);
    // Pairs left from an earlier use of the dialog appear at once, with their chosen contact
    // materials.
    pairToModel(pairs, model);
    treeView->setModel(model);
    // Runs after setModel(), because column widths set while the header has no columns would be
    // ignored.
    setTreeView();
    resize(850, 378);
}

DialogContactDefine::~DialogContactDefine()
{
    // The view is a child widget and is destroyed only after this body, so it lets go of the model
    // before the model is deleted.
    treeView->setModel(nullptr);
    delete model;
}

void DialogContactDefine::setTreeView()
{
    // The view does not take ownership of its delegate, so the dialog is its parent. The check
    // keeps a repeated call from creating a second one.
    if (!delegate) {
        delegate = new GvItemDelegate(this);
        treeView->setItemDelegate(delegate);
    }
    QFont font = treeView->font();
    font.setPointSize(10);
    treeView->setFont(font);
    treeView->setUniformRowHeights(true);
    treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    treeView->collapseAll();
    treeView->header()->setSectionsMovable(false);
    treeView->setColumnWidth(0, 200);
    treeView->setColumnWidth(1, 200);
    treeView->setColumnWidth(2, 150);
}

// --- pairs ----------------------------------------------------------------------------

void DialogContactDefine::makeContactPair(const femdb* mesh, GvContactPair* pairs)
{
    // 1. Candidates: the materials on both sides of every inner segment.
    QList<QPair<QString, QString>> candidates;
    // Elements 2 and 3 are the domain numbers on the two sides of the segment. A number below 1 is
    // no domain, as along the outer edge, and such a segment gives no candidate.
    for (const NgGeoFileData::Record5& s : mesh->getGeoData().records5)
        if (s[2] >= 1 && s[3] >= 1)
            candidates << qMakePair(domainMaterial(mesh, s[2]), domainMaterial(mesh, s[3]));

    // 2-3. Each pair of different materials, one of them surrounded, once.
    pairs->clear();
    // A reference read after clear(), so this relies on clear() leaving contactZoneMaterials in
    // place.
    const QStringList& surrounded = pairs->contactZoneMaterials;
    for (const auto& [a, b] : std::as_const(candidates)) {
        // Example with "墙" surrounded: 土/墙 passes, 土/土 is dropped as one material, and two
        // different materials that are both not surrounded are dropped as well.
        if (a == b || a.isEmpty() || b.isEmpty() || (!surrounded.contains(a) && !surrounded.contains(b)))
            continue;
        // The pair is looked up in both orders, so 墙/土 after 土/墙 adds nothing. The first segment
        // found decides which material stands in column A.
        bool known = false;
        for (int i = 0; i < pairs->firstMaterials.size() && !known; ++i) {
            const QString& p = pairs->firstMaterials.at(i);
            const QString& q = pairs->secondMaterials.at(i);
            known = (p == a && q == b) || (p == b && q == a);
        }
        if (known)
            continue;
        pairs->firstMaterials << a;
        pairs->secondMaterials << b;
        // The empty name keeps the three lists equally long, since index i means the same pair in
        // each. Making the pairs again therefore also discards contact materials chosen before.
        pairs->contactMaterials << QString();
    }
}

void DialogContactDefine::pairToModel(GvContactPair* pairs, GvTreeModel* model)
{
    model->clearItems();
    // One list of choices serves the third cell of every row.
    const QList<QVariant> choices = pairs->matInfo.getMatNameColorList_byClass(2);
    for (int i = 0; i < pairs->firstMaterials.size(); ++i) {
        const QString a = pairs->firstMaterials.at(i);
        const QString b = pairs->secondMaterials.value(i);
        auto* cellA = new GvTreeItem(a, CellKind::Text, QVariant(), false);
        auto* cellB = new GvTreeItem(b, CellKind::Text, QVariant(), false);
        GvTreeItem::setColorDecoration(cellA, pairs->matInfo.getColorbyName(a));
        GvTreeItem::setColorDecoration(cellB, pairs->matInfo.getColorbyName(b));
        auto* contact = new GvTreeItem(pairs->contactMaterials.value(i), CellKind::NamedColour, choices, true);
        model->appendRow({cellA, cellB, contact});
    }
}

void DialogContactDefine::pairFromModel(GvContactPair* pairs, const GvTreeModel* model)
{
    // The table replaces the stored pairs completely. It expects rows as pairToModel() builds
    // them, with items in the first two columns.
    pairs->clear();
    for (int r = 0; r < model->rowCount(); ++r) {
        pairs->firstMaterials << model->item(r, 0)->text();
        pairs->secondMaterials << model->item(r, 1)->text();
        // The chosen name, not the cell's text: a cell with no choice shows
        // a placeholder word that names no material.
        const QStandardItem* contact = model->item(r, 2);
        pairs->contactMaterials << (contact ? contact->data(GvTreeItem::ValueRole).toString() : QString());
    }
}

void DialogContactDefine::IniContactPair(femdb* mesh, GvContactPair* pairs, GvTreeModel* model)
{
    // The order matters: the table is filled from the pairs just made.
    makeContactPair(mesh, pairs);
    pairToModel(pairs, model);
}

// --- buttons --------------------------------------------------------------------------

bool DialogContactDefine::meshRefuses(const QString& withContacts)
{
    // Tested first, because an empty mesh has no contact elements either and would pass the second
    // test.
    if (mesh->countOfEle() == 0) {
        GvMsg::mbox(noMesh);
        return true;
    }
    if (contactElements(mesh) > 0) {
        GvMsg::mbox(withContacts);
        return true;
    }
    return false;
}

void DialogContactDefine::on_pushButton_3_clicked()
{
    if (meshRefuses(QStringLiteral("已经定义过接触面,修改接触面需要重新划分网格;")))
        return;
    QStringList surrounded;
    for (int i = 0; i < listWidget->count(); ++i)
        if (listWidget->item(i)->checkState() == Qt::Checked)
            surrounded << listWidget->item(i)->text();
    // Stored before IniContactPair(), which reads the selection from the pairs. With nothing
    // checked the table becomes empty.
    pairs->contactZoneMaterials = surrounded;
    IniContactPair(mesh, pairs, model);
    treeView->updateGeometry();
}

void DialogContactDefine::on_pushButton_clicked()
{
    // Pairs made with the other button were written straight into the document's pairs, so they
    // remain after leaving; only the mesh is untouched.
    reject();
}

void DialogContactDefine::on_pushButton_2_clicked()
{
    if (meshRefuses(QStringLiteral("错误:已经定义过接触面,必须重新划分网格后再修改接触面定义;"))) {
        // Unlike the button that makes the pairs, a refusal here also closes the dialog, as
        // rejected, so defineForDocument() leaves the mesh alone.
        reject();
        return;
    }
    pairFromModel(pairs, model);
    // A pair without its contact material would get contact elements of no
    // material: the dialog stays open until every pair has one.
    bool complete = true;
    // The loop does not stop at the first gap, so each incomplete pair gets its own message. A
    // name of blanks counts as missing. A table without rows is complete and is accepted.
    for (int i = 0; i < pairs->firstMaterials.size(); ++i) {
        if (!pairs->contactMaterials.at(i).trimmed().isEmpty())
            continue;
        GvMsg::mbox(QStringLiteral("%1和%2之间没有定义接触面材料(应该预先在材料表添加接触面材料参数,在此界面进行选择);")
                        .arg(pairs->firstMaterials.at(i), pairs->secondMaterials.at(i)));
        complete = false;
    }
    if (complete)
        accept();
}

// --- contact elements -----------------------------------------------------------------

void DialogContactDefine::makeDb_WithContact(const GvMaterials* materials, femdb* mesh, GvContactPair* pairs)
{
    // 1-2. The surrounded materials.
    if (pairs->contactZoneMaterials.isEmpty())
        return;
    const QList<int> surrounded = materials->matNames2matIDs(pairs->contactZoneMaterials);

    // 3. The rest of the mesh.
    const QList<int> rest = GvListTools::cut_int(mesh->getMeshZones().matIds, surrounded);
    // The sub-meshes arrive as raw pointers, and the unique_ptr frees them when the work is done.
    std::unique_ptr<femdb> joined(mesh->makeSubDb_mat(rest, true));

    // 4. Each surrounded material joined to it through contact elements.
    for (int id : surrounded) {
        // joined grows with each turn, so a second surrounded material is matched against a mesh
        // that already holds the first, and contacts between the two can be made as well.
        std::unique_ptr<femdb> single(mesh->makeSubDb_mat({id}, true));
        joined->AddDb_makeContact(single.get(), pairs);
    }

    // 5. Into the document's mesh, which keeps what it was meshed from.
    joined->setGeoData(mesh->getGeoData());
    joined->setMeshZones(mesh->getMeshZones());
    for (int i = 0; i < 10; ++i)
        joined->setXdata(i, mesh->getXdata(i));
    joined->cloneTo(mesh);
}

bool DialogContactDefine::defineForDocument(GvCAD2dApp* document)
{
    GvContactPair* pairs = document->getContactPair();
    // Filled before the dialog is built, because its constructor reads the names, types and
    // colours for the list and the table.
    document->getMaterials()->getMatInformation(pairs->matInfo);
    femdb* mesh = document->getMesh();
    DialogContactDefine dialog(mesh, pairs);
    if (GvMsg::execModal(&dialog) != QDialog::Accepted)
        return false;
    // An accepted dialog with nothing surrounded would make makeDb_WithContact() return without a
    // change, so the results are kept and the caller is told that nothing was rebuilt.
    if (pairs->contactZoneMaterials.isEmpty())
        return false;
    makeDb_WithContact(document->getMaterials(), mesh, pairs);
    // Results of the old mesh no longer fit it.
    document->getSeepStates()->clear();
    document->getStressStates()->clear();
    return true;
}
