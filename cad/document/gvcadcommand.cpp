#include "gvcadcommand.h"

#include "gvcad2dapp.h"
#include "gvcaditem.h"

#include <QApplication>
#include <QMouseEvent>

#include <cmath>

GvCadCommand::GvCadCommand(GvCAD2dApp* view) : view(view) {}

double GvCadCommand::typedNumber(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::abs(v) > GvCadItem::maxCoordinate)
        return 0;
    return v;
}

void GvCadCommand::interpret(QString line)
{
    // One form for every line: no blanks, commas for separators.
    line = line.trimmed();
    if (line.isEmpty())
        return;
    line.remove(QLatin1Char(' '));
    line.replace(QLatin1Char(';'), QLatin1Char(','));
    line.replace(QStringLiteral("，"), QStringLiteral(","));
    line.replace(QStringLiteral("；"), QStringLiteral(","));
    line.replace(QStringLiteral(",T"), QStringLiteral("T"));
    line.replace(QStringLiteral(",<"), QStringLiteral("<"));
    line.replace(QStringLiteral("AA"), QStringLiteral("@@"));
    line.replace(QStringLiteral("aa"), QStringLiteral("@@"));
    // Words while idle, values while a command takes points.
    const int state = view->getCommandState();
    if (state == GvCAD2d::CommandIdle)
        readWord(line);
    else if ((state >= GvCAD2d::CommandDraw && state <= GvCAD2d::CommandScale)
             || state == GvCAD2d::CommandPickPoints)
        readPoint(line);
}

void GvCadCommand::readWord(QString text)
{
    view->msg() << text;
    const QString word = text.trimmed();
    auto is = [&word](const char* w) {
        return word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    if (is("e"))
        view->removeSelected();
    else if (is("l"))
        view->drawLine();
    else if (is("pl"))
        view->drawPLine();
    else if (is("c"))
        view->drawCircl();
    else if (is("a"))
        view->drawArc();
    else if (is("t"))
        view->drawText(QString());
}

bool GvCadCommand::takeCopies(const QString& part)
{
    bool ok = false;
    int copies = part.toInt(&ok);
    if (!ok)
        copies = 0;
    if (copies < 0 || copies > maxTypedCopies) {
        view->msg() << QStringLiteral("复制份数应在0到%1之间").arg(maxTypedCopies);
        return false;
    }
    view->transformCopies = copies;
    return true;
}

void GvCadCommand::readPoint(QString text)
{
    // "a" stands for the relative marker "@".
    text = text.trimmed();
    text.replace(QLatin1Char('a'), QLatin1Char('@'));
    text.replace(QLatin1Char('A'), QLatin1Char('@'));
    view->msg() << text;
    // Relative to the last input point.
    QPointF base(0, 0);
    if (text.startsWith(QLatin1Char('@'))) {
        base = view->snap.lastPoint;
        text.remove(QLatin1Char('@'));
    }
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return;
    const int state = view->getCommandState();
    const bool second = view->transformClicks == 1;

    // The angle or factor of rotate and scale, with a copy count.
    if ((state == GvCAD2d::CommandRotate || state == GvCAD2d::CommandScale) && second) {
        if (parts.size() >= 2 && !takeCopies(parts.at(1)))
            return;
        view->inputPointValue(1, QPointF(0, 0), typedNumber(parts.at(0)));
        return;
    }
    // A single part says nothing here (a polar form among them).
    if (parts.size() < 2)
        return;

    // A point: typed y is up, the scene's is down.
    const QPointF p(base.x() + typedNumber(parts.at(0)), base.y() - typedNumber(parts.at(1)));
    if (state == GvCAD2d::CommandMove && second) {
        if (parts.size() >= 3 && !takeCopies(parts.at(2)))
            return;
        view->inputPointValue(1, p, 0);
        return;
    }
    view->inputPointValue(1, p, 0);
    // The running command's preview follows, as after a mouse move.
    const QPointF at(view->snap.cursorPixel);
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    view->viewport()->update();
}
