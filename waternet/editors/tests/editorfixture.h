#pragma once
// What the editor window tests share: menu commands by their texts, ground
// lines drawn in a window's document, roughness set through the pick, the
// windows that release themselves, and a picture of a window.
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvmainwindowsectiondraw.h"
#include "gvprogramwindowtest.h"
#include "gvtestpictures.h"
#include "gvwnsection.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QPointer>
#include <QtTest>

namespace editortest {

inline QString u(const char* s)
{
    return QString::fromUtf8(s);
}

using gvwindowtest::trigger;

// Deletes the windows that closed (they release themselves).
inline void flushClosed()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A polyline through model points (y up), as the editor draws it.
inline GvCadItem* drawLine(GvCAD2dApp* doc, QList<QPointF> modelPoints)
{
    return doc->AddPLine(&modelPoints, -1);
}

// A picking command on the window, then the items picked and the pick
// ended.
inline void pickFor(GvMainWindowWithCad* window, const QString& command, const QList<GvCadItem*>& items)
{
    GvCAD2dApp* doc = window->currentDocument();
    trigger(window, command);
    for (GvCadItem* item : items)
        item->setSelected(true);
    doc->slot_selectionChanged();
    if (doc->getCommandState() == GvCAD2dBase::CommandPickItems)
        doc->mouseRightButton();
}

// "设置糙率" on the items.
inline void setRoughness(GvMainWindowWithCad* window, const QList<GvCadItem*>& items)
{
    pickFor(window, QStringLiteral("设置糙率"), items);
}

// An editor window (it releases itself when it closes) that the test
// closes without questions if it is still open at the end.
template <class Window>
struct OpenWindow {
    template <class Arg>
    explicit OpenWindow(Arg arg) : window(new Window(arg))
    {
        window->show();
    }
    ~OpenWindow()
    {
        if (window) {
            window->askBeforeClosing = 0;
            window->close();
        }
        flushClosed();
    }
    GvCAD2dApp* doc() const { return window->currentDocument(); }
    QPointer<Window> window;
};

struct OpenEditor : OpenWindow<GvMainwindowSectionDraw> {
    explicit OpenEditor(GvWNSection* section = nullptr) : OpenWindow(section) {}
};

// The section a new-section editor hands back for one ground line of
// roughness 0.02 through the model points.
inline GvWNSection drawnSection(const QList<QPointF>& modelPoints)
{
    GvWNSection made;
    OpenEditor e;
    setRoughness(e.window, {drawLine(e.doc(), modelPoints)});
    QObject::connect(e.window, &GvMainwindowSectionDraw::sig_newSection, [&](GvWNSection* s) { made = *s; });
    trigger(e.window, QStringLiteral("保存并返回"));
    return made;
}

// The window rendered into <build>/pictures/<name>; false when nothing but
// the background shows where the drawing or the table is.
inline bool savePicture(QWidget* window, QWidget* content, const QString& name)
{
    window->resize(1200, 800);
    QCoreApplication::processEvents();
    const QImage image = window->grab().toImage();
    const QRect area(content->mapTo(window, QPoint(0, 0)), content->size());
    const QColor background = image.pixelColor(area.topLeft() + QPoint(area.width() / 2, area.height() - 3));
    if (gvtest::drawnExtent(image, background, area, 8).isEmpty())
        return false;
    return image.save(gvtest::picturePath(name));
}

// The drawing of a document rendered 2400 pixels wide, so that labels
// read; false when nothing shows on the background.
inline bool saveDrawing(GvCAD2dApp* doc, const QString& name)
{
    QGraphicsScene* scene = doc->scene();
    const QRectF r = scene->itemsBoundingRect().adjusted(-2, -2, 2, 2);
    QImage image(2400, int(2400 * r.height() / r.width()) + 1, QImage::Format_RGB32);
    const QColor background = doc->backgroundBrush().color();
    image.fill(background);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene->render(&painter, QRectF(image.rect()), r);
    }
    if (gvtest::drawnExtent(image, background, QRect(), 8).isEmpty())
        return false;
    return image.save(gvtest::picturePath(name));
}

} // namespace editortest
