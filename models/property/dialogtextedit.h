#pragma once
// Editor of a list of texts, one paragraph per text. Not exported: the
// property value editor creates it for one edit.
#include <QDialog>
#include <QList>
#include <QVariant>

class QTextEdit;
class QPushButton;

class DialogTextEdit : public QDialog
{
    Q_OBJECT
public:
    explicit DialogTextEdit(QWidget* parent = nullptr);

    // Each text (line breaks removed) as a paragraph, all but the last
    // followed by ",".
    void loadData(const QList<QVariant>& list);
    // The texts split at "," (";" and "，" count as ","); spaces and line
    // breaks are dropped, empty parts kept; blank text gives no texts.
    QList<QVariant> getData() const;

private slots:
    void on_pushButton_clicked();

private:
    QTextEdit* textEdit = nullptr;
    QPushButton* pushButton = nullptr;
};
