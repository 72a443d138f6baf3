/*
 * Builds a dock with a message log above a one-line command entry. The entry's text holds both the
 * prompt and whatever the user types after it, so the stored prompt is the shared state that
 * separates the two. Return or a space sends the typed part through commandSent and restores the
 * prompt, while other keys are passed on as sig_commandlinekeyPress. The edit and cursor handlers
 * keep the user behind the prompt.
 */
#include "commanddockwidget.h"

#include "lineeditgv.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>

struct Ui_CommandDockWidget {
    QWidget* dockWidgetContents;
    QGridLayout* gridLayout;
    lineEditGV* lineEdit;
    QPlainTextEdit* plainTextEdit;

    void setupUi(QDockWidget* dock)
    {
        if (dock->objectName().isEmpty())
            dock->setObjectName("CommandDockWidget");
        dock->resize(837, 74);
        dock->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        dock->setMinimumSize(200, 30);
        QFont font = dock->font();
        font.setPointSize(10);
        dock->setFont(font);

        dockWidgetContents = new QWidget;
        dockWidgetContents->setObjectName("dockWidgetContents");
        dockWidgetContents->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

        gridLayout = new QGridLayout(dockWidgetContents);
        gridLayout->setObjectName("gridLayout");
        gridLayout->setSizeConstraint(QLayout::SetMinimumSize);
        gridLayout->setHorizontalSpacing(1);
        gridLayout->setVerticalSpacing(0);
        gridLayout->setContentsMargins(1, 0, 1, 1);

        lineEdit = new lineEditGV(dockWidgetContents);
        lineEdit->setObjectName("lineEdit");
        lineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        gridLayout->addWidget(lineEdit, 1, 0);

        plainTextEdit = new QPlainTextEdit(dockWidgetContents);
        plainTextEdit->setObjectName("plainTextEdit");
        gridLayout->addWidget(plainTextEdit, 0, 0);

        // Must precede connectSlotsByName, which searches the dock's children by object name to
        // match slots such as on_lineEdit_returnPressed; renaming a child breaks that match.
        dock->setWidget(dockWidgetContents);
        dock->setWindowTitle("DockWidget");
        QMetaObject::connectSlotsByName(dock);
    }
};

namespace {
const QString defaultPrompt = QStringLiteral("命令");
}

CommandDockWidget::CommandDockWidget(QWidget* parent)
    : QDockWidget(parent), ui(new Ui_CommandDockWidget)
{
    setMinimumHeight(30);
    ui->setupUi(this);
    setPrompt(defaultPrompt);
    ui->lineEdit->setFocus();
    connect(ui->lineEdit, &lineEditGV::lineEditkeyPress, this,
            &CommandDockWidget::commandlinekeyPress);
    setWindowTitle("Command and Message Window");
    setObjectName("CommandMessageWindow");
}

CommandDockWidget::~CommandDockWidget()
{
    // Frees only the struct of pointers; the widgets belong to their Qt parents.
    delete ui;
}

QSize CommandDockWidget::sizeHint() const
{
    return QSize(270, 100);
}

QPlainTextEdit* CommandDockWidget::messageLog() const
{
    return ui->plainTextEdit;
}

void CommandDockWidget::appendLine(QString text)
{
    ui->plainTextEdit->appendPlainText(text);
    ui->plainTextEdit->ensureCursorVisible();
}

void CommandDockWidget::appendInline(QString text)
{
    // Inserting at the end gives the same text as rewriting the whole log,
    // without copying it for every value.
    QPlainTextEdit* log = ui->plainTextEdit;
    // Insertion happens at the cursor and replaces a selection, so a user's click in the log would
    // otherwise misplace the text.
    log->moveCursor(QTextCursor::End);
    log->insertPlainText(QStringLiteral(" ") + text);
    log->ensureCursorVisible();
}

// Replaces the whole line, discarding anything typed. " LINE " becomes "LINE:", and blank text
// falls back to "命令:".
void CommandDockWidget::setPrompt(QString text)
{
    prompt = text.trimmed();
    if (prompt.isEmpty())
        prompt = defaultPrompt;
    prompt += QLatin1Char(':');
    ui->lineEdit->setText(prompt);
}

void CommandDockWidget::addText(QString text)
{
    ui->lineEdit->setText(ui->lineEdit->text() + text);
    ui->lineEdit->setFocus();
}

// Strips the prompt and every space, so "命令:L 10" yields "L10" and a line of spaces counts as
// empty.
QString CommandDockWidget::typedCommand() const
{
    QString text = ui->lineEdit->text();
    text.remove(prompt);
    text.remove(QLatin1Char(' '));
    return text;
}

void CommandDockWidget::on_lineEdit_returnPressed()
{
    // 1-2. Nothing typed: the line stays as it is.
    const QString command = typedCommand();
    if (command.isEmpty())
        return;
    // 3-4. Send it and show the prompt again.
    Q_EMIT commandSent(command);
    if (prompt.isEmpty())
        prompt = defaultPrompt + QLatin1Char(':');
    // Read after the signal, so a prompt set by a directly connected receiver is the one shown.
    ui->lineEdit->setText(prompt);
}

void CommandDockWidget::commandlinekeyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        // With nothing typed, space is forwarded like other keys, then the line is reset so no
        // blanks pile up.
        if (typedCommand().isEmpty()) {
            Q_EMIT sig_commandlinekeyPress(event);
            ui->lineEdit->setText(prompt);
        } else {
            on_lineEdit_returnPressed();
        }
        return;
    }
    Q_EMIT sig_commandlinekeyPress(event);
}

void CommandDockWidget::on_lineEdit_textEdited(QString text)
{
    // With the three-character "命令:", deleting the colon leaves two and restores it. setText does
    // not emit textEdited, so this cannot recurse.
    if (text.size() < prompt.size())
        ui->lineEdit->setText(prompt);
}

void CommandDockWidget::on_lineEdit_cursorPositionChanged(int, int newPos)
{
    // Moving to position 1 in "命令:" jumps to 3; the repeated signal then fails this test and
    // stops.
    if (newPos < prompt.size())
        ui->lineEdit->setCursorPosition(int(prompt.size()));
}
