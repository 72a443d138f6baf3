#pragma once
// Pictures of the tests that render: every one goes into one folder of the
// build tree, and a test checks what its drawn pixels cover, so that a
// picture a fault would change fails the test instead of being saved.
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>

namespace gvtest {

// <build folder>/pictures/<name>, beside the folder of the programs; the
// folder is made on first use.
inline QString picturePath(const QString& name)
{
    const QString folder = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures"));
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// The smallest rectangle of `within` (the whole image when empty) that holds
// every pixel whose colour differs from `background` by more than
// `tolerance` in a channel; empty when there is none.
inline QRect drawnExtent(const QImage& image, const QColor& background, QRect within = QRect(),
                         int tolerance = 0)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    within = within.isEmpty() ? rgb.rect() : within.intersected(rgb.rect());
    const QRgb b = background.rgb();
    int left = within.right() + 1, right = within.left() - 1, top = within.bottom() + 1, bottom = within.top() - 1;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb p = line[x];
            if (qAbs(qRed(p) - qRed(b)) <= tolerance && qAbs(qGreen(p) - qGreen(b)) <= tolerance
                && qAbs(qBlue(p) - qBlue(b)) <= tolerance)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace gvtest
