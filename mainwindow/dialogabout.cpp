/*
 * Builds a small contact window in code: setupUi creates the child widgets at fixed pixel
 * positions, then the constructor fills in two of the texts and freezes the size. The button
 * reaches on_pushButton_clicked through its object name, not through an explicit connect. The
 * widgets belong to the dialog as Qt children, while the Ui struct that points at them is deleted
 * by the destructor.
 */
#include "dialogabout.h"

#include "gvglobal.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
const QString makerLine = QStringLiteral("Quellorin 岩土与水工软件  https://www.quellorin.example");
const QString mailLine = QStringLiteral("电子邮件: support@quellorin.example");
const QString phoneLine = QStringLiteral("电话: 010-0000 0000");

// Works on a copy of the widget's font and changes only the size, so the family stays the one the
// label got from its parent.
QFont pointSize(const QWidget* w, int size)
{
    QFont font = w->font();
    font.setPointSize(size);
    return font;
}
} // namespace

// Fixed places, no layout.
struct Ui_DialogAbout {
    QLabel* label;
    QFrame* line;
    QLabel* label_2;
    QLabel* label_3;
    QLabel* label_4;
    QPushButton* pushButton;

    void setupUi(QDialog* dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName("DialogAbout");
        dialog->resize(485, 198);

        label = new QLabel(dialog);
        label->setObjectName("label");
        label->setGeometry(20, 10, 301, 31);
        label->setFont(pointSize(label, 12));

        line = new QFrame(dialog);
        line->setObjectName("line");
        line->setGeometry(0, 40, 491, 16);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);

        label_2 = new QLabel(dialog);
        label_2->setObjectName("label_2");
        label_2->setGeometry(20, 60, 451, 71);
        label_2->setFont(pointSize(label_2, 10));
        label_2->setWordWrap(true);

        label_3 = new QLabel(mailLine, dialog);
        label_3->setObjectName("label_3");
        label_3->setGeometry(20, 130, 261, 31);
        label_3->setFont(pointSize(label_3, 10));

        label_4 = new QLabel(phoneLine, dialog);
        label_4->setObjectName("label_4");
        label_4->setGeometry(20, 160, 251, 16);
        label_4->setFont(pointSize(label_4, 10));

        pushButton = new QPushButton(QStringLiteral("确定(&O)"), dialog);
        pushButton->setObjectName("pushButton");
        pushButton->setGeometry(370, 150, 101, 31);

        // Comes last because it searches the children by object name: pushButton must exist and be
        // named before its clicked signal can be tied to on_pushButton_clicked.
        QMetaObject::connectSlotsByName(dialog);
    }
};

DialogAbout::DialogAbout(QWidget* parent) : QDialog(parent), ui(new Ui_DialogAbout)
{
    ui->setupUi(this);
    ui->label->setText(GvGlobal::AppFeatures);
    ui->label_2->setText(makerLine);
    setWindowTitle(QStringLiteral("About ") + GvGlobal::AppNameVersion());
    // Both limits take the 485 by 198 set by resize in setupUi, so they must follow it; equal
    // limits stop the user from resizing.
    setMinimumSize(size());
    setMaximumSize(size());
}

DialogAbout::~DialogAbout()
{
    delete ui;
}

void DialogAbout::on_pushButton_clicked()
{
    done(0);
}
