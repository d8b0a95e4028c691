/*
 * Searches the texts of the designed form and lists the matches in a tree, from which one can be
 * opened in its property editor or all can be replaced. A search builds an expression from the
 * input fields, runs it over places freshly gathered from the designer and keeps the result in
 * FHits. The hit rows of the tree hold indexes into that vector, so the vector and the tree must
 * be refilled together. Replacing and opening a hit can both change the form's texts, so both end
 * with a new search. A faulty pattern is reported in the status line.
 */
#include "apps/qvdesigner/FindInHTMLDialog.h"

#include "apps/qvdesigner/DesignerWindow.h"
#include "ide/CollectionEditor.h"
#include "ide/EditorPlace.h"
#include "ide/Registration.h"
#include "platform/core/Collections.h"
#include "platform/core/ObjectMetaType.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <set>

namespace QV::Apps {
namespace {

// Holds a hit row's index into FHits. Component rows are left without it, which is how
// HitActivated tells the two kinds apart.
constexpr int HitRole = Qt::UserRole + 1;

// Runs the editor of a place as the property grid's "..." button would: a
// collection's window with the item's row double-clicked, or the property's
// own editor.
void RunPlaceEditor(Ide::TFormDesigner& Designer, const Ide::TTextPlace& Place) {
    Platform::TComponent* C = Place.Component;
    const QMetaObject& Class = *C->metaObject();
    const int Index = Class.indexOfProperty(Place.Property.constData());
    // indexOfProperty() gives -1 for a name the class does not declare; there is nothing to edit
    // then.
    if (Index < 0)
        return;
    const auto EditorClass =
        Ide::DesignRegistry().PropertyEditorClass(Class, Class.property(Index));
    if (!EditorClass)
        return;
    std::unique_ptr<Ide::TPropertyEditor> Editor = EditorClass->Create();
    Editor->Initialize(&Designer, {C}, Place.Property);
    Editor->Edit();
    // A negative Item means that the place is the property's whole text, so its own editor was all
    // that was needed. From 0 on, it is the index of a collection item, and the steps below go on
    // from the collection's window to that item.
    if (Place.Item < 0)
        return;
    auto* Items = dynamic_cast<Platform::TCollection*>(
        Platform::ObjectOfVariant(C->property(Place.Property)));
    Ide::TCollectionEditor* Window = Items ? Ide::FindCollectionEditor(Items) : nullptr;
    // The collection may have no window, or fewer items than when the search ran: with 3 items,
    // only indexes 0 to 2 pass.
    if (!Window || Place.Item >= Items->Count())
        return;
    // The row has to be chosen before the handler is called: no real mouse click takes place here
    // that would choose it.
    Window->ListView1->SetItemIndex(Place.Item);
    if (Window->ListView1->OnDblClick)
        Window->ListView1->OnDblClick(Window->ListView1);
}

} // namespace

TFindInHTMLDialog::TFindInHTMLDialog(TDesignerWindow* Window) : QDialog(Window), FWindow(Window) {
    setObjectName(QStringLiteral("FindInHTMLDialog"));
    setWindowTitle(tr("Find in HTML"));
    FFind = new QLineEdit(this);
    FReplace = new QLineEdit(this);
    FMatchCase = new QCheckBox(tr("Match &case"), this);
    FWholeWord = new QCheckBox(tr("&Whole words"), this);
    FRegularExpression = new QCheckBox(tr("Regular e&xpression"), this);
    FFindButton = new QPushButton(tr("&Find All"), this);
    // Makes Enter in one of the input fields start a search and not a replacement.
    FFindButton->setDefault(true);
    FReplaceAllButton = new QPushButton(tr("&Replace All"), this);
    FResults = new QTreeWidget(this);
    FResults->setHeaderLabels({tr("Component / property"), tr("Line:column"), tr("Text")});
    FResults->setRootIsDecorated(true);
    FResults->setUniformRowHeights(true);
    FResults->header()->setStretchLastSection(true);
    FStatus = new QLabel(this);

    auto* Fields = new QFormLayout;
    Fields->addRow(tr("Fi&nd:"), FFind);
    Fields->addRow(tr("Re&place with:"), FReplace);
    auto* Boxes = new QHBoxLayout;
    for (QWidget* W : {static_cast<QWidget*>(FMatchCase), static_cast<QWidget*>(FWholeWord),
                       static_cast<QWidget*>(FRegularExpression)})
        Boxes->addWidget(W);
    Boxes->addStretch(1);
    Boxes->addWidget(FFindButton);
    Boxes->addWidget(FReplaceAllButton);
    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Fields);
    Layout->addLayout(Boxes);
    Layout->addWidget(FResults, 1);
    Layout->addWidget(FStatus);
    resize(640, 420);

    connect(FFindButton, &QPushButton::clicked, this, &TFindInHTMLDialog::FindAll);
    connect(FReplaceAllButton, &QPushButton::clicked, this, &TFindInHTMLDialog::ReplaceAll);
    connect(FResults, &QTreeWidget::itemActivated, this, &TFindInHTMLDialog::HitActivated);
}

QString TFindInHTMLDialog::Status() const {
    return FStatus->text();
}

Ide::TTextSearchOptions TFindInHTMLDialog::Options() const {
    // The values fill the struct by position: match case, whole words, regular expression.
    return {FMatchCase->isChecked(), FWholeWord->isChecked(), FRegularExpression->isChecked()};
}

std::vector<Ide::TTextPlace> TFindInHTMLDialog::Places() const {
    // Gathered anew for each search or replacement, so components added, removed or edited since
    // the last one are taken into account.
    return Ide::EditedTextPlaces(FWindow->Designer().Components());
}

void TFindInHTMLDialog::FindAll() {
    // Emptied before the pattern is checked, so that a faulty pattern leaves an empty list and not
    // the hits of the pattern before it.
    FHits.clear();
    QString Error;
    const auto Expression = Ide::SearchExpression(FFind->text(), Options(), &Error);
    if (!Expression) {
        // Comes before the error text, because ShowHits writes a status of its own, which would
        // otherwise replace the error.
        ShowHits();
        FStatus->setText(Error);
        return;
    }
    FHits = Ide::FindInTexts(Places(), *Expression);
    ShowHits();
}

void TFindInHTMLDialog::ReplaceAll() {
    QString Error;
    const auto Expression = Ide::SearchExpression(FFind->text(), Options(), &Error);
    // Unlike in FindAll, a faulty pattern leaves the listed hits as they are; only the status
    // changes.
    if (!Expression) {
        FStatus->setText(Error);
        return;
    }
    const int Count =
        Ide::ReplaceInForm(FWindow->Designer(), Places(), *Expression, FReplace->text(), Options());
    // The old hits no longer fit the changed texts. The search also sets the status, so the number
    // of replacements must be written after it.
    FindAll();
    FStatus->setText(Count == 1 ? tr("Replaced 1 match.") : tr("Replaced %1 matches.").arg(Count));
}

// Rebuilds the tree from FHits in one pass and sums it up in the status. Three hits in one text
// and one in another give "4 matches in 2 texts."
void TFindInHTMLDialog::ShowHits() {
    FResults->clear();
    QTreeWidgetItem* Group = nullptr;
    const Platform::TComponent* GroupComponent = nullptr;
    std::set<std::pair<const Platform::TComponent*, QString>> Texts;
    for (std::size_t I = 0; I < FHits.size(); ++I) {
        const Ide::TTextHit& Hit = FHits[I];
        // A new component row starts whenever the component differs from that of the hit before.
        // This relies on the hits of a component standing next to each other in FHits; otherwise
        // it would get several rows.
        if (!Group || GroupComponent != Hit.Place.Component) {
            GroupComponent = Hit.Place.Component;
            Group = new QTreeWidgetItem(FResults, {Hit.Place.Component->Name()});
            Group->setFirstColumnSpanned(true);
            Group->setExpanded(true);
        }
        // The set keeps one entry for each pair of component and path, so several hits in the same
        // text count as one text.
        Texts.insert({Hit.Place.Component, Hit.Place.Path()});
        auto* Row = new QTreeWidgetItem(
            Group, {Hit.Place.Path(), QStringLiteral("%1:%2").arg(Hit.Line).arg(Hit.Column + 1),
                    Hit.LineText.trimmed()});
        Row->setData(0, HitRole, qulonglong(I));
        Row->setToolTip(2, Hit.LineText);
    }
    FResults->resizeColumnToContents(0);
    FResults->resizeColumnToContents(1);
    const QString Matches = FHits.size() == 1 ? tr("1 match") : tr("%1 matches").arg(FHits.size());
    const QString In = Texts.size() == 1 ? tr("1 text") : tr("%1 texts").arg(Texts.size());
    FStatus->setText(FHits.empty() ? tr("No match.") : tr("%1 in %2.").arg(Matches, In));
}

void TFindInHTMLDialog::HitActivated(QTreeWidgetItem* Item) {
    // The index is read out before OpenHit runs, since OpenHit ends with a search that deletes the
    // tree's rows, Item among them.
    const QVariant Index = Item ? Item->data(0, HitRole) : QVariant();
    if (Index.isValid())
        OpenHit(int(Index.toULongLong()));
}

void TFindInHTMLDialog::OpenHit(int Index) {
    if (Index < 0 || std::size_t(Index) >= FHits.size())
        return;
    // A copy, so that it stays valid even if FHits is refilled while the editor is open.
    const Ide::TTextHit Hit = FHits[std::size_t(Index)];
    if (!Hit.Place.Component)
        return;
    Ide::TFormDesigner& Designer = FWindow->Designer();
    Designer.SelectComponent(Hit.Place.Component);
    // Must be set before the editor is started, because the editor picks the place up when it
    // opens.
    Ide::SetNextEditorPlace(Ide::TEditorPlace{Hit.Line, Hit.Column, Hit.Length});
    // An editor that did not take the place leaves it for no other.
    const auto Clear = qScopeGuard([] { Ide::SetNextEditorPlace(std::nullopt); });
    RunPlaceEditor(Designer, Hit.Place);
    // Lists again even when the editor changed nothing; the indexes of the old list must not be
    // used after this.
    FindAll();
}

} // namespace QV::Apps
