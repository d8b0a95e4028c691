/*
 * Ties the HTML source dialog to the designer: a modal round trip on a string, the property
 * editors that use it, and the registration that binds editors to classes and property types. Both
 * property editors follow one path: read the value, pass a local copy to EditHTML, and write it
 * back only when that returns true. The component editors and collection windows call the same
 * function, so a change to its contract reaches them too. Register has to run before the designer
 * can offer any of these bindings.
 */
#include "design/QV.Design.HTML.Register.h"

#include "design/editor/QV.Design.HTML.Editor.h"
#include "ide/EditorPlace.h"
#include "ide/Registration.h"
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
#include "library/QVRunningInsideIDE.h"

#include <memory>

namespace QV::Design::HTML {

using namespace Platform;
using namespace Library;

bool EditHTML(String& Text) {
    // No owner: the dialog belongs to this call alone, and is released below.
    auto* Dialog = new TfrmQVHTMLEditor(nullptr);
    // The form may still be handling messages when the call ends, so it goes
    // with the next turn of the message loop rather than at once.
    const std::unique_ptr<TfrmQVHTMLEditor, void (*)(TfrmQVHTMLEditor*)> Release(
        Dialog, [](TfrmQVHTMLEditor* D) { D->Release(); });
    // Stays false unless the dialog ends with mrOk, so every other way of closing it leaves the
    // caller's Text untouched.
    bool Result = false;
    // The text must be loaded before a place is selected, because line and column refer to this
    // content.
    Dialog->HtmlEdit->Lines()->SetText(Text);
    // The designer's Find in HTML opens the editor at what it found.
    if (const std::optional<Ide::TEditorPlace> Place = Ide::TakeNextEditorPlace())
        Dialog->SelectOnShow(Place->Line, Place->Column, Place->Length);
    // Set before the dialog is shown, so the preview control already has the value when the modal
    // loop starts.
    InterfaceCast<IQVHTMLControl>(Dialog->Preview)
        .SetNamedValue(QStringLiteral("EditorPreview"), QStringLiteral("1"));
    if (Dialog->ShowModal() == mrOk) {
        // The text is copied out while the dialog still exists; Release runs when this function
        // returns, by whichever path.
        Text = Dialog->HtmlEdit->Text();
        Result = true;
    }
    return Result;
}

void TQVHTMLStringsProperty::Edit() {
    // The text passes through a temporary TQVHTMLStrings, so the dialog opens on it as that class
    // returns it. The property's own object is not touched until OK, and it is fetched again then
    // rather than held across the modal loop.
    const auto Temp = std::make_unique<TQVHTMLStrings>();
    Temp->SetText(ObjectCast<TStrings>(GetOrdValue()).Text());
    String Html = Temp->Text();
    if (EditHTML(Html))
        ObjectCast<TStrings>(GetOrdValue()).SetText(Html);
}

Ide::TPropertyAttributes TQVHTMLStringsProperty::GetAttributes() const {
    // Unlike the caption editor, this one does not declare paMultiSelect: Edit works on the single
    // strings object that GetOrdValue gives.
    return {Ide::paDialog};
}

// A caption is a plain string value, so it needs no temporary object; SetStrValue is skipped on
// Cancel.
void TQVHTMLCaptionProperty::Edit() {
    String Html = GetStrValue();
    if (EditHTML(Html))
        SetStrValue(Html);
}

Ide::TPropertyAttributes TQVHTMLCaptionProperty::GetAttributes() const {
    return {Ide::paDialog, Ide::paMultiSelect, Ide::paAutoUpdate, Ide::paRevertable};
}

// Order matters throughout: the flag comes before any class is announced,
// the palette shows the classes in the order of the calls, and among equal
// editor bindings the later one wins.
void Register() {
    TarnRunningInsideIDE = true;
    Ide::RegisterComponents(
        QStringLiteral("QV HTML"),
        {&TQVHTMLLabel::staticMetaObject, &TQVHTMLHeaderControl::staticMetaObject,
         &TQVHTMLListBox::staticMetaObject, &TQVHTMLPanel::staticMetaObject,
         &TQVHTMLView::staticMetaObject, &TQVHTMLButton::staticMetaObject,
         &TQVHTMLCheckBox::staticMetaObject, &TQVHTMLRadioButton::staticMetaObject,
         &TQVHTMLGroupBox::staticMetaObject, &TQVHTMLCheckGroup::staticMetaObject,
         &TQVHTMLRadioGroup::staticMetaObject, &TQVHTMLComboBox::staticMetaObject});
    Ide::RegisterComponents(QStringLiteral("QV HTML"),
                            {&TQVHTMLDBLabel::staticMetaObject, &TQVHTMLDBView::staticMetaObject});
    Ide::RegisterComponents(QStringLiteral("QV HTML"), {&TQVHTMLStorage::staticMetaObject});

    // These names are matched as strings, so renaming one of the properties would not be caught by
    // the compiler here.
    Ide::UnlistPublishedProperty(TQVHTMLHeaderControl::staticMetaObject, QStringLiteral("Images"));
    Ide::UnlistPublishedProperty(TQVHTMLHeaderControl::staticMetaObject,
                                 QStringLiteral("CheckBoxes"));
    Ide::UnlistPublishedProperty(TQVHTMLHeaderControl::staticMetaObject, QStringLiteral("Style"));

    using Ide::RegisterComponentEditor;
    using Ide::TComponentEditorClass;
    // The editor class chosen for each component sets its double-click: TQVHTMLControlEditor opens
    // the HTML, as for this label, while TQVHTMLDefaultEditor, used further down for buttons,
    // check boxes and groups of them, goes to the default event's handler.
    RegisterComponentEditor(TQVHTMLLabel::staticMetaObject,
                            TComponentEditorClass::Of<TQVHTMLControlEditor>());
    RegisterComponentEditor(TQVHTMLHeaderControl::staticMetaObject,
                            TComponentEditorClass::Of<TQVHTMLHeaderEditor>());
    RegisterComponentEditor(TQVHTMLListBox::staticMetaObject,
                            TComponentEditorClass::Of<TQVHTMLControlEditor>());
    RegisterComponentEditor(TQVHTMLPanel::staticMetaObject,
                            TComponentEditorClass::Of<TQVHTMLControlEditor>());
    RegisterComponentEditor(TQVHTMLView::staticMetaObject,
                            TComponentEditorClass::Of<TQVHTMLControlEditor>());
    RegisterComponentEditor(TQVHTMLDBLabel::staticMetaObject,
                            TComponentEditorClass::Of<TQVHTMLControlEditor>());
    RegisterComponentEditor(TQVHTMLDBView::staticMetaObject,
                            TComponentEditorClass::Of<TQVHTMLControlEditor>());
    RegisterComponentEditor(TQVHTMLComboBox::staticMetaObject,
                            TComponentEditorClass::Of<TQVHTMLControlEditor>());
    RegisterComponentEditor(TQVHTMLGroupBox::staticMetaObject,
                            TComponentEditorClass::Of<TQVHTMLControlEditor>());
    RegisterComponentEditor(TQVHTMLButton::staticMetaObject,
                            TComponentEditorClass::Of<TQVHTMLDefaultEditor>());
    RegisterComponentEditor(TQVHTMLCheckBox::staticMetaObject,
                            TComponentEditorClass::Of<TQVHTMLDefaultEditor>());
    RegisterComponentEditor(TQVHTMLRadioButton::staticMetaObject,
                            TComponentEditorClass::Of<TQVHTMLDefaultEditor>());
    RegisterComponentEditor(TQVHTMLCheckGroup::staticMetaObject,
                            TComponentEditorClass::Of<TQVHTMLDefaultEditor>());
    RegisterComponentEditor(TQVHTMLRadioGroup::staticMetaObject,
                            TComponentEditorClass::Of<TQVHTMLDefaultEditor>());
    // The storage has its own editor, which does not cast the component to IQVHTMLControl but
    // opens the item collection.
    RegisterComponentEditor(TQVHTMLStorage::staticMetaObject,
                            TComponentEditorClass::Of<TQVHTMLStorageEditor>());

    // A null class and an empty name make the binding apply to every property of this type, on
    // whichever component it is published.
    Ide::RegisterPropertyEditor(TypeInfo<TQVHTMLStrings*>(), nullptr, String(),
                                Ide::TPropertyEditorClass::Of<TQVHTMLStringsProperty>());
    Ide::RegisterPropertyEditor(TypeInfo<TQVHTMLCaption>(), nullptr, String(),
                                Ide::TPropertyEditorClass::Of<TQVHTMLCaptionProperty>());
    Ide::RegisterPropertyEditor(TypeInfo<TQVHTMLStorageItems*>(), nullptr, String(),
                                Ide::TPropertyEditorClass::Of<TQVHTMLStorageItemsProperty>());
    // THeaderSections is not a type of this library, so the binding is limited to the Sections
    // property of TQVHTMLHeaderControl; other header controls keep the editor they had.
    Ide::RegisterPropertyEditor(TypeInfo<THeaderSections*>(),
                                &TQVHTMLHeaderControl::staticMetaObject, QStringLiteral("Sections"),
                                Ide::TPropertyEditorClass::Of<TQVHTMLHeaderSectionsProperty>());
}

} // namespace QV::Design::HTML
