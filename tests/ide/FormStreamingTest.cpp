// Form files and the clipboard's components: a form with every kind of
// property comes back byte for byte, damaged and foreign files are refused
// with a message that names the place, and pasted components are renamed
// and moved off their originals.
#include "tests/ide/FakeComponents.h"

#include "ide/FormStreaming.h"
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

#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using namespace Ide;
using namespace Library;

// Each test starts with a registry filled from scratch, an empty form and a designer on it.
// FillForm adds the components, WriteForm turns them into text, and ReadBack or ReadError takes
// such text in again.
class FormStreamingTest : public testing::Test {
protected:
    void SetUp() override {
        // The registry is shared by the whole process, so what other tests registered is dropped
        // first.
        DesignRegistry().Clear();
        // The reader finds a class by its name in the registry, so a class used in the texts below
        // must be listed here. TQVHTMLGauge is left out on purpose of the tests that expect an
        // unknown class.
        RegisterComponents(
            "QV HTML", {&TQVHTMLLabel::staticMetaObject, &TQVHTMLHeaderControl::staticMetaObject,
                        &TQVHTMLListBox::staticMetaObject, &TQVHTMLPanel::staticMetaObject,
                        &TQVHTMLView::staticMetaObject, &TQVHTMLButton::staticMetaObject,
                        &TQVHTMLCheckBox::staticMetaObject, &TQVHTMLRadioButton::staticMetaObject,
                        &TQVHTMLGroupBox::staticMetaObject, &TQVHTMLCheckGroup::staticMetaObject,
                        &TQVHTMLRadioGroup::staticMetaObject, &TQVHTMLComboBox::staticMetaObject,
                        &TQVHTMLDBLabel::staticMetaObject, &TQVHTMLDBView::staticMetaObject,
                        &TQVHTMLStorage::staticMetaObject});
        RegisterComponents("Tests", {&TFakeComponent::staticMetaObject,
                                     &TFakeLink::staticMetaObject, &TFakeOdd::staticMetaObject});
        Form = std::make_unique<Platform::TForm>(nullptr);
        Form->SetName("Form1");
        Form->SetCaption("Streaming");
        Form->SetClientSize(500, 300);
        Designer = std::make_unique<TFormDesigner>(Form.get());
    }
    void TearDown() override {
        // The designer works on the form through a plain pointer, so it has to go first.
        Designer.reset();
        Form.reset();
        DesignRegistry().Clear();
    }

    // The form owns the new component whatever its parent is. A button added with Box as parent is
    // thus owned by the form but placed inside Box.
    template <class T> T* Add(const QString& Name, Platform::TWinControl* Parent = nullptr) {
        auto* C = new T(Form.get());
        C->SetName(Name);
        // Non-visual components have no SetParent, so the call must not even be compiled for them;
        // they ignore Parent.
        if constexpr (std::is_base_of_v<Platform::TControl, T>)
            C->SetParent(Parent ? Parent : Form.get());
        return C;
    }

    // A form with a property of every kind a form file holds.
    void FillForm() {
        auto* Box = Add<TQVHTMLGroupBox>("Box");
        Box->SetBounds(10, 10, 200, 120);
        // Markup, quotation marks and letters outside ASCII test the JSON escaping and the UTF-8
        // encoding together.
        Box->SetHTMLCaption(QStringLiteral("<b>Group</b> \"quoted\" & ünïcode"));
        auto* Button = Add<TQVHTMLButton>("Button", Box);
        Button->SetBounds(12, 30, 90, 28);
        Platform::TFont Font;
        Font.Name = "Serif";
        Font.Height = 15;
        Font.Color = Platform::clRed;
        Font.Style = int(Platform::TFontStyle::fsBold) | int(Platform::TFontStyle::fsItalic);
        Button->SetFont(Font);
        Button->SetColor(Platform::RGB(10, 200, 30));
        Button->SetEnabled(false);
        Button->SetHint("Presses");
        auto* List = Add<TQVHTMLListBox>("List");
        List->SetBounds(220, 10, 150, 90);
        // Blank lines in the middle and at the end are easily lost. The last line break ends a
        // line without starting another, so this makes five lines: one, two blank, four, one
        // blank.
        List->Items()->SetText("<b>one</b>\n\n\nfour\n\n");
        auto* Header = Add<TQVHTMLHeaderControl>("Header");
        Header->SetBounds(10, 140, 300, 24);
        // The two lines of text make two sections, so section 1 exists when its width is set next.
        Header->SetHTMLText("<i>Name</i>\nSize");
        Header->Sections()->Items(1)->SetWidth(77);
        Header->SetStyle(Platform::THeaderControl::hsFlat);
        auto* Storage = Add<TQVHTMLStorage>("Storage");
        for (const char* Name : {"First", "Second"}) {
            TQVHTMLStorageItem* Item = Storage->GetItems()->Add();
            Item->SetName(Name);
            // Three lines with a blank one between, held in a list inside an item of a collection,
            // so the file has to nest one inside the other.
            Item->HTML()->SetText(QStringLiteral("<h1>%1</h1>\n\nend").arg(Name));
        }
        auto* Fake = Add<TFakeComponent>("Fake");
        Fake->SetKind(TFakeComponent::fkThree);
        Fake->SetCount(-42);
        Fake->SetFlag(true);
        // The link refers to Storage by pointer, which a file can only hold as a name and has to
        // resolve again when it is read.
        Add<TFakeLink>("Link")->SetLink(Storage);
        Designer->CreateMethod("ButtonClick");
        Designer->SetEventHandler(Button, "OnClick", "ButtonClick");
        // This handler is set without a CreateMethod call, unlike the one above, and must be kept
        // in the file all the same.
        Designer->SetEventHandler(Form.get(), "OnCreate", "FormCreate");
    }

    // Reads Text into a new form and its designer, as the window does.
    struct TReadBack {
        // Declared before Designer and so destroyed after it, since the designer points at the
        // form.
        std::unique_ptr<Platform::TForm> Form;
        std::unique_ptr<TFormDesigner> Designer;
    };
    static TReadBack ReadBack(const QByteArray& Text) {
        TFormDesign Design = ReadForm(Text);
        // The form moves out of Design here, leaving its pointer there empty; the designer below
        // must therefore be made from R.Form.
        TReadBack R{std::move(Design.Form), nullptr};
        R.Designer = std::make_unique<TFormDesigner>(R.Form.get());
        // Event handlers and method names are kept by the designer rather than by the components,
        // so they have to be handed over once it exists.
        ApplyDesign(*R.Designer, Design);
        return R;
    }

    // Returns the message of the failed read, or a fixed text when the read succeeds, so one
    // comparison covers both outcomes. Just EReadError is caught: an exception of another type,
    // such as one raised by a component's setter, has to be turned into it by the reader or it
    // escapes and fails the test.
    static QString ReadError(const QByteArray& Text) {
        try {
            ReadForm(Text);
        } catch (const Platform::EReadError& E) {
            return E.Message();
        }
        return "read without error";
    }

    std::unique_ptr<Platform::TForm> Form;
    std::unique_ptr<TFormDesigner> Designer;
};

TEST_F(FormStreamingTest, AFormWrittenReadAndWrittenAgainIsByteIdentical) {
    FillForm();
    const QByteArray First = WriteForm(*Designer);
    TReadBack R = ReadBack(First);
    // Equal bytes do not prove that nothing was lost, because a property the writer leaves out
    // would be missing from both texts. The checks that follow look at the values themselves.
    EXPECT_EQ(WriteForm(*R.Designer), First);

    auto Find = [&R](const char* Name) { return R.Designer->FindComponent(Name); };
    auto* Button = dynamic_cast<TQVHTMLButton*>(Find("Button"));
    // Stops the test here if the button is missing, because the next lines use the pointer.
    ASSERT_TRUE(Button);
    EXPECT_EQ(Button->Parent(), Find("Box"));
    EXPECT_EQ(Button->Left(), 12);
    EXPECT_EQ(Button->Font().Name, "Serif");
    // Bold and italic are combined as bits, and together they make 3.
    EXPECT_EQ(Button->Font().Style, 3);
    EXPECT_EQ(Button->Color(), Platform::RGB(10, 200, 30));
    EXPECT_FALSE(Button->Enabled());
    EXPECT_EQ(R.Designer->GetEventHandler(Button, "OnClick"), "ButtonClick");
    EXPECT_EQ(R.Designer->GetEventHandler(R.Form.get(), "OnCreate"), "FormCreate");
    EXPECT_TRUE(R.Designer->MethodExists("ButtonClick"));
    EXPECT_EQ(dynamic_cast<TQVHTMLGroupBox*>(Find("Box"))->HTMLCaption(),
              QStringLiteral("<b>Group</b> \"quoted\" & ünïcode"));
    // The same five lines that FillForm set, with the blank ones in their places.
    EXPECT_EQ(dynamic_cast<TQVHTMLListBox*>(Find("List"))->Items()->Items(),
              QStringList({"<b>one</b>", "", "", "four", ""}));
    auto* Header = dynamic_cast<TQVHTMLHeaderControl*>(Find("Header"));
    EXPECT_EQ(Header->Style(), Platform::THeaderControl::hsFlat);
    EXPECT_EQ(Header->Sections()->Items(1)->Width(), 77);
    auto* Storage = dynamic_cast<TQVHTMLStorage*>(Find("Storage"));
    ASSERT_EQ(Storage->GetItems()->Count(), 2);
    EXPECT_EQ(Storage->GetItems()->Items(1)->Name(), "Second");
    EXPECT_EQ(Storage->GetItems()->Items(1)->HTML()->Items(),
              QStringList({"<h1>Second</h1>", "", "end"}));
    auto* Fake = dynamic_cast<TFakeComponent*>(Find("Fake"));
    EXPECT_EQ(Fake->Kind(), TFakeComponent::fkThree);
    EXPECT_EQ(Fake->Count(), -42);
    // Storage was looked up on the new form, so the link has to lead there and not to the
    // component of the same name on the original.
    EXPECT_EQ(dynamic_cast<TFakeLink*>(Find("Link"))->Link(), Storage);
    EXPECT_EQ(R.Form->Caption(), "Streaming");
    EXPECT_EQ(R.Form->ClientWidth(), 500);
}

TEST_F(FormStreamingTest, TheFileIsReadableJsonWithNamesForEnumerationsAndArraysForLines) {
    FillForm();
    // The searches below include the space after the colon and the line break after the bracket,
    // so they also hold the writer to its indented layout.
    const QString Text = QString::fromUtf8(WriteForm(*Designer));
    EXPECT_TRUE(Text.contains("\"format\": \"qvform\"")) << Text.toStdString();
    EXPECT_TRUE(Text.contains("\"version\": 1"));
    EXPECT_TRUE(Text.contains("\"class\": \"TQVHTMLButton\""));
    EXPECT_TRUE(Text.contains("\"parent\": \"Box\""));
    EXPECT_TRUE(Text.contains("\"Style\": \"hsFlat\""));
    EXPECT_TRUE(Text.contains("\"Kind\": \"fkThree\""));
    EXPECT_TRUE(Text.contains("\"OnClick\": \"ButtonClick\""));
    EXPECT_TRUE(Text.contains("\"Items\": [\n"));
}

// A valid file whose Button entry is replaced by Entry.
QByteArray WithEntry(const QString& Entry) {
    // Box comes first, as components[0], which makes Entry components[1] in messages that give a
    // position. Entry may hold several objects separated by commas, as the nested panels and the
    // button with a storage as its parent do.
    return QStringLiteral(R"({"format": "qvform", "version": 1,
 "form": {"class": "TForm", "name": "Form1", "properties": {}},
 "components": [
  {"class": "TQVHTMLGroupBox", "name": "Box", "parent": "Form1", "properties": {}},
  %1]})")
        .arg(Entry)
        .toUtf8();
}

// Panels nested deeper than a form needs, and a caption longer than one,
// are refused at once; at the limits they read.
TEST_F(FormStreamingTest, WhatNoFormNeedsIsRefusedBeforeAnythingIsMade) {
    // Makes a chain in which each panel is the parent of the next: with two levels, P0 sits in Box
    // and P1 in P0.
    const auto Nested = [](int Levels) {
        QString Entries;
        for (int I = 0; I < Levels; ++I)
            Entries +=
                QStringLiteral(R"(,{"class": "TQVHTMLPanel", "name": "P%1", "parent": "%2"})")
                    .arg(I)
                    .arg(I == 0 ? QStringLiteral("Box") : QStringLiteral("P%1").arg(I - 1));
        // Each entry begins with a comma, and the first one is cut off because WithEntry already
        // puts one before its text.
        return WithEntry(Entries.mid(1));
    };
    // Box counts as a level too, so 99 panels reach exactly 100. One more panel, P99, is the 101st
    // level and the one the message names.
    EXPECT_EQ(ReadError(Nested(99)), "read without error");
    EXPECT_TRUE(
        ReadError(Nested(100))
            .contains("P99: the controls nest more than 100 levels deep; a form holds at most 100"))
        << ReadError(Nested(100)).toStdString();
    const auto Captioned = [](qsizetype Length) {
        return WithEntry(QStringLiteral(R"({"class": "TQVHTMLButton", "name": "B", "parent": "Box",
                                          "properties": {"Caption": "%1"}})")
                             .arg(QString(Length, u'x')));
    };
    // 1 << 20 is 1048576, the longest text accepted; the next check goes one character over it.
    EXPECT_EQ(ReadError(Captioned(1 << 20)), "read without error");
    EXPECT_TRUE(ReadError(Captioned((1 << 20) + 1))
                    .contains("B.Caption: the text is 1048577 characters long; a form holds at "
                              "most 1048576 in one value"));
}

TEST_F(FormStreamingTest, DamagedAndForeignFilesAreRefusedWithTheirPlaceNamed) {
    // A message starts with the place, built up from component, property, item index and inner
    // property, as in S.Items[1].Name. Several entries also lack a parent, yet the expected
    // message names the other fault: a button without a parent whose Width is "wide" is reported
    // for the width. Where a case is about a range or an unknown event, the entry has a parent, so
    // that nothing else is wrong with it.
    const struct {
        const char* What;
        QByteArray Text;
        const char* Message;
    } Cases[] = {
        {"not JSON", "{\n \"format\": \"qvform\",\n  \"version\": 1,,\n}",
         "not a form file: the JSON is broken at line 3, column 17"},
        {"empty", "", "not a form file: the JSON is broken at line 1, column 1"},
        {"foreign JSON", R"({"name": "package.json"})",
         "without the \"format\": \"qvform\" marker"},
        {"a JSON array", "[1, 2]", "without the \"format\": \"qvform\" marker"},
        {"newer version", R"({"format": "qvform", "version": 2, "form": {}})",
         "version 2, newer than this designer reads (1)"},
        {"no form", R"({"format": "qvform", "version": 1, "components": []})",
         "the file holds no form"},
        {"unknown class",
         WithEntry(R"({"class": "TQVHTMLGauge", "name": "Gauge1", "properties": {}})"),
         "Gauge1: unknown component class TQVHTMLGauge; the design package that registers it "
         "may not be loaded"},
        {"duplicate name", WithEntry(R"({"class": "TQVHTMLButton", "name": "BOX"})"),
         "BOX: a component named BOX already exists"},
        {"name of the form", WithEntry(R"({"class": "TQVHTMLButton", "name": "Form1"})"),
         "Form1: a component named Form1 already exists"},
        {"invalid name", WithEntry(R"({"class": "TQVHTMLButton", "name": "2nd button"})"),
         "components[1]: \"2nd button\" is not a valid component name"},
        {"missing parent", WithEntry(R"({"class": "TQVHTMLButton", "name": "B", "parent": "P"})"),
         "B: the parent P does not exist"},
        {"parent that holds no controls",
         WithEntry(R"({"class": "TQVHTMLButton", "name": "B", "parent": "S"},
                      {"class": "TQVHTMLStorage", "name": "S"})"),
         "B: the parent S cannot hold controls"},
        {"place of a control",
         WithEntry(R"({"class": "TQVHTMLButton", "name": "B", "place": [8, 8]})"),
         "B: a control has no place of its own on the form"},
        {"place that is no point",
         WithEntry(R"({"class": "TQVHTMLStorage", "name": "S", "place": [8, -1]})"),
         "S.place: a place is [x, y], each 0 to 16777215"},
        {"unknown property",
         WithEntry(R"({"class": "TQVHTMLButton", "name": "B", "properties": {"Colour": 1}})"),
         "B.Colour: TQVHTMLButton has no property Colour"},
        {"text for a number",
         WithEntry(R"({"class": "TQVHTMLButton", "name": "B", "properties": {"Width": "wide"}})"),
         "B.Width: expected a whole number, found a string"},
        {"fraction for a number",
         WithEntry(R"({"class": "TQVHTMLButton", "name": "B", "properties": {"Width": 1.5}})"),
         "B.Width: 1.5 is not a whole number"},
        {"number for a Boolean",
         WithEntry(R"({"class": "TQVHTMLButton", "name": "B", "properties": {"Enabled": 1}})"),
         "B.Enabled: expected true or false, found a number"},
        {"no member of the enumeration",
         WithEntry(
             R"({"class": "TQVHTMLHeaderControl", "name": "H", "properties": {"Style": "hsRound"}})"),
         "H.Style: hsRound is no value of THeaderStyle"},
        {"number in the lines",
         WithEntry(
             R"({"class": "TQVHTMLListBox", "name": "L", "properties": {"Items": ["a", 2]}})"),
         "L.Items[1]: expected a line, found a number"},
        {"wrong kind inside an item", WithEntry(R"({"class": "TQVHTMLStorage", "name": "S",
                       "properties": {"Items": [{"Name": "a"}, {"Name": false}]}})"),
         "S.Items[1].Name: expected a string, found a Boolean"},
        {"wrong kind inside a font", WithEntry(R"({"class": "TQVHTMLButton", "name": "B",
                       "properties": {"Font": {"Height": "big"}}})"),
         "B.Font.Height: expected a whole number, found a string"},
        {"property the font does not have", WithEntry(R"({"class": "TQVHTMLButton", "name": "B",
                       "properties": {"Font": {"Size": 9}}})"),
         "B.Font.Size: TFont has no property Size"},
        {"reference to nothing",
         WithEntry(R"({"class": "TFakeLink", "name": "L", "properties": {"Link": "Nobody"}})"),
         "L.Link: no component named Nobody"},
        {"value the component refuses",
         WithEntry(R"({"class": "TFakeComponent", "name": "F", "properties": {"Text": "raise"}})"),
         "F.Text: Text refused"},
        {"handler that is no method name",
         WithEntry(R"({"class": "TQVHTMLButton", "name": "B", "events": {"OnClick": "a b"}})"),
         "B.OnClick: an event handler is a method's name"},
        {"size beyond any window",
         WithEntry(R"({"class": "TQVHTMLButton", "name": "B", "parent": "Box",
                       "properties": {"Width": 4000000000}})"),
         "B.Width: 4000000000 is out of range (0 to 16777215)"},
        {"size the window would cut",
         WithEntry(R"({"class": "TQVHTMLButton", "name": "B", "parent": "Box",
                       "properties": {"Width": 2000000000}})"),
         "B.Width: 2000000000 is out of range (0 to 16777215)"},
        {"negative size", WithEntry(R"({"class": "TQVHTMLButton", "name": "B", "parent": "Box",
                       "properties": {"Height": -5}})"),
         "B.Height: -5 is out of range (0 to 16777215)"},
        {"item index past the items",
         WithEntry(R"({"class": "TQVHTMLRadioGroup", "name": "L", "parent": "Box",
                       "properties": {"Items": ["a", "b"], "ItemIndex": 99}})"),
         "L.ItemIndex: 99 is not the index of an item (or -1)"},
        {"control without a parent", WithEntry(R"({"class": "TQVHTMLButton", "name": "B"})"),
         "B: a control needs a parent"},
        {"event the component has not",
         WithEntry(R"({"class": "TQVHTMLButton", "name": "B", "parent": "Box",
                       "events": {"OnSneeze": "BSneeze"}})"),
         "B.OnSneeze: the component has no such event"},
        {"property of no value kind",
         WithEntry(R"({"class": "TFakeOdd", "name": "QVHTMLLabel1", "properties": {"Foo": 1}})"),
         "QVHTMLLabel1.Foo: the property's type QPointF has no value kind that a form file can "
         "hold"},
    };
    for (const auto& C : Cases) {
        // Adds the name of the case to a failure, since the loop reports them all from the same
        // line.
        SCOPED_TRACE(C.What);
        const QString Message = ReadError(C.Text);
        // Looks for the expected part anywhere in the message, so wording around it may change. A
        // text that is read successfully fails here too, as its result contains none of these
        // parts. The loop goes on after a failure and shows the remaining cases.
        EXPECT_TRUE(Message.contains(QString::fromUtf8(C.Message))) << Message.toStdString();
    }
}

TEST_F(FormStreamingTest, AFileWithAParentAfterItsChildReads) {
    // B names P as its parent before P has been listed, so the reader cannot settle parents while
    // going through the entries once.
    const QByteArray Text = QByteArrayLiteral(R"({"format": "qvform", "version": 1,
 "form": {"class": "TForm", "name": "Form1"},
 "components": [
  {"class": "TQVHTMLButton", "name": "B", "parent": "P", "properties": {"Left": 5}},
  {"class": "TQVHTMLPanel", "name": "P", "parent": "Form1"}]})");
    TFormDesign Design = ReadForm(Text);
    // Made after Design and so destroyed before the form inside it. The text has no events, so
    // nothing needs to be passed on with ApplyDesign.
    TFormDesigner D(Design.Form.get());
    auto* B = dynamic_cast<Platform::TControl*>(D.FindComponent("B"));
    EXPECT_EQ(B->Parent(), D.FindComponent("P"));
    // Left counts from the parent's edge, and being put into P must not change it.
    EXPECT_EQ(B->Left(), 5);
}

TEST_F(FormStreamingTest, TheStackingOfSiblingsComesBackAndTheFileStaysTheSame) {
    auto* Box = Add<TQVHTMLGroupBox>("Box");
    Add<TQVHTMLButton>("Under", Box);
    Add<TQVHTMLButton>("Over", Box);
    Add<TQVHTMLPanel>("Panel");
    Add<TQVHTMLStorage>("Storage");
    // Brought to front after the others were made.
    Box->Widget()->raise();
    // Raising Box and then Under makes the stacking differ from the order of creation: Panel now
    // lies below Box, and Over below Under. A reader that just created the controls in turn could
    // not pass unless the file reflects this.
    dynamic_cast<Platform::TControl*>(Designer->FindComponent("Under"))->Widget()->raise();
    // True when A lies below B. Both must have the same parent widget, because the position is
    // looked up among the children of A's parent.
    const auto Stacking = [](TFormDesigner& D, const char* A, const char* B) {
        QWidget* WA = dynamic_cast<Platform::TControl*>(D.FindComponent(A))->Widget();
        QWidget* WB = dynamic_cast<Platform::TControl*>(D.FindComponent(B))->Widget();
        const QObjectList& Order = WA->parentWidget()->children();
        return Order.indexOf(WA) < Order.indexOf(WB);
    };
    const QByteArray First = WriteForm(*Designer);
    TReadBack R = ReadBack(First);
    EXPECT_TRUE(Stacking(*R.Designer, "Panel", "Box"));
    EXPECT_TRUE(Stacking(*R.Designer, "Over", "Under"));
    EXPECT_EQ(WriteForm(*R.Designer), First);
}

TEST_F(FormStreamingTest, WritingAPropertyOfNoValueKindRaises) {
    Add<TFakeOdd>("Odd1");
    try {
        WriteForm(*Designer);
        // Reached when WriteForm raises nothing, which would mean that the property was dropped or
        // written in some form without notice.
        ADD_FAILURE() << "written";
    } catch (const Platform::EFilerError& E) {
        // Writing raises EFilerError, where reading the same property raises EReadError. The
        // message is compared whole here, so it must begin with the component and property.
        EXPECT_EQ(E.Message(),
                  "Odd1.Foo: the property's type QPointF has no value kind that a form file "
                  "can hold");
    }
}

TEST_F(FormStreamingTest, CopiedComponentsComeWithTheirChildren) {
    FillForm();
    auto* Box = Designer->FindComponent("Box");
    auto* Storage = Designer->FindComponent("Storage");
    // Storage is passed first, but the result follows the order on the form: Box, then its child
    // Button, then Storage. Button was not asked for and comes along because its parent did.
    EXPECT_EQ(
        WithChildren(*Designer, {Storage, Box}),
        (std::vector<Platform::TComponent*>{Box, Designer->FindComponent("Button"), Storage}));
}

TEST_F(FormStreamingTest, PastingOnTheSameFormRenamesAndMovesOffTheOriginals) {
    FillForm();
    auto* Box = dynamic_cast<TQVHTMLGroupBox*>(Designer->FindComponent("Box"));
    // Takes the name QVHTMLButton1 beforehand, so the pasted buttons have to go on counting from
    // 2.
    Add<TQVHTMLButton>("QVHTMLButton1")->SetBounds(300, 200, 80, 24);
    const QByteArray Copied =
        WriteComponents(*Designer, {Box, Designer->FindComponent("QVHTMLButton1"),
                                    Designer->FindComponent("Link")});

    const auto Pasted = ReadComponents(Copied, *Designer, *Form);
    // Three components were passed and four arrive, as Box brings its Button. The test stops here
    // on another count because the results are used by index.
    ASSERT_EQ(Pasted.size(), 4u);
    std::vector<QString> Names;
    for (auto* C : Pasted)
        Names.push_back(C->Name());
    // A new name is the class name without its T and with the first free number. The order is that
    // of the original form, where QVHTMLButton1 was added last, so Box's child becomes
    // QVHTMLButton2 and the separate button QVHTMLButton3.
    EXPECT_EQ(Names, (std::vector<QString>{"QVHTMLGroupBox1", "QVHTMLButton2", "FakeLink1",
                                           "QVHTMLButton3"}));
    auto* NewBox = dynamic_cast<TQVHTMLGroupBox*>(Pasted[0]);
    auto* NewChild = dynamic_cast<TQVHTMLButton*>(Pasted[1]);
    EXPECT_EQ(NewBox->Parent(), Form.get());
    // Box was at 10, 10 and its copy is moved 8 right and 8 down.
    EXPECT_EQ(NewBox->Left(), 18);
    EXPECT_EQ(NewBox->Top(), 18);
    EXPECT_EQ(NewChild->Parent(), NewBox);
    // The child keeps its 12, since it moves along with its parent; shifting it too would change
    // the layout inside the box.
    EXPECT_EQ(NewChild->Left(), 12);
    // 300 + 8: a button directly on the form is moved as the box is.
    EXPECT_EQ(Pasted[3]->property("Left").toInt(), 308);
    // The handler is kept because ButtonClick exists on this form.
    EXPECT_EQ(Designer->GetEventHandler(NewChild, "OnClick"), "ButtonClick");
    // A reference to a component that was not copied keeps pointing at it.
    EXPECT_EQ(dynamic_cast<TFakeLink*>(Pasted[2])->Link(), Designer->FindComponent("Storage"));

    // The same text pasted once more must also avoid the first copies, in both name and place.
    const auto Again = ReadComponents(Copied, *Designer, *Form);
    EXPECT_EQ(Again[0]->Name(), "QVHTMLGroupBox2");
    // 18 is taken by the first copy, so the box moves on by another 8, from 10 to 26 in all.
    EXPECT_EQ(Again[0]->property("Left").toInt(), 26);
}

TEST_F(FormStreamingTest, PastingOnAnotherFormKeepsNamesAndPlaces) {
    FillForm();
    const QByteArray Copied = WriteComponents(*Designer, {Designer->FindComponent("Box")});
    Platform::TForm Other(nullptr);
    Other.SetName("Form2");
    // Declared after Other, so it is destroyed before the form it works on.
    TFormDesigner OtherDesigner(&Other);
    const auto Pasted = ReadComponents(Copied, OtherDesigner, Other);
    ASSERT_EQ(Pasted.size(), 2u);
    // No component called Box exists on the second form and nothing lies at its place, so neither
    // name nor position has to change.
    EXPECT_EQ(Pasted[0]->Name(), "Box");
    EXPECT_EQ(Pasted[0]->property("Left").toInt(), 10);
    // The handler's method does not exist on that form.
    EXPECT_EQ(OtherDesigner.GetEventHandler(Pasted[1], "OnClick"), "");
}

TEST_F(FormStreamingTest, AFailedPasteLeavesTheFormAsItWas) {
    FillForm();
    const std::size_t Before = Designer->Components().size();
    // The text starts with a valid Box and then names a class that is not registered. The paste
    // has to fail as a whole, without leaving that first Box behind.
    const QByteArray Damaged = WithEntry(R"({"class": "TQVHTMLGauge", "name": "G"})");
    EXPECT_THROW(ReadComponents(Damaged, *Designer, *Form), Platform::EReadError);
    // Counts the components known to the designer, including non-visual ones, which the check of
    // the form's controls would miss.
    EXPECT_EQ(Designer->Components().size(), Before);
    // Box, List and Header sit directly on the form. Button is inside Box, and Storage, Fake and
    // Link are not controls.
    EXPECT_EQ(Form->Controls().size(), 3u);
}

} // namespace
} // namespace QV::Tests
