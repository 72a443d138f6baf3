#pragma once
// The dock in which the user sees and edits the property sheet of whatever
// is selected. It only points to the sheet it shows: the owner hands it the
// sheet, and null before that sheet goes away.
#include "gvproperty_export.h"

#include <QDockWidget>

class PropertyData;
class PropertyItemDelegate;
class PropertyItemDelegate0;
class QStandardItemModel;
class QTreeView;
class propertyModel;

class GVPROPERTY_EXPORT PropertyView : public QDockWidget
{
    Q_OBJECT
public:
    PropertyView();
    PropertyView(QString title, QWidget* parent);
    ~PropertyView() override;

    QTreeView* treeView() const { return treeView_; }
    PropertyData* shownSheet() const;

public Q_SLOTS:
    // Shows the sheet, or nothing for null.
    void DisplayProperty(PropertyData* sheet);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void displyNoProperty();
    void DisplyNullModel();

    QTreeView* treeView_ = nullptr;
    PropertyItemDelegate* valueDelegate_ = nullptr;
    PropertyItemDelegate0* nameDelegate_ = nullptr;
    propertyModel* model_ = nullptr;
    QStandardItemModel* emptyModel_ = nullptr;
    bool showing_ = false;
};
