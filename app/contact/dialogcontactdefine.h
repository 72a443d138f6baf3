#pragma once
// The contact-surface dialog: the user checks the materials that contact
// surfaces surround, the dialog lists the pairs of materials that meet along
// zone boundaries of the mesh, the user picks a contact material for each
// pair, and the mesh is rebuilt with contact elements between them.
//
// The pairs belong to the document and outlive the dialog. Contact elements
// can be made once per mesh: once it holds them, both buttons refuse until
// the mesh is made again.
#include "gvcontactdefine_export.h"

#include <QDialog>

class GvCAD2dApp;
class GvContactPair;
class GvItemDelegate;
class GvMaterials;
class GvTreeModel;
class QListWidget;
class QTreeView;
class femdb;

class GVCONTACTDEFINE_EXPORT DialogContactDefine : public QDialog
{
    Q_OBJECT
public:
    // The pairs' material information is filled by the caller.
    DialogContactDefine(femdb* mesh, GvContactPair* pairs);
    ~DialogContactDefine() override;

    // The pairs of different materials meeting along a segment of the
    // mesher geometry where one of them is surrounded, each pair once in
    // either order, contact material empty.
    static void makeContactPair(const femdb* mesh, GvContactPair* pairs);
    // Pairs into the table (A, B, contact material chosen among the contact
    // materials) and back.
    static void pairToModel(GvContactPair* pairs, GvTreeModel* model);
    static void pairFromModel(GvContactPair* pairs, const GvTreeModel* model);
    static void IniContactPair(femdb* mesh, GvContactPair* pairs, GvTreeModel* model);
    // Rebuilds the mesh with contact elements around every surrounded
    // material; nothing when none is surrounded. The mesh keeps its zone
    // description and mesher geometry.
    static void makeDb_WithContact(const GvMaterials* materials, femdb* mesh, GvContactPair* pairs);

    // The whole command on a document: material information from its
    // table, the dialog, and when it was accepted the contact elements;
    // the result sets are emptied only once the mesh has changed. True when
    // the mesh was rebuilt.
    static bool defineForDocument(GvCAD2dApp* document);

    // The pair table, for the window and the tests.
    GvTreeModel* pairModel() const { return model; }

public Q_SLOTS:
    void on_pushButton_3_clicked();   // "生成接触面对"
    void on_pushButton_clicked();     // "退出"
    void on_pushButton_2_clicked();   // "生成接触面单元并退出"

private:
    void setTreeView();
    bool meshRefuses(const QString& withContacts);

    femdb* mesh = nullptr;
    GvContactPair* pairs = nullptr;
    GvTreeModel* model = nullptr;
    GvItemDelegate* delegate = nullptr;
    QListWidget* listWidget = nullptr;
    QTreeView* treeView = nullptr;
};
