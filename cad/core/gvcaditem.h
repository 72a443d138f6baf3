#pragma once
// The base of every drawing item: its defining nodes, colours, widths,
// text labels, extra data and property sheet; the item record shared by
// files, clipboard, undo and cloning; painting; transform completions with
// undo journaling; and the reactions to property edits.
#include "gvcad2d_export.h"
#include "gvcadundo.h"

#include <QColor>
#include <QGraphicsPathItem>
#include <QLineF>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>

class QDataStream;
class QGraphicsTextItem;
class QGraphicsView;
class QGraphicsSceneMouseEvent;
class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;
class PropertyData;
class GvCadSnap;
class GvBcLoad;
class GvWmf;
struct LoadOnSegs;

class GVCAD2D_EXPORT GvCadItem : public QObject, public QGraphicsPathItem
{
    Q_OBJECT
public:
    // Graphics type of every drawing item (QGraphicsItem::UserType + 2).
    enum { Type = QGraphicsItem::UserType + 2 };
    static constexpr int xdataCount = 10;

    explicit GvCadItem(QGraphicsView* view = nullptr);
    ~GvCadItem() override;

    // --- item record and geometry (virtual, in slot order) ---
    // Writes the record: xdata, layer tag, nodes, three colours, line width,
    // text height, transparency, text-follows flag, symbol size, metafile
    // text shift, property sheet; item classes append their tail.
    virtual void stream_save(QDataStream* s) const;
    // Reads the record back. Returns false when the data end early or are
    // damaged: the nodes read so far are kept, the fields after the failure
    // are left as they were. A node or a size that is no finite number, or
    // lies beyond maxCoordinate, refuses the record the same way (readFault
    // says which). Overrides read their tail only when the base succeeded
    // and return false on any failed read.
    virtual bool stream_read(QDataStream* s);
    // Rebuilds path, edges and text labels from the nodes and attributes.
    virtual void make() = 0;
    // Appends the item's text dump.
    virtual void dump(QStringList& lines);
    // Shows the item while it is drawn, with the mouse at the point.
    virtual void drawing(QPointF& mouse) = 0;
    virtual bool Drawing_AddNode(double x, double y);
    virtual bool drawComplete();
    // Replaces the nodes by (x, ySign*y) of each point, then make().
    virtual void SetNodes(const QList<QPointF>* points, int ySign);
    virtual void draging(int node, QPointF point);
    virtual void dragComplete(int node, QPointF point);
    virtual void moving(double dx, double dy);
    virtual void moveComplete(double dx, double dy, int copy);
    virtual void mirroring(QPointF p1, QPointF p2);
    virtual void mirroriComplete(QPointF p1, QPointF p2, bool copy);
    virtual void rotating(QPointF centre, double angle);
    virtual void rotateComplete(QPointF centre, double angle, bool copy);
    virtual void scalling(QPointF centre, double factor);
    virtual void scaleComplete(QPointF centre, double factor, bool copy);
    virtual void mousePressOntextItem(int index, QWidget* widget, QPoint screenPos);
    virtual QList<QPointF>* GetSnapNodes();
    virtual QList<QPointF>* GetNodes();
    virtual QList<QPointF>* GetDragNodes();
    virtual QList<QLineF>* GetEdges();
    virtual QList<QGraphicsTextItem*>* GetTextItems();
    virtual void exportWmf(GvWmf* wmf);
    // A copy of the nodes; with yUp every y is negated.
    virtual QList<QPointF> GetCoor(bool yUp);
    virtual QList<QString> GetAutoCadCommands();
    virtual void insertNode(int index, QPointF point);
    virtual void linebreak(int index, QPointF point);
    virtual void propertyChanged(QString name);
    virtual void PropertyNameChanged(int index, QString oldName, QString newName);
    virtual void makeBcLoad(GvBcLoad* load);
    virtual void mouseNowAt(GvCadSnap* snap);
    // Fills the property sheet with the class's properties.
    virtual void makeProperty() = 0;

    // --- QGraphicsPathItem overrides ---
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;
    // The outline's bounds, grown to hold snap points that lie off the
    // outline (an arc's centre), so the scene's index finds the item there.
    QRectF boundingRect() const override;

    // --- identity ---
    int GetType() const;
    QString GetTypeName() const;
    // Sets the display name and the property sheet's name.
    void setItemName(QString name);

    // --- coordinate range ---
    // The largest coordinate, text height or symbol size a drawing holds, in
    // scene units: the bound of the editor's number input. A record with a
    // value beyond it, or not a finite number, is damaged; Qt itself drops
    // path points beyond 1e128.
    static constexpr double maxCoordinate = 1e20;
    static bool inRange(double v);
    static bool inRange(const QPointF& p);
    // Every point in range: what an import or a script may hand an item.
    static bool inRange(const QList<QPointF>& points);
    // Why the last stream_read refused the record's values; empty when it
    // read them or stopped on damaged data.
    QString readFault() const;

    // --- record as bytes, cloning ---
    QByteArray toByteArray() const;
    // False when the bytes do not hold a whole record.
    bool fromByteArray(QByteArray bytes);
    // A new item of the same type with the same record and undo journal, in
    // no scene, owned by the caller; null when the type has no creator.
    GvCadItem* clone();

    // --- nodes ---
    void AddNode(double x, double y);
    void AddNode(QPointF point, int ySign);

    // --- attributes ---
    QColor getColor() const;
    void SetColor(const QColor& c);
    void setTextColor(QColor c);
    void setLinewidth(int width);
    double getTextHeight() const;
    void setTextHeight(int h);
    void setTextHeight(double h);
    void setTextHeight_scale(double factor);
    QString getLayername() const;
    void setLayername(QString name);
    QString GetNameInProperty() const;
    void setNameInProperty(QString name);
    // Zone items only (types 9, 10, 11).
    void setMatname(QString name);
    void setLoadId(int id);
    void setMeshScale(double scale);
    PropertyData* GetProperty() const;

    // --- extra data ---
    // Ignores an index outside 0..9.
    void setXData(int index, QVariant value);
    // An index outside 0..9 gives QVariant().
    QVariant getXData(int index) const;

    // --- children ---
    void setChild(QGraphicsItem* child);

    // --- scene and undo ---
    // Adds the item to this item's scene and journals it as added (a new
    // undo step first when newStep); nothing when this item has no scene.
    void add_item(GvCadItem* item, bool newStep);
    // Removes the item from this item's scene and journals it as removed in
    // a new step; nothing without journal or scene. The item is not freed.
    void remove_item(GvCadItem* item);
    void setUndo(GvCadUndo* journal);
    GvCadUndo* getUndo() const;
    void undoAddStep();
    void undoRegister(GvCadUndo::Kind kind);
    void undoRegister(GvCadItem* item, GvCadUndo::Kind kind);
    // Ends a preview without change.
    void modifyAbort();

    // --- drawing command lines ---
    static QString autoCadCommand_pline2d(QColor color, double width, QList<QPointF> points);
    static QList<QString> autoCadCommand_path(QColor color, double width, QPainterPath path);
    static QString autoCadCommand_text(QColor color, QGraphicsTextItem* label);

    // --- path builders ---
    static void path_springSymbol(QPainterPath& path, double x, double y, double size, double angle);
    static void path_hingeSupport(QPainterPath& path, double x, double y, double size, double angle);
    static void path_linkSupport(QPainterPath& path, double x, double y, double size, double angle);
    static QPainterPath path_rainArrow(QPointF p, double size);
    static bool addPath_arrow(QPainterPath& path, QPointF p1, QPointF p2, bool both, double pos,
                              double ratio);
    static QPainterPath path_arrow(QPointF p1, QPointF p2, bool both, double pos, double ratio);
    static void addPath_valueTrapezoid(QPainterPath& path, QLineF segment, double startValue,
                                       double endValue, double scale);
    static void addPath_loadArrows(QPainterPath& path, QLineF segment, double startValue,
                                   double endValue, double scale, int mode, double spacing);
    static void addPath_splitLoadArrows(QPainterPath& path, QLineF segment, double startValue,
                                        double endValue, double scale, int mode, double spacing);
    static QPainterPath path_dimensionXY(QPointF p1, QPointF p2, QPointF p3, double size, int kind);
    static QPainterPath path_dimensionAligned(QPointF p1, QPointF p2, QPointF p3, double size);
    static QPainterPath path_levelMark(QPointF p1, QPointF p2, double size, bool water);
    static void arrowHead_xMinus(double x, double y, double size, QPointF out[3]);
    static void arrowHead_xPlus(double x, double y, double size, QPointF out[3]);
    static void arrowHead_yMinus(double x, double y, double size, QPointF out[3]);
    static void arrowHead_yPlus(double x, double y, double size, QPointF out[3]);
    static void arrowHead_yMinus45(double x, double y, double size, QPointF out[3]);
    static void arrowHead_yPlus45(double x, double y, double size, QPointF out[3]);
    static QPainterPath path_polyline(const QList<QPointF>& points, bool closed);
    static QPainterPath path_valueDiagram(const QList<QPointF>& points, const QList<double>& values,
                                          double scale);
    static QPainterPath path_segmentValueDiagram(const QList<QLineF>& segments,
                                                 const QList<double>& startValues,
                                                 const QList<double>& endValues, double scale);
    static QPainterPath path_loadDiagram(const QList<QPointF>& points, const QList<double>& values,
                                         double scale, int mode, double spacing);
    static QPainterPath path_segmentLoadDiagram(const QList<QLineF>& segments,
                                                const QList<double>& startValues,
                                                const QList<double>& endValues, double scale,
                                                int mode, double spacing);
    static QPainterPath path_regularPolygon(QPointF centre, double size, int n, double startAngle);
    static QPainterPath path_plus(QPointF centre, double size);
    static QPainterPath path_cross(QPointF centre, double size);
    static QPainterPath path_marker(QPointF centre, double size, int kind);
    static QPainterPath path_loadOnsegs(LoadOnSegs* loads, double scale, double spacing);
    // --- end path builders ---

Q_SIGNALS:
    void sig_itemProperty(PropertyData* props);

protected:
    // Label pool: labels are hidden and reused, never deleted.
    void addTextItems(int n);
    void addTextItems0(int n);
    void clearTextItems();
    // Negates the y of every point in place.
    static void setYup(QList<QPointF>& points);
    // Classes whose snap points or grips may lie off their outline call
    // this after they change them, so that the bounds and the scene's index
    // follow: the snap pass finds an item only through its bounds.
    void snapNodesChanged();

    // Item classes that read values of their own report a refused one.
    void setReadFault(const QString& fault);
    // Reads one number of a record's tail: false, with the stream's status
    // set, when it is cut short or lies outside the drawing's range (the
    // read fault then names it as `what`); `v` is set only on success.
    bool readInRange(QDataStream* s, double& v, const QString& what);

    // Metafile text of every shown label whose text is not blank, in the
    // text colour with the metafile text shift.
    void exportWmfLabels(GvWmf* wmf);

    // Scene clicks never select or move an item by themselves.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private Q_SLOTS:
    void slot_PropertyChanged(QString name);
    void slot_PropertyNameChanged(int index, QString oldName, QString newName);

public:
    QList<QGraphicsTextItem*> textItems; // label pool, children of this item
    QGraphicsView* view = nullptr;       // not owned
    int minNodes = 0;
    int maxNodes = 0;
    QColor color;
    QColor textColor;
    QColor spareColor;
    bool textFollowsColor = false;
    int transparency = 0;                // fill alpha = transparency * 25.5
    int lineWidth = 1;                   // screen pixels
    double textHeight = 1.0;             // scene units
    double symbolSize = 1.0;             // scene units
    int penStyle = 1;                    // Qt::PenStyle
    int wmfTextShift = 0;                // half text heights, metafile only
    QPainterPath previewPath;
    QPainterPath path;
    bool previewing = false;
    int itemType = -1;
    QString itemName;
    QList<QLineF> edges;
    QPen gripPen;
    QString layerTag;
    QList<QPointF> nodes;                // scene coordinates, y down
    PropertyData* props = nullptr;       // owned (child QObject)
    QVariant xdata[xdataCount];
    GvCadUndo* undo = nullptr;           // not owned

private:
    QRectF snapBounds;                   // bounds of the snap points and grips
    QString lastReadFault;
};
