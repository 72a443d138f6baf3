#pragma once
// The stage tool bar: "当前操作:" and the stage box; it cannot be closed.
#include "gvterravexapp_export.h"

#include <QStringList>
#include <QToolBar>

class QComboBox;

class GVTERRAVEXAPP_EXPORT GvSessionToolbar : public QToolBar
{
    Q_OBJECT

public:
    GvSessionToolbar();

    void addSession(QString name, QString iconPath);
    // Puts the stages into the box, the first selected; false when there are none.
    bool fillSessions();
    // Selects the stage when it is one of the box's stages.
    void setCurrentSession(QString name);
    QString sessionName(int index) const;
    QStringList sessionNames() const { return names; }
    QString currentSession() const;
    QComboBox* sessionBox() const { return box; }

Q_SIGNALS:
    void sig_sessionChanged(QString name);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList icons;
    QStringList names;
    QComboBox* box;
};
