/*
 * Holds the stage names and icons and offers them in a combo box, passing on a change of its text
 * as sig_sessionChanged. Stages given to addSession show up after fillSessions, which is to be
 * called once: it appends the whole list and connects the signal.
 */
#include "gvsessiontoolbar.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>

GvSessionToolbar::GvSessionToolbar() : QToolBar(nullptr)
{
    toggleViewAction()->setEnabled(false);
    // QMainWindow's saveState() recognises a tool bar by its object name; a changed name loses its
    // saved place.
    setObjectName(QStringLiteral("sessionBar"));
    setWindowTitle(QStringLiteral("sessionBar"));
    box = new QComboBox(this);
    box->setObjectName(QStringLiteral("SectionBox"));
    box->setMinimumWidth(120);
    box->setMinimumHeight(25);
    QFont font = box->font();
    font.setPointSize(10);
    font.setWeight(QFont::Bold);
    box->setFont(font);
    addWidget(new QLabel(QStringLiteral("当前操作:"), this));
    addWidget(box);
}

void GvSessionToolbar::addSession(QString name, QString iconPath)
{
    names << name;
    icons << iconPath;
}

bool GvSessionToolbar::fillSessions()
{
    for (int i = 0; i < names.size(); ++i)
        box->addItem(QIcon(icons.at(i)), names.at(i));
    if (box->count() == 0)
        return false;
    box->setCurrentIndex(0);
    // Connected after the first stage is selected, so that selection is not announced.
    connect(box, &QComboBox::currentTextChanged, this, &GvSessionToolbar::sig_sessionChanged);
    return true;
}

void GvSessionToolbar::setCurrentSession(QString name)
{
    const int i = box->findText(name);
    if (i >= 0)
        box->setCurrentIndex(i);
}

QString GvSessionToolbar::sessionName(int index) const
{
    return names.value(index);
}

QString GvSessionToolbar::currentSession() const
{
    return box->currentText();
}

void GvSessionToolbar::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
