/*
 * Lets the user enter the seismic acceleration and the strength of the sliding surface, runs the
 * stability checks on a document and shows the results as text. The form is built in code, filled
 * from the last stored input, and wired to its slots by object name. A solve reads the fields into
 * data, lets VhCadSolver add the base, the distribution line and the loads, then runs the checks.
 * The report button stays hidden until a solve has gone through, so accepting the dialog by that
 * button means report has been filled. One field serves for both friction coefficient and friction
 * angle, and the check box decides how its number is read.
 */
#include "dialogstsolver.h"

#include "gvsetting.h"
#include "vhcadsolver.h"

#include <QCheckBox>
#include <QDoubleValidator>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>

#include <cmath>

namespace {

const double pi = 3.1415926;   // the value the stored angles were converted with

const QString group = QStringLiteral("stable");
const QString keyAh = QStringLiteral("ah");
const QString keyC = QStringLiteral("c");
const QString keyF = QStringLiteral("f");
const QString keyChecked = QStringLiteral("checked");

QString coefficientCaption()
{
    return QStringLiteral("滑动面摩擦系数f");
}

QString angleCaption()
{
    return QStringLiteral("滑动面摩擦角(度)");
}

// A field's number; text that is no number counts as 0.
double valueOf(const QLineEdit* edit)
{
    return edit->text().toDouble();
}

} // namespace

DialogSTSolver::DialogSTSolver(GvCAD2dApp* document, QWidget* parent)
    : QDialog(parent)
    , document(document)
{
    // Comes first because it creates the widgets used below; restoreSettings comes last so that
    // stored input replaces the default texts.
    buildForm();
    setWindowTitle(QStringLiteral("稳定计算"));
    pushButton->hide();
    resize(500, 500);
    lineEdit->setValidator(new QDoubleValidator(0, 9999999, 3, lineEdit));
    restoreSettings();
}

DialogSTSolver::~DialogSTSolver() = default;

void DialogSTSolver::buildForm()
{
    setObjectName(QStringLiteral("DialogGateSolver"));
    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    // 1. The input panel.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setMinimumHeight(120);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* gridLayout_2 = new QGridLayout(frame);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    // Lays out one caption and its field, and hands back both, since the friction row needs its
    // label later to switch the caption.
    auto addRow = [&](int row, const char* labelName, const QString& caption, const char* editName,
                      const QString& text) {
        auto* label = new QLabel(caption, frame);
        label->setObjectName(QString::fromLatin1(labelName));
        gridLayout_2->addWidget(label, row, 0);
        auto* edit = new QLineEdit(text, frame);
        edit->setObjectName(QString::fromLatin1(editName));
        gridLayout_2->addWidget(edit, row, 2, 1, 2);
        return std::make_pair(label, edit);
    };
    lineEdit = addRow(0, "label", QStringLiteral("地震加速度(g)"), "lineEdit", QStringLiteral("0.0")).second;
    lineEdit_2 = addRow(1, "label_2", QStringLiteral("滑动面粘聚力c(KPa)"), "lineEdit_2", QStringLiteral("0")).second;
    auto friction = addRow(2, "label_3", coefficientCaption(), "lineEdit_3", QStringLiteral("0.35"));
    label_3 = friction.first;
    lineEdit_3 = friction.second;
    checkBox = new QCheckBox(QStringLiteral("用摩擦角"), frame);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    gridLayout_2->addWidget(checkBox, 3, 2);
    gridLayout->addWidget(frame, 0, 0, 1, 7);

    // 2. The message pane.
    textEdit = new QTextEdit(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    gridLayout->addWidget(textEdit, 2, 0, 1, 7);

    // 3. The buttons.
    pushButton = new QPushButton(QStringLiteral("生成计算报告(&T)"), this);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    gridLayout->addWidget(pushButton, 4, 1, 1, 2);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 3);
    pushButton_3 = new QPushButton(QStringLiteral("求解(&S)"), this);
    pushButton_3->setObjectName(QStringLiteral("pushButton_3"));
    gridLayout->addWidget(pushButton_3, 4, 4);
    pushButton_2 = new QPushButton(QStringLiteral("退出(&X)"), this);
    pushButton_2->setObjectName(QStringLiteral("pushButton_2"));
    gridLayout->addWidget(pushButton_2, 4, 5, 1, 2);

    // Connects slots named on_<object name>_<signal>, so it must run after the children exist and
    // have their names. Renaming pushButton_3, for instance, would leave the solve slot
    // unconnected.
    QMetaObject::connectSlotsByName(this);
}

void DialogSTSolver::restoreSettings()
{
    // The acceleration key stands for the whole set, as a solve writes all four keys together.
    // Without it the form's defaults remain.
    if (!GvSetting::contains1(group, 0, keyAh))
        return;
    lineEdit->setText(GvSetting::get1(group, 0, keyAh, QString()).toString());
    lineEdit_2->setText(GvSetting::get1(group, 0, keyC, QString()).toString());
    lineEdit_3->setText(GvSetting::get1(group, 0, keyF, QString()).toString());
    const bool checked = GvSetting::get1(group, 0, keyChecked, false).toBool();
    // setChecked does not emit clicked, so the conversion in on_checkBox_clicked does not run and
    // the stored angle is not converted a second time.
    checkBox->setChecked(checked);
    // The stored text is already an angle when the box was ticked.
    label_3->setText(checked ? angleCaption() : coefficientCaption());
}

void DialogSTSolver::showLine(const QString& text)
{
    textEdit->append(text);
}

bool DialogSTSolver::readStrength(double* cohesion, double* friction)
{
    // A negative strength would be taken by its size in the factor
    // (|R / T|) and read as a safe structure: refused, as are angles whose
    // tangent is no friction coefficient.
    *cohesion = valueOf(lineEdit_2);
    if (!std::isfinite(*cohesion) || *cohesion < 0) {
        showLine(QStringLiteral("滑动面粘聚力c不能小于0,"));
        return false;
    }
    const double value = valueOf(lineEdit_3);
    if (checkBox->isChecked()) {
        // An angle of 30 gives a coefficient of about 0.577. Towards 90 the tangent grows without
        // bound, and past it turns negative: 100 would give about -5.67.
        if (!std::isfinite(value) || value < 0 || value >= 90) {
            showLine(QStringLiteral("滑动面摩擦角应在0到90度之间(不含90度),"));
            return false;
        }
        *friction = std::tan(value * pi / 180);
    } else {
        if (!std::isfinite(value) || value < 0) {
            showLine(QStringLiteral("滑动面摩擦系数f不能小于0,"));
            return false;
        }
        *friction = value;
    }
    return true;
}

void DialogSTSolver::on_pushButton_3_clicked()
{
    // 1. No report until this solve has succeeded.
    pushButton->hide();
    report.clear();
    if (!document)
        return;

    // 2. The input of the fields.
    double cohesion = 0;
    double friction = 0;
    // The strength goes into locals first, so a refused field leaves data untouched.
    if (!readStrength(&cohesion, &friction))
        return;
    // Has to be set before getDataFromCad, which reads it to decide whether a distribution line is
    // required: with 0 none is looked for.
    data.loads.seismicCoef = valueOf(lineEdit);
    data.cohesion = cohesion;
    data.frictionCoefficient = friction;

    // 3. Base, distribution line and loads from the document.
    QString message;
    if (VhCadSolver::getDataFromCad(document, &data, message) == -1) {
        showLine(message);
        return;
    }

    // 4. The values of this solve are remembered.
    GvSetting::set1(group, 0, keyAh, lineEdit->text());
    GvSetting::set1(group, 0, keyC, lineEdit_2->text());
    GvSetting::set1(group, 0, keyF, lineEdit_3->text());
    GvSetting::set1(group, 0, keyChecked, checkBox->isChecked());

    // 5. The checks, and 6. their summary.
    VhCadSolver::solv(document, &data);
    for (const QString& row : data.resultRows.lines)
        showLine(row);
    // Lines are appended and the pane is not cleared, so the dashes separate this solve from the
    // next.
    showLine(QString(40, QLatin1Char('-')));
    report = data.report.lines;
    pushButton->show();
}

void DialogSTSolver::on_pushButton_clicked()
{
    accept();
}

void DialogSTSolver::on_pushButton_2_clicked()
{
    reject();
}

// Converts the number in place so that it keeps its meaning when the caption changes. Ticking
// turns 0.35 into 19.3, and unticking turns that back into 0.35. Each switch rounds to three
// significant digits, so other values may shift slightly.
void DialogSTSolver::on_checkBox_clicked(bool checked)
{
    const double value = valueOf(lineEdit_3);
    if (checked) {
        label_3->setText(angleCaption());
        lineEdit_3->setText(QString::number(std::atan(value) * 180 / pi, 'g', 3));
    } else {
        label_3->setText(coefficientCaption());
        lineEdit_3->setText(QString::number(std::tan(value * pi / 180), 'g', 3));
    }
}
