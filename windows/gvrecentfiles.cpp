/*
 * Keeps the recent paths as the actions of a menu made on first use, so the menu itself is the
 * list and no second copy has to be kept in step. Paths enter through add, from a caller or from
 * read, and save writes them out in reverse. A triggered entry comes back to the window as the
 * chosen signal.
 */
#include "gvrecentfiles.h"

#include "gvsetting.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

GvRecentFiles::GvRecentFiles(int file, QString group, QString key, QObject* parent)
    : QObject(parent), file(file), group(std::move(group)), key(std::move(key))
{
}

QMenu* GvRecentFiles::menu()
{
    if (!recent) {
        recent = new QMenu(QStringLiteral("最近使用的文件..."));
        recent->setObjectName(QStringLiteral("menu_recientFiles"));
        QFont font = recent->menuAction()->font();
        font.setPointSize(10);
        recent->menuAction()->setFont(font);
        // The menu has no parent widget of its own: it goes with this object.
        connect(this, &QObject::destroyed, recent, &QObject::deleteLater);
    }
    return recent;
}

void GvRecentFiles::add(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!QFileInfo(path).isFile())
        return;
    QMenu* m = menu();
    // actions() returns a list by value, so taking an entry out does not disturb the loop.
    // deleteLater keeps the old action alive when add is reached from its own triggered signal.
    for (QAction* a : m->actions())
        if (a->text() == path) {
            m->removeAction(a);
            a->deleteLater();
        }
    auto* action = new QAction(path, m);
    connect(action, &QAction::triggered, this, &GvRecentFiles::entryTriggered);
    const QList<QAction*> present = m->actions();
    if (present.isEmpty())
        m->addAction(action);
    else
        m->insertAction(present.first(), action);
}

QStringList GvRecentFiles::paths() const
{
    QStringList out;
    if (recent)
        for (QAction* a : recent->actions())
            out << a->text();
    return out;
}

void GvRecentFiles::save() const
{
    const QStringList newest = paths();
    QStringList stored;
    // With 30 entries i runs from 20 down to 0 and 21 are stored; with none it starts at -1 and an
    // empty list is stored.
    for (int i = qMin(int(newest.size()) - 1, storedMost - 1); i >= 0; --i)
        stored << newest.at(i);
    if (file == 2)
        GvSetting::set2(group, 0, key, stored);
    else
        GvSetting::set1(group, 0, key, stored);
}

void GvRecentFiles::read()
{
    const QVariant v = file == 2 ? GvSetting::get2(group, 0, key, QStringList())
                                 : GvSetting::get1(group, 0, key, QStringList());
    // add puts each path on top, so the last one stored ends up first.
    for (const QString& path : v.toStringList())
        add(path);
}

void GvRecentFiles::entryTriggered()
{
    if (auto* action = qobject_cast<QAction*>(sender()))
        emit chosen(action->text());
}
