#pragma once
// Many short texts under one group name, each at its own point: material
// names per zone, values at picked points, texts the document adds by
// group name.
#include "gvcad2d_export.h"
#include "gvresultitem.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class GVCAD2D_EXPORT GvCadItem34_TextGroup : public GvResultItem
{
    Q_OBJECT
public:
    explicit GvCadItem34_TextGroup(QString name = QString());

    // The group name, "名称" of the sheet.
    Q_INVOKABLE QString getName() const;
    // Replaces the points (scene coordinates) and the texts, then make().
    void set(QList<QPointF> points, QList<QString> texts);
    // Appends the points (model coordinates, y up), replaces the texts,
    // then make(): for a group just made.
    void set_1(QList<QPointF> points, QList<QString> texts);
    // Appends a text at a scene point and places its label at once, the
    // text as given; the number format and the picking path follow with
    // the next make().
    Q_INVOKABLE void addText(QPointF point, QString text);
    const QStringList& getTexts() const { return texts; }

    // The base record, then the texts.
    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    void drawing(QPointF& mouse) override;
    // Text i dragged to the point: the move line and the text's underline
    // at the new place; the drop moves the text there (not journaled).
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // The text the label of a stored text shows.
    virtual QString shownText(const QString& stored) const;

    int hAlign = 0;   // 0: a text begins at its point

private:
    void placeLabel(int i, const QString& text);

    QStringList texts;   // one per point
};
