#pragma once
// The command and message window at the bottom of every program window: a
// message log above a one-line command line that shows a prompt ending in
// ":". A command the user enters leaves as commandSent without the prompt
// and without spaces; Space ends a typed command like Return.
#include "gvmainwindow_export.h"

#include <QDockWidget>
#include <QString>

class QKeyEvent;
class QPlainTextEdit;
struct Ui_CommandDockWidget;

class GVMAINWINDOW_EXPORT CommandDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit CommandDockWidget(QWidget* parent);
    ~CommandDockWidget() override;

    QSize sizeHint() const override;

    // A new line in the log.
    void appendLine(QString text);
    // Continues the log's last line after one space.
    void appendInline(QString text);
    // The prompt is the text without surrounding blanks ("命令" when
    // empty) followed by ":"; the command line shows it and drops what was
    // typed.
    void setPrompt(QString text);
    // Appends typed keys to the command line and focuses it.
    void addText(QString text);
    QPlainTextEdit* messageLog() const;

Q_SIGNALS:
    void commandSent(QString command);
    void sig_commandlinekeyPress(QKeyEvent* event);

public Q_SLOTS:
    void commandlinekeyPress(QKeyEvent* event);
    void on_lineEdit_textEdited(QString text);
    void on_lineEdit_cursorPositionChanged(int oldPos, int newPos);
    void on_lineEdit_returnPressed();

private:
    QString typedCommand() const;

    Ui_CommandDockWidget* ui;
    QString prompt;
};
