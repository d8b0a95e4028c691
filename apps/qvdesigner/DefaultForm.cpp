/*
 * Fills a new form with a working example of each component class on one palette page. The builder
 * walks the registered classes, creates each with the form as constructor argument, names it after
 * its class and, if it is a control, places it. Position and content come from a table keyed by
 * short class name; a class missing from the table still gets its instance and name. A helper then
 * picks the way a value reaches its component: header sections, storage items, a string list or a
 * plain property.
 */
#include "apps/qvdesigner/DefaultForm.h"

#include "ide/Registration.h"
#include "library/QVHTMLHeaderControl.h"
#include "library/QVHTMLStorage.h"
#include "platform/core/ObjectMetaType.h"

#include <QMetaProperty>
#include <QWidget>
#include <map>
#include <vector>

namespace QV::Apps {
namespace {

using Platform::String;

struct TSample {
    // Read for controls alone, so the entry of a component that is no control can leave it empty.
    QRect Bounds;
    // Applied in the order listed: Items stands before ItemIndex, so index 0 has a line to refer
    // to when it is set.
    std::vector<std::pair<const char*, QVariant>> Values;
};

// Sample content by class name (without namespace); lines are separated by LF.
const std::map<QString, TSample>& Samples() {
    // Built on the first call and shared afterwards. The property names are string literals, so
    // the stored pointers stay valid.
    static const std::map<QString, TSample> S = {
        {"TQVHTMLLabel",
         {{16, 16, 230, 22},
          {{"Caption", "<b>HTML</b> label with <i>markup</i> and <u>style</u>"}}}},
        {"TQVHTMLHeaderControl",
         {{262, 16, 250, 24}, {{"Sections", "<b>Name</b>\n<i>Size</i>\n<u>Modified</u>"}}}},
        {"TQVHTMLListBox",
         {{528, 16, 200, 96},
          {{"Items", "<b>First</b> item\n<i>Second</i> item\n<font color=\"#C00000\">Third</font> "
                     "item\nFourth <u>item</u>"}}}},
        {"TQVHTMLPanel", {{16, 52, 230, 60}, {{"Caption", "<b>Panel</b> with an HTML caption"}}}},
        {"TQVHTMLView",
         {{262, 52, 250, 110},
          {{"HTML", "<p><b>HTML view</b></p>\n<p>Shows <i>rich</i> text with <font "
                    "color=\"#0060C0\">colours</font>,<br>line breaks and "
                    "<~~Variables>.</p>"}}}},
        {"TQVHTMLButton", {{16, 128, 110, 30}, {{"Caption", "<b>OK</b> button"}}}},
        {"TQVHTMLCheckBox",
         {{136, 128, 110, 24}, {{"Caption", "Check <b>box</b>"}, {"Checked", true}}}},
        {"TQVHTMLRadioButton", {{528, 128, 200, 24}, {{"Caption", "Radio <i>button</i>"}}}},
        {"TQVHTMLGroupBox", {{16, 176, 230, 90}, {{"Caption", "<b>Group</b> box"}}}},
        {"TQVHTMLCheckGroup",
         {{262, 176, 250, 90},
          {{"Caption", "<b>Check</b> group"}, {"Items", "<b>Bold</b>\n<i>Italic</i>"}}}},
        {"TQVHTMLRadioGroup",
         {{528, 160, 200, 106},
          {{"Caption", "<b>Radio</b> group"},
           {"Items", "<font color=\"#008000\">Green</font>\n<font color=\"#C00000\">Red</font>"},
           {"ItemIndex", 0}}}},
        {"TQVHTMLComboBox",
         {{16, 284, 230, 26},
          {{"Items", "<b>Bold</b> choice\n<i>Italic</i> choice"}, {"ItemIndex", 0}}}},
        {"TQVHTMLDBLabel",
         {{262, 284, 250, 22},
          {{"Caption", "<b>DB label:</b> <i>Name</i> field"}, {"DataField", "Name"}}}},
        {"TQVHTMLDBView",
         {{528, 284, 200, 80},
          {{"HTML", "<p><b>DB view</b> of the <i>Notes</i> field</p>"}, {"DataField", "Notes"}}}},
        {"TQVHTMLStorage",
         {{}, {{"Items", "Welcome=<h3>Welcome</h3>\nFooter=<small>Footer</small>"}}}},
    };
    return S;
}

// Section -1 is the part after the last "::", and a name without "::" comes back whole. The result
// must match the keys of Samples().
String ShortName(const QMetaObject& Class) {
    return QString::fromLatin1(Class.className()).section(QStringLiteral("::"), -1);
}

// The special cases come first and return; what reaches the end is set as an ordinary property.
void ApplySample(QObject* C, const char* Property, const QVariant& Value) {
    const QString Text = Value.toString();
    if (auto* Header = qobject_cast<Library::TQVHTMLHeaderControl*>(C);
        Header && QByteArrayView(Property) == "Sections") {
        Header->SetHTMLText(Text);
        // Widths follow the text because the loop covers the sections that exist by then. Three
        // sections of 82 take 246 of the sample's 250 pixels.
        for (int I = 0; I < Header->Sections()->Count(); ++I)
            Header->Sections()->Items(I)->SetWidth(82);
        return;
    }
    if (auto* Storage = qobject_cast<Library::TQVHTMLStorage*>(C)) {
        for (const QString& Line : Text.split(QLatin1Char('\n'))) {
            Library::TQVHTMLStorageItem* Item = Storage->GetItems()->Add();
            Item->SetName(Line.section(QLatin1Char('='), 0, 0));
            // Takes everything after the first "=", so HTML with attributes keeps its own "="
            // signs. "Footer=<small>Footer</small>" gives the name Footer and the text
            // <small>Footer</small>.
            Item->HTML()->SetText(Line.section(QLatin1Char('='), 1));
        }
        return;
    }
    // A string list is changed in place through the object the property returns, since the sample
    // holds plain text and not a list.
    const QVariant Current = C->property(Property);
    if (auto* Lines = dynamic_cast<Platform::TStrings*>(Platform::ObjectOfVariant(Current))) {
        Lines->SetText(Text);
        return;
    }
    // Passes the original variant rather than Text, so Checked arrives as a bool and ItemIndex as
    // an int.
    C->setProperty(Property, Value);
}

} // namespace

std::unique_ptr<Platform::TForm> CreateDefaultForm(const String& Page) {
    auto Form = std::make_unique<Platform::TForm>(nullptr);
    Form->SetName(QStringLiteral("Form1"));
    Form->SetCaption(QStringLiteral("Form1"));
    // The samples reach 528 + 200 = 728 across and 284 + 80 = 364 down, which leaves margins of 16
    // and 8.
    Form->SetClientSize(744, 372);
    for (const QMetaObject* Class : Ide::DesignRegistry().PaletteClasses(Page)) {
        // Gives null unless the class has an invokable constructor taking a TComponent*; such a
        // class is skipped below.
        QObject* Created = Class->newInstance(Q_ARG(Platform::TComponent*, Form.get()));
        auto* C = qobject_cast<Platform::TComponent*>(Created);
        if (!C) {
            delete Created;
            continue;
        }
        // Drops the leading T and adds 1: TQVHTMLLabel becomes QVHTMLLabel1.
        C->SetName(ShortName(*Class).mid(1) + QStringLiteral("1"));
        const auto Sample = Samples().find(ShortName(*Class));
        if (auto* Control = dynamic_cast<Platform::TControl*>(C)) {
            Control->SetParent(Form.get());
            if (Sample != Samples().end())
                Control->SetBounds(Sample->second.Bounds.x(), Sample->second.Bounds.y(),
                                   Sample->second.Bounds.width(), Sample->second.Bounds.height());
        }
        if (Sample != Samples().end())
            for (const auto& [Property, Value] : Sample->second.Values)
                ApplySample(C, Property, Value);
    }
    return Form;
}

} // namespace QV::Apps
