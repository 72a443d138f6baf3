/*
 * Keeps an ordered list of actions and fills a menu and a tool bar from it. Three lists run in
 * step: entry i of the actions has its menu and tool-bar flags at index i, so whatever appends an
 * action must append both flags. Entries have to be added before the widgets are made, because a
 * widget is filled at that moment; a menu can be refilled later. A triggered command passes
 * through one slot, which emits it again with the action as argument.
 */
#include "gvactiongroup.h"

#include <QAction>
#include <QDebug>
#include <QMenu>
#include <QToolBar>

namespace {
// Filling a menu or tool bar recognises separators by this text, while counting asks
// isSeparator(), so no command may use it as its text.
const QString separatorText = QStringLiteral("-");
}

GvActionGroup::GvActionGroup(QString name, int fontPointSize, QObject* parent)
    : QObject(parent), name(std::move(name))
{
    font.setPointSize(fontPointSize);
}

// The body deletes the widgets before QObject's destructor deletes the child actions they show; a
// null QPointer makes its delete a no-op.
GvActionGroup::~GvActionGroup()
{
    // A window may have deleted its tool bar already; the actions go with
    // this object as its children.
    for (const QPointer<QWidget>& w : made)
        delete w.data();
}

// Appends to the action list only; the caller must append both flags before anything walks the
// lists, or at(i) goes out of range.
QAction* GvActionGroup::newAction(const QString& text, const QKeySequence& shortcut,
                                  const QString& tip, bool checkable)
{
    auto* action = new QAction(text, this);
    actions << action;
    action->setShortcut(shortcut);
    action->setToolTip(tip.isEmpty() ? text : tip);
    action->setCheckable(checkable);
    action->setFont(font);
    action->setProperty("groupName", QVariant(name));
    connect(action, &QAction::triggered, this, &GvActionGroup::ActionClicked0);
    return action;
}

void GvActionGroup::AddAction(QString text, QKeySequence shortcut, QString tip, QIcon icon,
                              bool inToolbar, bool inMenu, bool checkable)
{
    QAction* action = newAction(text, shortcut, tip, checkable);
    action->setIcon(icon);
    toolbarFlags << inToolbar;
    menuFlags << inMenu;
}

void GvActionGroup::AddAction(QString text, QKeySequence shortcut, QString tip, QString iconPath,
                              bool inToolbar, bool inMenu, bool checkable)
{
    QAction* action = newAction(text, shortcut, tip, checkable);
    if (iconPath.isEmpty())
        inToolbar = false;  // nothing to show on a tool button
    else
        action->setIcon(QIcon(iconPath));
    toolbarFlags << inToolbar;
    menuFlags << inMenu;
}

void GvActionGroup::AddAction_NoIcon(QString text, QKeySequence shortcut, QString tip,
                                     bool checkable)
{
    newAction(text, shortcut, tip, checkable);
    toolbarFlags << false;
    menuFlags << true;
}

void GvActionGroup::AddSeparator(bool inMenu, bool inToolbar)
{
    auto* action = new QAction(separatorText, this);
    action->setSeparator(true);
    actions << action;
    toolbarFlags << inToolbar;
    menuFlags << inMenu;
}

void GvActionGroup::insertToMenu(QMenu* target)
{
    if (!target)
        return;
    // clear() deletes only actions the menu owns, such as those from addSeparator(); the group's
    // commands survive because their parent is the group.
    target->clear();
    for (int i = 0; i < actions.size(); ++i) {
        if (!menuFlags.at(i))
            continue;
        if (actions.at(i)->text() == separatorText)
            target->addSeparator();
        else
            target->addAction(actions.at(i));
    }
}

void GvActionGroup::insertToToolbar(QToolBar* target)
{
    if (!target)
        return;
    target->clear();
    for (int i = 0; i < actions.size(); ++i) {
        if (!toolbarFlags.at(i))
            continue;
        if (actions.at(i)->text() == separatorText)
            target->addSeparator();
        else
            target->addAction(actions.at(i));
    }
}

void GvActionGroup::makeMenu()
{
    if (getCountOfMenuAction() == 0)
        return;
    menu = new QMenu;
    made << menu.data();
    menu->setTitle(name);
    menu->setObjectName(name + QStringLiteral("_menu"));
    insertToMenu(menu);
}

void GvActionGroup::reMakeMenu()
{
    if (getCountOfMenuAction() != 0 && menu)
        insertToMenu(menu);
}

void GvActionGroup::makeToolBar()
{
    if (getCountOfTbAction() == 0)
        return;
    toolbar = new QToolBar;
    made << toolbar.data();
    toolbar->setWindowTitle(name);
    // QMainWindow::saveState() knows tool bars by object name, so another suffix would no longer
    // match states saved before.
    toolbar->setObjectName(name + QStringLiteral("_boolbar"));
    insertToToolbar(toolbar);
    toolbar->toggleViewAction()->setEnabled(false);
}

QMenu* GvActionGroup::getMenu()
{
    return getCountOfMenuAction() != 0 ? menu.data() : nullptr;
}

QToolBar* GvActionGroup::getToolbar()
{
    return getCountOfTbAction() != 0 ? toolbar.data() : nullptr;
}

int GvActionGroup::count() const
{
    return int(actions.size());
}

QAction* GvActionGroup::getAction(QString text)
{
    for (QAction* action : std::as_const(actions))
        if (action->text() == text)
            return action;
    return nullptr;
}

QAction* GvActionGroup::getAction(int index)
{
    return index >= 0 && index < actions.size() ? actions.at(index) : nullptr;
}

void GvActionGroup::setEnable(QString text, bool on)
{
    if (QAction* action = getAction(text))
        action->setEnabled(on);
}

void GvActionGroup::setVisible(QString text, bool on)
{
    if (QAction* action = getAction(text))
        action->setVisible(on);
}

// The caller's array needs count() elements, separators included: a separator, a checked action
// and a non-checkable one give -1, 1, -1.
int GvActionGroup::getActionsCheckState(int* states)
{
    for (int i = 0; i < actions.size(); ++i) {
        const QAction* action = actions.at(i);
        states[i] = action->isCheckable() ? (action->isChecked() ? 1 : 0) : -1;
    }
    return count();
}

// setChecked() emits toggled but not triggered, so restoring states does not emit ActionClicked.
void GvActionGroup::setActionsCheckState(int* states)
{
    for (int i = 0; i < actions.size(); ++i)
        if (actions.at(i)->isCheckable())
            actions.at(i)->setChecked(states[i] == 1);
}

int GvActionGroup::getCountOfMenuAction()
{
    int n = 0;
    for (int i = 0; i < actions.size(); ++i)
        if (menuFlags.at(i) && !actions.at(i)->isSeparator())
            ++n;
    return n;
}

// Separators do not count, so a group whose only tool-bar entries are separators gets no tool bar.
int GvActionGroup::getCountOfTbAction()
{
    int n = 0;
    for (int i = 0; i < actions.size(); ++i)
        if (toolbarFlags.at(i) && !actions.at(i)->isSeparator())
            ++n;
    return n;
}

QString GvActionGroup::getName()
{
    return name;
}

int GvActionGroup::getId()
{
    return id;
}

void GvActionGroup::setId(int newId)
{
    id = newId;
}

void GvActionGroup::ActionClicked0()
{
    // sender() is null when the slot is called directly instead of through a signal; nothing is
    // emitted then.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    qDebug().noquote() << "action:" << action->text();
    Q_EMIT ActionClicked(action);
}
