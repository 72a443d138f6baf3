#pragma once
// The item model behind the editable tables and trees: typed cells with a
// name, a note, a modified flag and ten extra values, written to and read
// from a data stream, plain or compressed bytes, and a file.
#include "gvtreetablecore_export.h"

#include <QByteArray>
#include <QDataStream>
#include <QList>
#include <QStandardItemModel>
#include <QStringList>
#include <QVariant>

class GvTreeItem;

class GVTREETABLECORE_EXPORT GvTreeModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit GvTreeModel(QString name);
    ~GvTreeModel() override;

    QString name;
    QString note;
    bool modified = false;
    QVariant xdata[10];

    // Appends an empty row; nothing here, typed tables override it.
    virtual void AddRow();
    // File form. `open` leaves the model unchanged and returns false when the
    // file is missing, unreadable or not a model file; `save` returns false
    // when the file could not be written (an existing file is then kept).
    virtual bool open(QString path);
    virtual bool save(QString path) const;
    // Stream form. The reader replaces the contents only when the whole form
    // was read; otherwise the model is unchanged, the stream's status is not
    // Ok and the result is false.
    virtual void stream_save(QDataStream* s) const;
    virtual bool stream_read(QDataStream* s);

    GvTreeItem* childItem(int row, int column) const;
    int getNumOfCol() const;
    int numOfColume(int row) const;
    QList<GvTreeItem*> childItems_col(int column) const;
    QList<QStandardItem*> childrenItems(int row) const;
    QList<QStandardItem*> childrenItems_clone(int row) const;

    void clearItems();
    void sortIndex(int first);
    void AddModel(GvTreeModel* other);

    QByteArray toByteArray() const;
    bool fromByteArray(QByteArray bytes);
    QByteArray toByteArray_compressed() const;
    bool fromByteArray_Compressed(QByteArray bytes);
    GvTreeModel* clone() const;
    bool cloneTo(GvTreeModel* target) const;

signals:
    void sig_itemChanged(int irow, int icol, QVariant value);

protected slots:
    virtual void slot_itemChanged(QStandardItem* item);

protected:
    void setColumeItemsTempData(int column, QVariant v);

    // The base stream form read apart from the model, so that a subclass can
    // read its own part too before anything changes.
    class Content
    {
    public:
        Content() = default;
        Content(const Content&) = delete;
        Content& operator=(const Content&) = delete;
        ~Content();   // frees the rows not handed to a model

        QString name;
        QString note;
        qint32 columns = 0;
        QStringList headers;
        QList<QList<QStandardItem*>> rows;
        bool hasXData = false;
        QVariant xdata[10];
    };
    static bool readContent(QDataStream& s, Content& content);
    // Replaces the contents by `content` (its rows move to the model).
    void applyContent(Content& content);
};
