#pragma once
// Building blocks of the dock pages' forms: the content widget with its
// grid, and named controls placed in grid cells.
#include <QDockWidget>
#include <QGridLayout>
#include <QPushButton>
#include <QString>

#include <utility>

namespace dockPageForm {

// The content widget "dockWidgetContents" with the grid "gridLayout", set
// as the dock's widget.
inline QGridLayout* contents(QDockWidget* dock)
{
    auto* widget = new QWidget();
    widget->setObjectName("dockWidgetContents");
    auto* grid = new QGridLayout(widget);
    grid->setObjectName("gridLayout");
    dock->setWidget(widget);
    return grid;
}

// A control made with `args` and the grid's widget as parent, named and
// placed at (row, column) with the spans.
template <class W, class... Args>
W* place(QGridLayout* grid, const char* name, int row, int column, int rowSpan, int columnSpan,
         Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)..., grid->parentWidget());
    w->setObjectName(QString::fromLatin1(name));
    grid->addWidget(w, row, column, rowSpan, columnSpan);
    return w;
}

// A page's main button: bold, at least `minWidth` wide.
inline QPushButton* boldButton(QGridLayout* grid, const char* name, int row, int column,
                               int columnSpan, const QString& text, int minWidth)
{
    auto* button = place<QPushButton>(grid, name, row, column, 1, columnSpan, text);
    button->setMinimumWidth(minWidth);
    QFont bold = button->font();
    bold.setBold(true);
    bold.setItalic(false);
    bold.setUnderline(false);
    button->setFont(bold);
    return button;
}

} // namespace dockPageForm
