#include "plugins/qtdesigner/QVHTMLWidgets.h"

#include "library/QVHTMLButtonGroups.h"
#include "library/QVHTMLButtons.h"
#include "library/QVHTMLComboBox.h"
#include "library/QVHTMLDBView.h"
#include "library/QVHTMLHeaderControl.h"
#include "library/QVHTMLLabel.h"
#include "library/QVHTMLListBox.h"
#include "library/QVHTMLPanels.h"
#include "library/QVHTMLStorage.h"
#include "library/QVHTMLView.h"
#include "plugins/qtdesigner/QVPaletteIcon.h"

#include <QLabel>
#include <QLayout>

namespace QV::QtDesigner {

QVHTMLLabel::QVHTMLLabel(QWidget* Parent)
    : TQVHTMLControlWidget(Library::TQVHTMLLabel::staticMetaObject, Parent) {}

QVHTMLHeaderControl::QVHTMLHeaderControl(QWidget* Parent)
    : TQVHTMLControlWidget(Library::TQVHTMLHeaderControl::staticMetaObject, Parent) {}

QVHTMLListBox::QVHTMLListBox(QWidget* Parent)
    : TQVHTMLControlWidget(Library::TQVHTMLListBox::staticMetaObject, Parent) {}

QVHTMLPanel::QVHTMLPanel(QWidget* Parent)
    : TQVHTMLControlWidget(Library::TQVHTMLPanel::staticMetaObject, Parent) {}

QVHTMLView::QVHTMLView(QWidget* Parent)
    : TQVHTMLControlWidget(Library::TQVHTMLView::staticMetaObject, Parent) {}

QVHTMLButton::QVHTMLButton(QWidget* Parent)
    : TQVHTMLControlWidget(Library::TQVHTMLButton::staticMetaObject, Parent) {}

QVHTMLCheckBox::QVHTMLCheckBox(QWidget* Parent)
    : TQVHTMLControlWidget(Library::TQVHTMLCheckBox::staticMetaObject, Parent) {}

QVHTMLRadioButton::QVHTMLRadioButton(QWidget* Parent)
    : TQVHTMLControlWidget(Library::TQVHTMLRadioButton::staticMetaObject, Parent) {}

QVHTMLGroupBox::QVHTMLGroupBox(QWidget* Parent)
    : TQVHTMLControlWidget(Library::TQVHTMLGroupBox::staticMetaObject, Parent) {}

QVHTMLCheckGroup::QVHTMLCheckGroup(QWidget* Parent)
    : TQVHTMLControlWidget(Library::TQVHTMLCheckGroup::staticMetaObject, Parent) {}

QVHTMLRadioGroup::QVHTMLRadioGroup(QWidget* Parent)
    : TQVHTMLControlWidget(Library::TQVHTMLRadioGroup::staticMetaObject, Parent) {}

QVHTMLComboBox::QVHTMLComboBox(QWidget* Parent)
    : TQVHTMLControlWidget(Library::TQVHTMLComboBox::staticMetaObject, Parent) {}

QVHTMLDBLabel::QVHTMLDBLabel(QWidget* Parent)
    : TQVHTMLControlWidget(Library::TQVHTMLDBLabel::staticMetaObject, Parent) {}

QVHTMLDBView::QVHTMLDBView(QWidget* Parent)
    : TQVHTMLControlWidget(Library::TQVHTMLDBView::staticMetaObject, Parent) {}

namespace {

Library::TQVHTMLStorageItems& ItemsOf(Platform::TComponent* Storage) {
    return *static_cast<Library::TQVHTMLStorage*>(Storage)->GetItems();
}

// Gives the storage Count items, keeping those it has.
void Resize(Library::TQVHTMLStorageItems& Items, qsizetype Count) {
    while (Items.Count() > Count)
        Items.Delete(Items.Count() - 1);
    while (Items.Count() < Count)
        Items.Add();
}

} // namespace

QVHTMLStorage::QVHTMLStorage(QWidget* Parent)
    : TQVComponentWidget(Library::TQVHTMLStorage::staticMetaObject, Parent) {
    auto* Icon = new QLabel(this);
    Icon->setPixmap(PaletteIcon(Library::TQVHTMLStorage::staticMetaObject).pixmap(24, 24));
    layout()->addWidget(Icon);
    FItemNames = LiveValue(QStringLiteral("itemNames")).toStringList();
    FItems = LiveValue(QStringLiteral("items")).toStringList();
    Settled(QStringLiteral("itemNames"));
    Settled(QStringLiteral("items"));
}

// As with the HTML of a control, setting an unchanged value still sets the
// component, which takes back what an editor did.
void QVHTMLStorage::setItemNames(const QStringList& Value) {
    FItemNames = Value;
    auto& Items = ItemsOf(Component());
    Resize(Items, std::max(Value.size(), FItems.size()));
    for (int I = 0; I < Items.Count(); ++I)
        Items.Items(I)->SetName(Value.value(I));
    Settled(QStringLiteral("itemNames"));
    Settled(QStringLiteral("items"));
}

void QVHTMLStorage::setItems(const QStringList& Value) {
    FItems = Value;
    auto& Items = ItemsOf(Component());
    Resize(Items, std::max(Value.size(), FItemNames.size()));
    for (int I = 0; I < Items.Count(); ++I)
        Items.Items(I)->HTML()->SetText(Value.value(I));
    Settled(QStringLiteral("itemNames"));
    Settled(QStringLiteral("items"));
}

QStringList QVHTMLStorage::DesignProperties() const {
    return {QStringLiteral("itemNames"), QStringLiteral("items")};
}

QVariant QVHTMLStorage::LiveValue(const QString& Name) const {
    const auto& Items = ItemsOf(Component());
    QStringList Values;
    for (int I = 0; I < Items.Count(); ++I) {
        if (Name == QLatin1String("itemNames"))
            Values << Items.Items(I)->Name();
        else if (Name == QLatin1String("items"))
            Values << StoredText(Items.Items(I)->HTML()->Text());
        else
            return {};
    }
    return Values;
}

} // namespace QV::QtDesigner
