// Header sections and storage items: the collections behind the header
// control and the storage component.
#include "library/QVHTMLHeaderControl.h"
#include "library/QVHTMLStorage.h"

#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using namespace Library;

// Text and sections are two views of one thing. Setting the text builds one section per line,
// changing a section shows up in GetHTMLText, and setting the text again replaces the old sections
// instead of adding to them.
TEST(HeaderControlTest, SectionsAreItsHTMLTextOneLineEach) {
    TQVHTMLHeaderControl Header(nullptr);
    Header.SetHTMLText(QStringLiteral("<b>Name</b>\r\nSize\r\nDate"));
    ASSERT_EQ(Header.Sections()->Count(), 3);
    EXPECT_EQ(Header.Sections()->Items(0)->Text(), "<b>Name</b>");
    Header.Sections()->Items(1)->SetText(QStringLiteral("<i>Bytes</i>"));
    // The text was set without a break after "Date", yet it reads back with CR LF after the last
    // line too.
    EXPECT_EQ(Header.GetHTMLText(), "<b>Name</b>\r\n<i>Bytes</i>\r\nDate\r\n");
    Header.SetHTMLText(QStringLiteral("Only"));
    EXPECT_EQ(Header.Sections()->Count(), 1);
    EXPECT_EQ(Header.Sections()->Items(0)->DisplayName(), "Only");
}

// Writes go through Qt's property system by name and are read back through the typed accessors. An
// unpublished name would fail here, since setProperty would then just create a dynamic property
// and leave the accessor's value as it was.
TEST(HeaderControlTest, PublishesTheInheritedHeaderProperties) {
    TQVHTMLHeaderControl Header(nullptr);
    Header.setProperty("CheckBoxes", true);
    Header.setProperty("Style", int(Platform::THeaderControl::hsFlat));
    EXPECT_TRUE(Header.CheckBoxes());
    EXPECT_EQ(Header.Style(), Platform::THeaderControl::hsFlat);
    EXPECT_EQ(Header.property("Sections").value<Platform::THeaderSections*>(), Header.Sections());
}

// OnUpdate carries the item whose content changed, or null when the list itself changed, as it
// does for both calls of Add.
TEST(CollectionTest, ReportsChangesAndRefusesIndexesOutsideIt) {
    TQVHTMLStorage Storage(nullptr);
    TQVHTMLStorageItems* Items = Storage.GetItems();
    std::vector<Platform::TCollectionItem*> Updates;
    Items->OnUpdate = [&](Platform::TCollectionItem* Item) { Updates.push_back(Item); };
    TQVHTMLStorageItem* A = Items->Add();
    TQVHTMLStorageItem* B = Items->Add();
    EXPECT_EQ(Updates, (std::vector<Platform::TCollectionItem*>{nullptr, nullptr}));
    B->HTML()->SetText(QStringLiteral("<b>x</b>"));
    EXPECT_EQ(Updates.back(), B);
    // B moves from index 1 to the front, which pushes A from 0 to 1. Index() has to follow the new
    // order.
    Items->Move(1, 0);
    EXPECT_EQ(Items->Items(0), B);
    EXPECT_EQ(A->Index(), 1);
    // With two items the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(Items->Items(2), Platform::Exception);
    EXPECT_THROW(Items->Delete(-1), Platform::Exception);
    Items->Delete(0);
    EXPECT_EQ(Items->Count(), 1);
    EXPECT_EQ(Items->Items(0), A);
}

// The lookup ignores case and answers null for an unknown name. The HTML was set with a bare LF
// and reads back with CR LF after both lines.
TEST(StorageTest, ItemsAreFoundByNameWithoutCaseAndHoldTheirHTMLAsLines) {
    TQVHTMLStorage Storage(nullptr);
    TQVHTMLStorageItem* Item = Storage.GetItems()->Add();
    Item->SetName(QStringLiteral("Welcome"));
    Item->HTML()->SetText(QStringLiteral("<p>Hi</p>\nthere"));
    EXPECT_EQ(Storage.GetItems()->Find(QStringLiteral("WELCOME")), Item);
    EXPECT_EQ(Storage.GetItems()->Find(QStringLiteral("Other")), nullptr);
    EXPECT_EQ(Item->HTML()->Text(), "<p>Hi</p>\r\nthere\r\n");
    EXPECT_EQ(Item->DisplayName(), "Welcome");
}

} // namespace
} // namespace QV::Tests
