// The sections table: rows and figures of a section list, deleting,
// copying under a free name, renaming in the table, sections made and
// edited in the section editor, and the working copy reaching the caller's
// list only through "保存并退出".
#include "editorfixture.h"
#include "gvdialoganswers.h"
#include "gvglobal.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "gvwnsections.h"
#include "gvwnsectionsmodel.h"
#include "gvwnsectionstable.h"
#include "options.h"
#include "propertydata.h"
#include "wntestsections.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

using namespace editortest;
using gvtest::DialogAnswers;

namespace {

// 10 wide, 5 deep from its bed, n = 0.03.
using wntest::rectangle;

GvWNSections listOf(const QStringList& names)
{
    GvWNSections list;
    for (int i = 0; i < names.size(); ++i)
        list.addSection(rectangle(names[i], i));
    return list;
}

QStringList tableNames(GvWNSectionsModel* m)
{
    QStringList names;
    for (int r = 0; r < m->rowCount(); ++r)
        names << m->childItem(r, GvWNSectionsModel::Name)->getValue().toString();
    return names;
}

QList<int> ids(GvWNSectionsModel* m)
{
    QList<int> out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->childItem(r, GvWNSectionsModel::Id)->getValue().toInt();
    return out;
}

struct OpenTable {
    explicit OpenTable(GvWNSections* list) : window(std::make_unique<GvWNSectionsTable>(list))
    {
        window->show();
        view = window->findChild<QTreeView*>(QStringLiteral("treeView"));
    }
    GvWNSectionsModel* model() const { return window->model(); }
    void click(const char* button)
    {
        window->findChild<QPushButton*>(QLatin1String(button))->click();
    }
    void select(int row) { view->setCurrentIndex(model()->index(row, GvWNSectionsModel::Name)); }
    std::unique_ptr<GvWNSectionsTable> window;
    QTreeView* view = nullptr;
};

// The section editor the table opened.
GvMainwindowSectionDraw* openedEditor()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<GvMainwindowSectionDraw*>(w); e && e->isVisible())
            return e;
    return nullptr;
}

} // namespace

class TstSectionsTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsAndFigures();
    void deleteThenExit();
    void copyTakesAFreeName();
    void renameAndSave();
    void newSectionName_data();
    void newSectionName();
    void editedInTheEditor();
    void needsACurrentRow_data();
    void needsACurrentRow();
    void picture();
};

void TstSectionsTable::initTestCase()
{
    options::create();
}

// Three sections, three rows numbered 1 to 3; a 10 x 5 rectangle on a bed
// at 2 shows z0 2, depth 5, at the top area 50, wetted perimeter 20, n 0.03,
// and the open kind.
void TstSectionsTable::rowsAndFigures()
{
    GvWNSections list = listOf({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    OpenTable t(&list);
    QCOMPARE(t.window->windowTitle(), u("断面列表"));
    QCOMPARE(t.model()->columnCount(), 8);
    QCOMPARE(t.model()->headerData(5, Qt::Horizontal).toString(), u("最大湿周(m)"));
    QCOMPARE(ids(t.model()), (QList<int>{1, 2, 3}));
    QCOMPARE(tableNames(t.model()), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    const QList<double> expected{2, 5, 50, 20, 0.03};
    for (int c = GvWNSectionsModel::Bottom; c <= GvWNSectionsModel::Roughness; ++c)
        QVERIFY2(qAbs(t.model()->childItem(2, c)->getValue().toDouble() - expected[c - 2]) < 1e-9,
                 qPrintable(QString::number(c)));
    QCOMPARE(t.model()->childItem(2, GvWNSectionsModel::Kind)->getValue().toString(), QStringLiteral("U"));
    QVERIFY(!(t.model()->childItem(2, GvWNSectionsModel::Bottom)->flags() & Qt::ItemIsEditable)
            || !t.model()->childItem(2, GvWNSectionsModel::Bottom)->data(GvTreeItem::EditableRole).toBool());
}

// Deleting the first of three renumbers the rest 1, 2; "退出" drops the
// working copy, the caller's list is as it was, nothing is announced.
void TstSectionsTable::deleteThenExit()
{
    GvWNSections list = listOf({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    const QByteArray before = list.toByteArray();
    OpenTable t(&list);
    int changed = 0;
    connect(t.window.get(), &GvWNSectionsTable::sig_sectionChanged, this, [&] { ++changed; });
    t.select(0);
    t.click("deleteSection");
    QCOMPARE(ids(t.model()), (QList<int>{1, 2}));
    QCOMPARE(t.model()->workingSections.getNames(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    t.click("exitWithoutSave");
    QVERIFY(!t.window->isVisible());
    QCOMPARE(changed, 0);
    QCOMPARE(list.toByteArray(), before);
}

// A copy of A when A_1 exists is A_2, right below A, in table and list.
void TstSectionsTable::copyTakesAFreeName()
{
    GvWNSections list = listOf({QStringLiteral("A"), QStringLiteral("A_1"), QStringLiteral("B")});
    OpenTable t(&list);
    t.select(0);
    t.click("copySection");
    const QStringList names{QStringLiteral("A"), QStringLiteral("A_2"), QStringLiteral("A_1"), QStringLiteral("B")};
    QCOMPARE(tableNames(t.model()), names);
    QCOMPARE(t.model()->workingSections.getNames(), names);
    QCOMPARE(ids(t.model()), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(t.model()->workingSections.getSection(1)->tableH2A, list.getSection(0)->tableH2A);
    t.click("saveExit");
    QCOMPARE(list.getNames(), names);
}

// A name typed into the 名称 column renames the section; "保存并退出"
// stores it in the caller's list and announces it once.
void TstSectionsTable::renameAndSave()
{
    GvWNSections list = listOf({QStringLiteral("A"), QStringLiteral("B")});
    OpenTable t(&list);
    int changed = 0;
    connect(t.window.get(), &GvWNSectionsTable::sig_sectionChanged, this, [&] { ++changed; });
    const QModelIndex cell = t.model()->index(1, GvWNSectionsModel::Name);
    t.view->setCurrentIndex(cell);
    t.view->edit(cell);
    auto* edit = t.view->viewport()->findChild<QLineEdit*>();
    QVERIFY(edit);
    edit->setText(QStringLiteral("下游"));
    // What the view does when the editor is left: the delegate commits it.
    QAbstractItemDelegate* delegate = t.view->itemDelegate();
    emit delegate->commitData(edit);
    emit delegate->closeEditor(edit);
    QCOMPARE(t.model()->workingSections.getNames(), (QStringList{QStringLiteral("A"), QStringLiteral("下游")}));
    QCOMPARE(list.getNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    t.click("saveExit");
    QCOMPARE(changed, 1);
    QCOMPARE(list.getNames(), (QStringList{QStringLiteral("A"), QStringLiteral("下游")}));
    QVERIFY(!t.window->isVisible());
}

void TstSectionsTable::newSectionName_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("expected");
    QTest::newRow("four sections") << QStringList{"S1", "S2", "S3", "S4"} << -1 << "S5";
    // Before, the new section was named S3 beside the S3 that reaches use.
    QTest::newRow("S3 taken after a deletion") << QStringList{"S1", "S2", "S3"} << 1 << "S4";
    QTest::newRow("S3 and S4 taken") << QStringList{"S4", "S3"} << -1 << "S5";
}

// "添加断面" opens the section editor; the section drawn there arrives at
// the end of the table as S<count + 1>, or the next number no section bears.
void TstSectionsTable::newSectionName()
{
    QFETCH(QStringList, names);
    QFETCH(int, deleted);
    QFETCH(QString, expected);
    GvWNSections list = listOf(names);
    OpenTable t(&list);
    if (deleted >= 0) {
        t.select(deleted);
        t.click("deleteSection");
    }
    const int rows = t.model()->rowCount();
    t.click("AddSection");
    GvMainwindowSectionDraw* editor = openedEditor();
    QVERIFY(editor);
    setRoughness(editor, {drawLine(editor->currentDocument(), {QPointF(0, 10), QPointF(10, 0), QPointF(20, 10)})});
    QVERIFY(trigger(editor, u("保存并返回")));
    flushClosed();
    QVERIFY(!openedEditor());

    QCOMPARE(t.model()->rowCount(), rows + 1);
    QCOMPARE(tableNames(t.model()).last(), expected);
    QCOMPARE(t.model()->workingSections.getNames().last(), expected);
    QCOMPARE(t.model()->workingSections.getNames().count(expected), 1);
    QCOMPARE(ids(t.model()).last(), rows + 1);
    // The V's figures at its top: depth 10, area 100, perimeter 20 sqrt 2.
    QVERIFY(qAbs(t.model()->childItem(rows, GvWNSectionsModel::MaxArea)->getValue().toDouble() - 100) < 1e-6);
    QVERIFY(qAbs(t.model()->childItem(rows, GvWNSectionsModel::MaxPerimeter)->getValue().toDouble()
                 - 20 * std::sqrt(2.0)) < 1e-6);
}

// "修改断面图" opens the editor on the row's section with its drawing; the
// edited section replaces it in its row under its name, the caller's list
// only on save.
void TstSectionsTable::editedInTheEditor()
{
    GvWNSections list = listOf({QStringLiteral("A")});
    GvWNSection v = drawnSection({QPointF(0, 10), QPointF(10, 0), QPointF(20, 10)});
    v.name = QStringLiteral("V");
    list.addSection(v);
    OpenTable t(&list);
    t.select(1);
    t.click("editSection");
    GvMainwindowSectionDraw* editor = openedEditor();
    QVERIFY(editor);
    const QList<GvCadItem*> shown = editor->currentDocument()->GvItems(4);
    QCOMPARE(shown.size(), 1);
    shown.first()->GetProperty()->updatePropertyValue(u("糙率"), 0.025);
    QVERIFY(trigger(editor, u("保存并返回")));
    flushClosed();

    QCOMPARE(tableNames(t.model()), (QStringList{QStringLiteral("A"), QStringLiteral("V")}));
    QCOMPARE(ids(t.model()), (QList<int>{1, 2}));
    QVERIFY(qAbs(t.model()->childItem(1, GvWNSectionsModel::Roughness)->getValue().toDouble() - 0.025) < 1e-12);
    QCOMPARE(t.model()->workingSections.getSection(1)->roughness, QList<double>{0.025});
    QCOMPARE(list.getSection(1)->roughness, QList<double>{0.02});
    t.click("saveExit");
    QCOMPARE(list.getSection(1)->roughness, QList<double>{0.025});
    QCOMPARE(list.getSection(1)->name, QStringLiteral("V"));
}

void TstSectionsTable::needsACurrentRow_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("edit") << "editSection";
    QTest::newRow("copy") << "copySection";
    QTest::newRow("delete") << "deleteSection";
}

void TstSectionsTable::needsACurrentRow()
{
    QFETCH(QString, button);
    GvWNSections list = listOf({QStringLiteral("A"), QStringLiteral("B")});
    OpenTable t(&list);
    DialogAnswers answers;
    t.click(button.toLatin1().constData());
    QCOMPARE(DialogAnswers::texts(), QStringList{u("需要先选择断面,")});
    QCOMPARE(DialogAnswers::titles(), QStringList{GvGlobal::AppName});
    QCOMPARE(tableNames(t.model()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    QVERIFY(!openedEditor());
}

void TstSectionsTable::picture()
{
    GvWNSections list = listOf({QStringLiteral("上游"), QStringLiteral("S2"), QStringLiteral("S3")});
    OpenTable t(&list);
    QVERIFY(savePicture(t.window.get(), t.view->viewport(), QStringLiteral("wn_sections_table.png")));
}

GV_TEST_CLASS(TstSectionsTable)

#include "tst_sectionstable.moc"
