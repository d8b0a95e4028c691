// The form designer: clicks select instead of reaching the components, the
// modified state, and the recorded inherited values.
#include "tests/ide/DesignedFormFixture.h"

#include "ide/Registration.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using namespace Ide;

using FormDesignerTest = DesignedFormTest;

// Four clicks follow one another, each building on the selection the one before it left.
TEST_F(FormDesignerTest, ClickSelectsCtrlClickAddsAndTheClickNeverReachesTheControl) {
    QSignalSpy Spy(Designer.get(), &TFormDesigner::SelectionChanged);
    QTest::mouseClick(Checks[0]->Widget(), Qt::LeftButton);
    EXPECT_EQ(Designer->Selection(), std::vector<QObject*>{Checks[0]});
    // A click that reached the check box would have checked it.
    EXPECT_FALSE(Checks[0]->Checked());
    QTest::mouseClick(Checks[1]->Widget(), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Designer->Selection(), (std::vector<QObject*>{Checks[0], Checks[1]}));
    // Ctrl+click on a component that is already selected takes it out and leaves the other.
    QTest::mouseClick(Checks[0]->Widget(), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Designer->Selection(), std::vector<QObject*>{Checks[1]});
    QTest::mouseClick(Form->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(380, 200));
    EXPECT_EQ(Designer->Selection(), std::vector<QObject*>{Form.get()});
    // One signal for each of the four clicks.
    EXPECT_EQ(Spy.count(), 4);
    EXPECT_FALSE(Designer->IsModified());
}

TEST_F(FormDesignerTest, NonVisualComponentsAreSelectedThroughTheirIcons) {
    // The component is named Fake1; the lookup ignores case.
    Platform::TComponent* Fake = Designer->FindComponent("fake1");
    ASSERT_NE(Fake, nullptr);
    QWidget* Icon = nullptr;
    // The icon has no name to look for, so the widgets inside the form are asked in turn which
    // component they stand for.
    for (QWidget* W : Form->Widget()->findChildren<QWidget*>())
        if (Designer->ComponentAt(W) == Fake)
            Icon = W;
    ASSERT_NE(Icon, nullptr);
    QTest::mouseClick(Icon, Qt::LeftButton);
    EXPECT_EQ(Designer->Selection(), std::vector<QObject*>{Fake});
}

TEST_F(FormDesignerTest, ModifiedMarksTheFormAndRecordedValuesAreTheInheritedOnes) {
    QSignalSpy Spy(Designer.get(), &TFormDesigner::Changed);
    auto* Fake = static_cast<TFakeComponent*>(Designer->FindComponent("Fake1"));
    Fake->SetText("before");
    // Takes the values as they are now, so the inherited text remains "before" after the later
    // edit.
    Designer->RecordInheritedValues();
    Designer->Select(Fake);
    // An edit that writes back the same values changes nothing.
    Designer->Modified();
    EXPECT_FALSE(Designer->IsModified());
    Fake->SetText("after");
    Designer->Modified();
    EXPECT_TRUE(Designer->IsModified());
    // Modified was called twice and two signals came, though the first call found nothing changed.
    // The signal alone therefore does not mean that the form is modified.
    EXPECT_EQ(Spy.count(), 2);
    EXPECT_EQ(Designer->GetInheritedValue(Fake, "Text").toString(), "before");
    // Lines is an object without a setter, and no inherited value is given for it; an invalid
    // QVariant says so.
    EXPECT_FALSE(Designer->GetInheritedValue(Fake, "Lines").isValid());
}

} // namespace
} // namespace QV::Tests
