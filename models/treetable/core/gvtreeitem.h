#pragma once
// The typed cell of every editable table and tree: a standard item that
// carries a kind, a value, choice data, an editable flag and an extra datum
// in its data roles, renders its own display from them and streams itself
// alone or with its subtree.
#include "gvcellkind.h"
#include "gvtreetablecore_export.h"

#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QStandardItem>
#include <QVariant>

class GVTREETABLECORE_EXPORT GvTreeItem : public QStandardItem
{
public:
    // Data roles of a cell (0 display, 1 decoration, 10 check state are Qt's).
    enum Role {
        KindRole = 33,
        ValueRole = 34,
        ChoiceRole = 35,
        EditableRole = 36,
        XDataRole = 42
    };

    GvTreeItem();
    GvTreeItem(const GvTreeItem& other);   // roles and flags, not children
    GvTreeItem(QVariant value, int kind, QVariant choices, bool editable);
    GvTreeItem(QVariant value, CellKind kind, QVariant choices, bool editable)
        : GvTreeItem(std::move(value), int(kind), std::move(choices), editable)
    {
    }
    ~GvTreeItem() override;
    GvTreeItem& operator=(const GvTreeItem& other);

    // The value; for a check-box cell its check state (0 or 2).
    QVariant getValue() const;
    void setValue(QVariant v);
    void setValue(QVariant v, int role);
    void setXData(QVariant v);
    QVariant getXData() const;

    // Renders display, decoration or check state from kind, value, choice
    // data and editable flag; never writes the value.
    void make();

    static void setColorDecoration(QStandardItem* item, QColor c);
    static GvTreeItem* cast_from(QStandardItem* item);

    // Navigation; null rather than anything outside the table.
    GvTreeItem* childItem(int row, int column) const;
    GvTreeItem* brotherItem(int column) const;
    GvTreeItem* aboveItem(int column) const;
    GvTreeItem* belowItem(int column) const;
    GvTreeItem* RootItem() const;
    GvTreeItem* findchildItem0(QString name);

    // Stream forms. The readers return null (and leave the stream's status
    // not Ok) when the stream is short or damaged; the caller owns the item.
    void stream_save(QDataStream* s) const;
    static GvTreeItem* stream_read(QDataStream* s);
    void stream_save_tree(QDataStream* s) const;
    static GvTreeItem* stream_read_tree(QDataStream* s);
    // The same, drawing the cells of its child tables (rows times columns,
    // empty places included) from `cells`; refused when they run out.
    static GvTreeItem* stream_read_tree(QDataStream* s, qint64& cells);

    QByteArray toByteArray() const;
    static GvTreeItem* fromByteArray(QByteArray bytes);
    QByteArray toByteArray_tree() const;
    static GvTreeItem* fromByteArray_tree(QByteArray bytes);

    GvTreeItem* clone();        // roles only
    GvTreeItem* clone_tree();   // with the whole subtree

    // The same forms for any standard item of a table (a model may hold
    // plain items beside cells).
    static void saveRecord(const QStandardItem* item, QDataStream& s);
    static void saveTree(const QStandardItem* item, QDataStream& s);

    // Smallest stream size of one item record: kind, five variants of at
    // least type and null flag, three flags, row count.
    static constexpr qint64 minRecordBytes = 4 + 5 * 5 + 3 + 4;
    // Deepest subtree the reader accepts; tables nest a few levels.
    static constexpr int maxTreeDepth = 256;
    // Cells a read may make: a table takes a place for every row and
    // column, filled or not, so a few bytes declaring many empty rows in
    // many columns could ask for gigabytes. A read gets one cell per byte
    // that remains in the stream, and this many more.
    static constexpr qint64 spareCells = 65536;
    static qint64 cellBudget(const QDataStream& s);
    // Takes rows x columns from `cells`; false when they do not fit.
    static bool takeCells(qint64& cells, qint64 rows, qint64 columns);

private:
    friend class TstTreeItem;
    static QString Color2String(QColor c);
    static QColor String2Color(QString text);
    static GvTreeItem* readTree(QDataStream& s, int depth, qint64& cells);
};
