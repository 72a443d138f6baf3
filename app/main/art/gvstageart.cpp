// Draws the main program's splash picture and its five stage icons and
// writes the resource list that rcc bundles into the window library:
//
//     gvstageart <output folder>
//
// The pictures go to <output>/png; <output>/terravex_art.qrc names them.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <functional>

namespace {

const QColor ink(45, 45, 45);
const QColor water(60, 150, 235);
const QColor soil(165, 115, 60);
const QColor paleSoil(228, 196, 140);
const QColor green(40, 150, 60);
const QColor red(210, 40, 40);

// A dam section on a foundation with the reservoir on its left, in a
// w x h box.
void damSection(QPainter& p, double w, double h, bool withWater)
{
    // Every measure is a fraction of the box, which lets one routine serve the 32 pixel icons and
    // the 440 x 170 splash: the foundation's top lies at 24.96 in the first and at 132.6 in the
    // second.
    const double base = h * 0.78;
    // The outline scales with the width but never drops below one pixel: 32 / 60 is raised to 1,
    // while 440 / 60 gives about 7.3.
    p.setPen(QPen(ink, qMax(1.0, w / 60)));
    p.setBrush(paleSoil);
    p.drawRect(QRectF(0, base, w, h - base));
    QPolygonF dam{QPointF(w * 0.15, base), QPointF(w * 0.45, h * 0.25), QPointF(w * 0.55, h * 0.25),
                  QPointF(w * 0.85, base)};
    p.setBrush(soil);
    p.drawPolygon(dam);
    if (withWater) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(water.red(), water.green(), water.blue(), 150));
        // The water shares the dam's upstream toe at 0.15 w. At the water level, 0.35 h, the dam's
        // face lies near 0.393 w, so the corner at 0.38 w stops just short of it. Pen and brush
        // stay changed afterwards, so a caller that draws on sets its own pen.
        p.drawPolygon(QPolygonF{QPointF(0, h * 0.35), QPointF(w * 0.38, h * 0.35), QPointF(w * 0.15, base),
                                QPointF(0, base)});
    }
}

QImage icon(const std::function<void(QPainter&)>& draw)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before painting. The format's alpha
    // channel keeps the area around the drawing transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing text on an image needs Qt's font system, which requires this object to exist even
    // though no window is shown.
    QGuiApplication app(argc, argv);
    // Exit code 2 means the folder argument is missing, while 1 below means that a file could not
    // be written.
    if (argc < 2)
        return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates the output folder along with png below it. This has to come first, because neither
    // QFile nor QImage::save creates missing folders.
    QDir().mkpath(out.filePath(QStringLiteral("png")));

    QList<QPair<QString, QImage>> pictures;
    pictures << qMakePair(QStringLiteral("model.png"), icon([](QPainter& p) { damSection(p, 32, 32, false); }));
    pictures << qMakePair(QStringLiteral("seep.png"), icon([](QPainter& p) {
                              damSection(p, 32, 32, true);
                              p.setPen(QPen(water, 2, Qt::DashLine));
                              // The dashes run from about the water level (0.35 * 32 = 11.2) down
                              // to the downstream toe near (27.2, 25).
                              p.drawLine(QPointF(10, 11), QPointF(27, 25));
                          }));
    pictures << qMakePair(QStringLiteral("slope.png"), icon([](QPainter& p) {
                              damSection(p, 32, 32, false);
                              p.setPen(QPen(red, 2));
                              p.setBrush(Qt::NoBrush);
                              // Qt counts arc angles in sixteenths of a degree, counterclockwise
                              // from three o'clock. The arc spans 200 to 270 degrees, from about
                              // (7, 13) on the left down to the ellipse's lowest point at (24,
                              // 26).
                              p.drawArc(QRectF(6, -14, 36, 40), 200 * 16, 70 * 16);
                          }));
    pictures << qMakePair(QStringLiteral("stress.png"), icon([](QPainter& p) {
                              damSection(p, 32, 32, false);
                              p.setPen(QPen(green, 2));
                              // Three vertical strokes at x = 12, 16 and 20. The dam's crest is at
                              // y = 8, so the middle one just crosses it.
                              for (int i = 0; i < 3; ++i)
                                  p.drawLine(QPointF(12 + 4 * i, 2), QPointF(12 + 4 * i, 9));
                          }));
    pictures << qMakePair(QStringLiteral("post.png"), icon([](QPainter& p) {
                              damSection(p, 32, 32, true);
                              p.setPen(QPen(red, 1.5));
                              p.setBrush(Qt::NoBrush);
                              // The lines fan out downward: their tops stand 3 pixels apart at 13,
                              // 16 and 19, their feet 5 apart at 10, 15 and 20.
                              for (int i = 0; i < 3; ++i)
                                  p.drawLine(QPointF(13 + 3 * i, 10), QPointF(10 + 5 * i, 25));
                          }));

    // The splash: the section, the program's name and what it computes.
    QImage splash(520, 300, QImage::Format_RGB32);
    splash.fill(QColor(250, 250, 245));
    {
        // The enclosing block ends the painter before the image is copied into the list of
        // pictures.
        QPainter p(&splash);
        p.setRenderHint(QPainter::Antialiasing);
        // Moves the section into the area from (40, 110) to (480, 280). The transform is reset
        // afterwards because the text rectangles are given in plain image coordinates.
        p.translate(40, 110);
        damSection(p, 440, 170, true);
        p.resetTransform();
        QFont f = p.font();
        f.setPointSize(30);
        f.setBold(true);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRect(0, 20, 520, 50), Qt::AlignCenter, QStringLiteral("Terravex 7.7"));
        f.setPointSize(12);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRect(0, 70, 520, 30), Qt::AlignCenter, QStringLiteral("渗流.稳定.应力变形.Biot固结分析"));
    }
    pictures << qMakePair(QStringLiteral("terravex_splash.png"), splash);

    QFile qrc(out.filePath(QStringLiteral("terravex_art.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream list(&qrc);
    list << "<RCC>\n  <qresource prefix=\"/\">\n";
    for (const auto& [name, image] : pictures) {
        // An entry is listed only after its picture has been saved. A failure returns before the
        // closing tags are written, so the list of a run that ended with 1 is incomplete.
        if (!image.save(out.filePath(QStringLiteral("png/") + name)))
            return 1;
        // rcc looks up these names relative to the list's own folder, and with the prefix "/" the
        // program reaches them as ":/png/model.png" and so on.
        list << "    <file>png/" << name << "</file>\n";
    }
    list << "  </qresource>\n</RCC>\n";
    return 0;
}
