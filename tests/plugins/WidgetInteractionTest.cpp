// The widgets in a running program, driven by real mouse and key events: a
// button clicks once per click, a check box turns with a click and with
// Space, a radio button only checks; the component's own OnClick fires too.
#include "library/QVHTMLButtonGroups.h"
#include "library/QVHTMLButtons.h"
#include "library/QVHTMLComboBox.h"
#include "library/QVHTMLLabel.h"
#include "plugins/qtdesigner/QVHTMLWidgets.h"

#include <QApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using namespace QV::QtDesigner;

// The component's window, where a person's clicks land.
QWidget* WindowOf(TQVComponentWidget& Widget) {
    // The cast is unchecked, so this may only be used for widgets whose component is a TControl.
    return static_cast<Platform::TControl*>(Widget.Component())->Widget();
}

// Sends a press and a release to the middle of the inner window, in that window's own coordinates.
void ClickOn(TQVComponentWidget& Widget) {
    QTest::mouseClick(WindowOf(Widget), Qt::LeftButton, {}, WindowOf(Widget)->rect().center());
}

TEST(WidgetInteractionTest, AButtonClickedWithTheMouseOrSpaceSignalsOnceAndFiresOnClick) {
    QVHTMLButton Button;
    Button.setHtml(QStringLiteral("<b>Go</b>"));
    Button.show();
    int OnClicks = 0;
    // Set on the component itself, to show that the widget's clicked signal does not replace the
    // component's handler.
    static_cast<Platform::TControl*>(Button.Component())->OnClick = [&](Platform::TObject*) {
        ++OnClicks;
    };
    // A spy counts from its construction on, so it has to exist before the first click.
    QSignalSpy Clicked(&Button, &QVHTMLButton::clicked);
    ClickOn(Button);
    EXPECT_EQ(Clicked.count(), 1);
    EXPECT_EQ(OnClicks, 1);

    EXPECT_EQ(Button.focusProxy(), WindowOf(Button)) << "keys go to the component's window";
    QTest::keyClick(WindowOf(Button), Qt::Key_Space);
    EXPECT_EQ(Clicked.count(), 2);

    // Pressed over the button and released elsewhere is no click.
    QTest::mousePress(WindowOf(Button), Qt::LeftButton, {}, QPoint(2, 2));
    // The point is relative to the button's window, so negative values lie outside it. The count
    // must stay at the 2 reached by the mouse click and Space.
    QTest::mouseRelease(WindowOf(Button), Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(Clicked.count(), 2);
}

TEST(WidgetInteractionTest, ACheckBoxTurnsWithClicksAndSpaceAndARadioButtonOnlyChecks) {
    QVHTMLCheckBox Box;
    Box.setHtml(QStringLiteral("Remember me"));
    Box.show();
    // Both signals are declared in QVHTMLCheckControl, which the radio button below shares, so the
    // same signal is watched there.
    QSignalSpy Toggled(&Box, &QVHTMLCheckControl::toggled);
    QSignalSpy Clicked(&Box, &QVHTMLCheckControl::clicked);
    ClickOn(Box);
    EXPECT_TRUE(Box.isChecked());
    QTest::keyClick(WindowOf(Box), Qt::Key_Space);
    EXPECT_FALSE(Box.isChecked());
    ASSERT_EQ(Toggled.count(), 2);
    // The first index is the emission and the second its argument: the click turned the box on,
    // then Space turned it off.
    EXPECT_TRUE(Toggled.at(0).at(0).toBool());
    EXPECT_FALSE(Toggled.at(1).at(0).toBool());
    EXPECT_EQ(Clicked.count(), 2);
    Box.setChecked(true);
    EXPECT_EQ(Toggled.count(), 3) << "a program's change is told too";
    EXPECT_EQ(Clicked.count(), 2) << "but is no click";
    // Asks the component too, since isChecked() alone would not show that setChecked reached it.
    EXPECT_TRUE(static_cast<Library::TQVHTMLCheckBox*>(Box.Component())->Checked());

    QVHTMLRadioButton Radio;
    Radio.show();
    QSignalSpy RadioToggled(&Radio, &QVHTMLCheckControl::toggled);
    ClickOn(Radio);
    ClickOn(Radio);
    EXPECT_TRUE(Radio.isChecked());
    // The first click checks the button and the second finds it checked already, so one signal is
    // expected for two clicks.
    EXPECT_EQ(RadioToggled.count(), 1);
}

TEST(WidgetInteractionTest, AListBoxTellsItsCurrentRowAndTheRowActivated) {
    QVHTMLListBox List;
    List.setHtml(QStringLiteral("<b>one</b>\ntwo\nthree"));
    List.resize(200, 120);
    List.show();
    QSignalSpy Current(&List, &QVHTMLListBox::currentRowChanged);
    QSignalSpy Activated(&List, &QVHTMLListBox::itemActivated);
    auto* Rows = qobject_cast<QListWidget*>(WindowOf(List));
    // Stops the test here if the inner window is not a QListWidget, before the pointer is used.
    ASSERT_TRUE(Rows);
    const QRect Second = Rows->visualItemRect(Rows->item(1));
    // Item rectangles are in viewport coordinates and a scroll area takes its mouse events there,
    // so the click goes to the viewport. The keys below go to the list itself.
    QTest::mouseClick(Rows->viewport(), Qt::LeftButton, {}, Second.center());
    EXPECT_EQ(List.currentRow(), 1);
    QTest::keyClick(Rows, Qt::Key_Down);
    EXPECT_EQ(List.currentRow(), 2);
    // The click and the Down key each move the row, hence at least two signals. More are accepted,
    // and what counts is that the last one carries row 2.
    ASSERT_GE(Current.count(), 2);
    EXPECT_EQ(Current.last().at(0).toInt(), 2);
    QTest::keyClick(Rows, Qt::Key_Return);
    // Exactly one: the click and the arrow key before it changed the current row without
    // activating it.
    ASSERT_EQ(Activated.count(), 1);
    EXPECT_EQ(Activated.at(0).at(0).toInt(), 2);
    List.setCurrentRow(0);
    EXPECT_EQ(Current.last().at(0).toInt(), 0);
}

// The list drops down with a click and gives the chosen row; the keys step
// through the closed box; Escape closes the list and changes nothing.
TEST(WidgetInteractionTest, AComboBoxDropsItsItemsDownAndTellsTheChoice) {
    QVHTMLComboBox Box;
    Box.setHtml(QStringLiteral("<b>red</b>\n<i>green</i>\nblue"));
    Box.show();
    QSignalSpy Changed(&Box, &QVHTMLComboBox::currentIndexChanged);
    auto* Combo = static_cast<Library::TQVHTMLComboBox*>(Box.Component());
    ClickOn(Box);
    ASSERT_TRUE(Combo->DroppedDown());
    // The open list is a popup of its own, so it is reached through QApplication; the result is
    // null when no popup is open.
    QListWidget* Dropped = QApplication::activePopupWidget()
                               ? qobject_cast<QListWidget*>(QApplication::activePopupWidget())
                               : nullptr;
    ASSERT_TRUE(Dropped);
    EXPECT_EQ(Dropped->count(), 3);
    // Row 1 is the second item, "green", so both the index and the signal's argument must be 1.
    QTest::mouseClick(Dropped->viewport(), Qt::LeftButton, {},
                      Dropped->visualItemRect(Dropped->item(1)).center());
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Box.currentIndex(), 1);
    ASSERT_EQ(Changed.count(), 1);
    EXPECT_EQ(Changed.at(0).at(0).toInt(), 1);

    QTest::keyClick(WindowOf(Box), Qt::Key_Down);
    EXPECT_EQ(Box.currentIndex(), 2);
    QTest::keyClick(WindowOf(Box), Qt::Key_Down);
    EXPECT_EQ(Box.currentIndex(), 2) << "stays at the last item";
    // The mouse choice gave the first signal and the step from 1 to 2 the second; Down on the last
    // item adds none.
    EXPECT_EQ(Changed.count(), 2);

    // With Alt held, Down opens the list instead of stepping to another item.
    QTest::keyClick(WindowOf(Box), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Combo->DroppedDown());
    // Sent to the popup and not to the box, because an open popup is what receives the keys.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Box.currentIndex(), 2);
    Box.setCurrentIndex(0);
    // The step from 2 to 0 adds one signal to the earlier two, which also shows that Escape sent
    // none.
    EXPECT_EQ(Changed.count(), 3);
}

// Items set as a string list, as Qt Designer stores them; a click on an item
// turns it, and the arrow keys move through a radio group.
TEST(WidgetInteractionTest, GroupsTakeTheirItemsAndTurnThemWithClicksAndKeys) {
    QVHTMLRadioGroup Radio;
    Radio.setItems(
        {QStringLiteral("<b>small</b>"), QStringLiteral("medium"), QStringLiteral("large")});
    Radio.resize(200, 120);
    Radio.show();
    EXPECT_EQ(Radio.items().size(), 3);
    QSignalSpy Index(&Radio, &QVHTMLRadioGroup::currentIndexChanged);
    auto* RadioGroup = static_cast<Library::TQVHTMLRadioGroup*>(Radio.Component());
    // Walks down the column at x = 30 until ItemAt first reports the item, then goes 4 pixels
    // further to get off its top edge: an item found at y = 20 gives (30, 24). An item that is not
    // found gives (-1, -1), outside the window, so the checks after the click fail.
    const auto CentreOf = [](Library::TQVHTMLCustomButtonGroup* Group, int Item) {
        for (int Y = 0; Y < Group->Widget()->height(); ++Y)
            if (Group->ItemAt(QPoint(30, Y)) == Item)
                return QPoint(30, Y + 4);
        return QPoint(-1, -1);
    };
    QTest::mouseClick(WindowOf(Radio), Qt::LeftButton, {}, CentreOf(RadioGroup, 1));
    EXPECT_EQ(Radio.currentIndex(), 1);
    QTest::mouseClick(WindowOf(Radio), Qt::LeftButton, {}, CentreOf(RadioGroup, 1));
    // Steps from item 1 to item 2. With the first click that makes two signals, as the repeated
    // click must add none.
    QTest::keyClick(WindowOf(Radio), Qt::Key_Down);
    EXPECT_EQ(Radio.currentIndex(), 2);
    ASSERT_EQ(Index.count(), 2) << "the second click on the checked item tells nothing";
    EXPECT_EQ(Index.at(1).at(0).toInt(), 2);

    QVHTMLCheckGroup Check;
    Check.setItems({QStringLiteral("bold"), QStringLiteral("italic")});
    Check.resize(200, 120);
    Check.show();
    QSignalSpy Toggled(&Check, &QVHTMLCheckGroup::itemToggled);
    auto* CheckGroup = static_cast<Library::TQVHTMLCheckGroup*>(Check.Component());
    QTest::mouseClick(WindowOf(Check), Qt::LeftButton, {}, CentreOf(CheckGroup, 1));
    EXPECT_TRUE(Check.isItemChecked(1));
    EXPECT_FALSE(Check.isItemChecked(0));
    QTest::keyClick(WindowOf(Check), Qt::Key_Space);
    EXPECT_FALSE(Check.isItemChecked(1)) << "Space turns the item clicked last";
    Check.setItemChecked(0, true);
    // The click turned item 1 on, Space turned it off and the call turned item 0 on. The last
    // entry therefore holds 0 and true.
    ASSERT_EQ(Toggled.count(), 3);
    EXPECT_EQ(Toggled.at(2).at(0).toInt(), 0);
    EXPECT_TRUE(Toggled.at(2).at(1).toBool());
}

TEST(WidgetInteractionTest, AClickOnALinkInALabelSignalsItsTargetAndTextElsewhereDoesNot) {
    QVHTMLLabel Label;
    Label.setHtml(QStringLiteral("<a href=\"mailto:team@example.org\">write</a> to us"));
    // The label gets the size it asks for, so that the scan at y = 5 below can cross its text.
    Label.resize(Label.sizeHint());
    Label.show();
    QSignalSpy Link(&Label, &QVHTMLLabel::linkActivated);
    auto* Component = static_cast<Library::TQVHTMLCustomLabel*>(Label.Component());
    int LinkX = -1;
    int TextX = -1;
    for (int X = 0; X < WindowOf(Label)->width(); ++X) {
        const bool OnLink = !Component->LinkAt(QPoint(X, 5)).isEmpty();
        // Keeps the first position on the link and moves 2 pixels inward, so that the click does
        // not land on the edge.
        if (OnLink && LinkX < 0)
            LinkX = X + 2;
        // Takes the first position past the link that is more than 40 pixels right of LinkX. With
        // LinkX at 2 and a link ending at 30, that is 43; a link ending at 59 gives 60.
        if (!OnLink && LinkX >= 0 && TextX < 0 && X > LinkX + 40)
            TextX = X;
    }
    ASSERT_GE(LinkX, 0);
    ASSERT_GE(TextX, 0);
    // The plain text is clicked first, while the count is still zero, so the one signal seen later
    // can only come from the click on the link.
    QTest::mouseClick(WindowOf(Label), Qt::LeftButton, {}, QPoint(TextX, 5));
    EXPECT_EQ(Link.count(), 0);
    QTest::mouseClick(WindowOf(Label), Qt::LeftButton, {}, QPoint(LinkX, 5));
    ASSERT_EQ(Link.count(), 1);
    EXPECT_EQ(Link.at(0).at(0).toString(), "mailto:team@example.org");
}

TEST(WidgetInteractionTest, AClickOnALinkInAViewSignalsItsTarget) {
    QVHTMLView View;
    View.setHtml(QStringLiteral("Read the <a href=\"https://example.org/terms\">terms</a>."));
    View.resize(300, 100);
    View.show();
    QSignalSpy Link(&View, &QVHTMLView::linkActivated);
    auto* Browser = qobject_cast<QTextEdit*>(WindowOf(View));
    ASSERT_TRUE(Browser);
    // Searches the text as shown, which leaves out the link's target, so the "terms" in the
    // address is not what gets found.
    const QTextCursor Found = Browser->document()->find(QStringLiteral("terms"));
    ASSERT_FALSE(Found.isNull());
    QTextCursor Inside(Found);
    // Two characters into the word, between "te" and "rms", so that the point clicked lies within
    // the link and not at its border.
    Inside.setPosition(Found.selectionStart() + 2);
    // cursorRect answers in viewport coordinates, which is why the click below is sent to the
    // viewport.
    const QPoint At = Browser->cursorRect(Inside).center();
    QTest::mouseClick(Browser->viewport(), Qt::LeftButton, {}, At);
    ASSERT_EQ(Link.count(), 1);
    EXPECT_EQ(Link.at(0).at(0).toString(), "https://example.org/terms");
}

} // namespace
} // namespace QV::Tests
