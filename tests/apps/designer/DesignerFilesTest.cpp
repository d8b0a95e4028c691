// The designer's File and Edit menus: forms saved and opened, the question
// before unsaved changes are lost, failed saves and opens, and components
// cut, copied and pasted through the clipboard.
#include "tests/apps/designer/DesignerWindowFixture.h"

#include "apps/qvdesigner/DefaultForm.h"
#include "apps/qvdesigner/DesignerWindow.h"
#include "design/QV.Design.HTML.Register.h"
#include "ide/FormStreaming.h"
#include "ide/Registration.h"
#include "platform/controls/TestSeam.h"
#include "tests/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using Platform::TMsgDlgBtn;

// Runs the menu actions by their object names while file dialogs and message boxes are answered
// from queues in TestSeam. An answer must be queued before the action that asks for it, and in the
// order of the questions. Errors reach the application's exception handler, which the fixture
// replaces with one that collects their messages, so a test can require an exact number of them or
// none. Files go into a temporary folder that is removed with the fixture.
class DesignerFilesTest : public DesignerWindowFixture {
protected:
    void SetUp() override {
        DesignerWindowFixture::SetUp();
        // The handler holds this fixture's address, so it may not outlive the test; TearDown takes
        // it off again.
        Platform::Application()->OnException = [this](Platform::TObject*,
                                                      const Platform::Exception& E) {
            Errors.push_back(E.Message());
        };
    }
    void TearDown() override {
        // The window is torn down while the handler is still in place, so an error raised on
        // closing is collected in Errors, which still exists at that point.
        DesignerWindowFixture::TearDown();
        Platform::Application()->OnException = nullptr;
    }

    QString Path(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
    void Trigger(const char* Action) const {
        QAction* A = Window->findChild<QAction*>(QString::fromLatin1(Action));
        // A failed assertion leaves only this helper, not the test that called it; the test goes
        // on without the action having run.
        ASSERT_TRUE(A) << Action;
        A->trigger();
    }
    Platform::TComponent* Find(const char* Name) const {
        return Window->Designer().FindComponent(QString::fromLatin1(Name));
    }

    QTemporaryDir Dir;
    std::vector<QString> Errors;
};

TEST_F(DesignerFilesTest, TheFileMenuHasItsCommandsAndKeys) {
    const std::pair<const char*, QKeySequence> Expected[] = {
        {"FileNew", QKeySequence("Ctrl+N")},   {"FileOpen", QKeySequence("Ctrl+O")},
        {"FileSave", QKeySequence("Ctrl+S")},  {"FileSaveAs", QKeySequence("Ctrl+Shift+S")},
        {"EditCut", QKeySequence("Ctrl+X")},   {"EditCopy", QKeySequence("Ctrl+C")},
        {"EditPaste", QKeySequence("Ctrl+V")}, {"FileExit", QKeySequence("Ctrl+Q")},
    };
    for (const auto& [Name, Keys] : Expected) {
        QAction* A = Window->findChild<QAction*>(QString::fromLatin1(Name));
        ASSERT_TRUE(A) << Name;
        EXPECT_EQ(A->shortcut(), Keys) << Name;
    }
}

// The default form holds every component kind with HTML captions, lists,
// storage items and header sections.
TEST_F(DesignerFilesTest, TheDefaultFormSavedOpenedAndSavedAgainIsByteIdentical) {
    // The answer has no extension. The save adds ".qvform", which the file name and the title
    // below confirm.
    Platform::TestSeam::QueueFileAnswer(Path("showcase"));
    Trigger("FileSaveAs");
    EXPECT_EQ(Window->FileName(), Path("showcase.qvform"));
    EXPECT_EQ(Window->windowTitle(), "showcase.qvform - QV HTML Designer");
    const QByteArray Saved = Read(Path("showcase.qvform"));
    ASSERT_FALSE(Saved.isEmpty());

    Platform::TestSeam::QueueFileAnswer(Path("showcase.qvform"));
    Trigger("FileOpen");
    EXPECT_EQ(Window->Designer().Components().size(), 15u);
    // Loading sets many properties, yet a form just opened must count as unmodified, or closing it
    // would ask to save.
    EXPECT_FALSE(Window->Designer().IsModified());
    Platform::TestSeam::QueueFileAnswer(Path("again.qvform"));
    Trigger("FileSaveAs");
    EXPECT_EQ(QString::fromUtf8(Read(Path("again.qvform"))), QString::fromUtf8(Saved));
    EXPECT_TRUE(Errors.empty());

    // The sample form is the default form as saved; QV_UPDATE_SAMPLES=1 rewrites it.
    const QString Sample = QStringLiteral(QV_SAMPLES_DIR "/showcase.qvform");
    // The variable is read as a whole number: unset, 0 or a word such as "yes" leaves the sample
    // alone. After a rewrite the comparison below reads the new file.
    if (qEnvironmentVariableIntValue("QV_UPDATE_SAMPLES"))
        Write(Sample, Saved);
    EXPECT_EQ(QString::fromUtf8(Read(Sample)), QString::fromUtf8(Saved))
        << "resources/samples/showcase.qvform is out of date";
}

// The icon of a component without a window is dragged like a control: one
// step that undo takes back, and its place is saved with the form.
TEST_F(DesignerFilesTest, TheStorageIconMovesAndItsPlaceIsSaved) {
    auto* Storage = Find("QVHTMLStorage1");
    QWidget* Icon = Window->Designer().WidgetOf(Storage);
    ASSERT_NE(Icon, nullptr);
    const QPoint Start = Icon->pos();
    QTest::mousePress(Icon, Qt::LeftButton, {}, {5, 5});
    // These points are in the icon's own coordinates and mapped to the screen at each step. From
    // the press at y = 5 they lie 25 and 66 pixels up, and more if the icon has already moved.
    for (const QPoint To : {QPoint(5, -20), QPoint(5, -61)}) {
        QMouseEvent Move(QEvent::MouseMove, QPointF(To), Icon->mapToGlobal(QPointF(To)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(Icon, &Move);
    }
    QTest::mouseRelease(Icon, Qt::LeftButton, {}, {5, 5});
    const QPoint Placed = Icon->pos();
    // The exact place depends on how the icon followed the moves, so the test asks only for a
    // multiple of 8 and for more than 40 pixels upwards.
    EXPECT_EQ(Placed.y() % 8, 0);
    EXPECT_LT(Placed.y(), Start.y() - 40);
    EXPECT_EQ(Storage->DesignInfo(), Placed);
    EXPECT_EQ(Window->UndoAction()->text(), "&Undo Move");
    EXPECT_EQ(Window->windowTitle(), "Form1* - QV HTML Designer");
    Window->UndoAction()->trigger();
    EXPECT_EQ(Icon->pos(), Start);
    // A null point, (0, 0), stands for no stored place. The undo has to restore that state and not
    // write the starting position, or the form would differ from the saved one.
    EXPECT_TRUE(Storage->DesignInfo().isNull());
    EXPECT_EQ(Window->windowTitle(), "Form1 - QV HTML Designer");
    Window->RedoAction()->trigger();
    EXPECT_EQ(Icon->pos(), Placed);

    Platform::TestSeam::QueueFileAnswer(Path("moved.qvform"));
    Trigger("FileSaveAs");
    Platform::TestSeam::QueueFileAnswer(Path("moved.qvform"));
    Trigger("FileOpen");
    // Looked up again because opening a file replaces the form, and Storage and Icon belonged to
    // the old one.
    EXPECT_EQ(Window->Designer().WidgetOf(Find("QVHTMLStorage1"))->pos(), Placed);
    EXPECT_TRUE(Errors.empty());
}

// A change shows a star; an edit that writes back the same values does not.
TEST_F(DesignerFilesTest, TheTitleShowsTheFileAndAStarWhileModified) {
    EXPECT_EQ(Window->windowTitle(), "Form1 - QV HTML Designer");
    // Nothing has changed yet, so the notice alone must not set the star: the state of the form
    // decides, not the number of calls.
    Window->Designer().Modified();
    EXPECT_EQ(Window->windowTitle(), "Form1 - QV HTML Designer");
    // The caption is set directly, past the designer, so Modified has to be called for the change
    // to be noticed. The title keeps showing the form's name, Form1, and not its caption.
    Window->Form().SetCaption(QStringLiteral("Changed"));
    Window->Designer().Modified();
    EXPECT_EQ(Window->windowTitle(), "Form1* - QV HTML Designer");
    Window->SaveFile(Path("title.qvform"));
    EXPECT_EQ(Window->windowTitle(), "title.qvform - QV HTML Designer");
    Window->Form().SetCaption(QStringLiteral("Changed again"));
    Window->Designer().Modified();
    EXPECT_EQ(Window->windowTitle(), "title.qvform* - QV HTML Designer");
    // No file answer is queued because the form already has a file name and saves without asking.
    Trigger("FileSave");
    EXPECT_EQ(Window->windowTitle(), "title.qvform - QV HTML Designer");
}

TEST_F(DesignerFilesTest, UnsavedChangesAreSavedDiscardedOrKeptAsAnswered) {
    enum TCommand { New, Open, Close };
    const struct {
        TCommand Command;
        TMsgDlgBtn Answer;
        // Whether the command goes through: true for save and discard, false for cancel.
        bool Proceeds;
    } Cases[] = {
        {New, TMsgDlgBtn::mbSave, true},      {New, TMsgDlgBtn::mbDiscard, true},
        {New, TMsgDlgBtn::mbCancel, false},   {Open, TMsgDlgBtn::mbSave, true},
        {Open, TMsgDlgBtn::mbDiscard, true},  {Open, TMsgDlgBtn::mbCancel, false},
        {Close, TMsgDlgBtn::mbSave, true},    {Close, TMsgDlgBtn::mbDiscard, true},
        {Close, TMsgDlgBtn::mbCancel, false},
    };
    const QString Other = Path("other.qvform");
    // Written once from the untouched form, as the file that the Open cases load.
    Ide::SaveForm(Window->Designer(), Other);
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Command << " answered " << int(C.Answer));
        // Each case gets its own window, since the one before may have been closed or hold another
        // form.
        Window = std::make_unique<Apps::TDesignerWindow>(
            Apps::CreateDefaultForm(QStringLiteral("QV HTML")));
        Window->show();
        Window->Form().SetCaption(QStringLiteral("Changed"));
        Window->Designer().Modified();
        const Platform::TForm* Before = &Window->Form();
        const QString Saved = Path("saved.qvform");
        // Removed so that the file can exist afterwards only if this case saved it.
        QFile::remove(Saved);
        Platform::TestSeam::QueueMessageAnswer(C.Answer);
        // The form has never been saved, so answering Save leads to a file question. For Open this
        // answer must come before the name of the file to open: first saved.qvform, then
        // other.qvform.
        if (C.Answer == TMsgDlgBtn::mbSave)
            Platform::TestSeam::QueueFileAnswer(Saved);
        if (C.Command == Open && C.Proceeds)
            Platform::TestSeam::QueueFileAnswer(Other);
        bool Closed = false;
        if (C.Command == New)
            Trigger("FileNew");
        else if (C.Command == Open)
            Trigger("FileOpen");
        else
            Closed = Window->close();

        EXPECT_EQ(Platform::TestSeam::LastMessage(), "Save changes to Form1?");
        // All queued answers must be used up; one left over would be taken by the next case.
        EXPECT_FALSE(Platform::TestSeam::HasFileAnswer());
        EXPECT_EQ(QFile::exists(Saved), C.Answer == TMsgDlgBtn::mbSave);
        EXPECT_EQ(Closed, C.Command == Close && C.Proceeds);
        // Closing with Discard leaves the changed form in the window, so it still counts as
        // modified. New and Open with Discard put a fresh form in its place, which does not.
        const bool Discarded = C.Command == Close && C.Answer == TMsgDlgBtn::mbDiscard;
        EXPECT_EQ(Window->Designer().IsModified(), !C.Proceeds || Discarded);
        if (C.Command != Close) {
            // Cancel must keep the same form object, and going on must replace it. Close is left
            // out because it never swaps the form.
            EXPECT_EQ(&Window->Form() == Before, !C.Proceeds);
        }
        if (C.Command == New && C.Proceeds) {
            EXPECT_TRUE(Window->Designer().Components().empty());
            EXPECT_EQ(Window->Form().ClientWidth(), 600);
            EXPECT_EQ(Window->Form().ClientHeight(), 400);
            EXPECT_EQ(Window->windowTitle(), "Form1 - QV HTML Designer");
        }
        if (C.Command == Open && C.Proceeds) {
            EXPECT_EQ(Window->windowTitle(), "other.qvform - QV HTML Designer");
        }
    }
    EXPECT_TRUE(Errors.empty());
}

TEST_F(DesignerFilesTest, AFailedSaveShowsTheErrorAndKeepsTheFormModified) {
    Window->Form().SetCaption(QStringLiteral("Changed"));
    Window->Designer().Modified();
    // The folder does not exist, so the write fails after the user has chosen a name. FileSave
    // asks for one because the form has no file yet.
    Platform::TestSeam::QueueFileAnswer(Path("no/such/folder/form.qvform"));
    Trigger("FileSave");
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_TRUE(Errors[0].contains("no/such/folder/form.qvform")) << Errors[0].toStdString();
    EXPECT_TRUE(Window->Designer().IsModified());
    // The failed name must not be kept, or the next save would go to it without asking.
    EXPECT_TRUE(Window->FileName().isEmpty());
    EXPECT_EQ(Window->windowTitle(), "Form1* - QV HTML Designer");

    // Asked before a new form, a failed save keeps the form.
    const Platform::TForm* Before = &Window->Form();
    Platform::TestSeam::QueueMessageAnswer(TMsgDlgBtn::mbSave);
    Platform::TestSeam::QueueFileAnswer(Path("no/such/folder/form.qvform"));
    Trigger("FileNew");
    EXPECT_EQ(&Window->Form(), Before);
    EXPECT_EQ(Errors.size(), 2u);
}

TEST_F(DesignerFilesTest, AFailedOpenShowsTheErrorAndKeepsTheCurrentForm) {
    // The text is well-formed JSON with a valid header, so the error has to come from the value:
    // Width is a string where a number belongs. The message names the component and the property,
    // B.Width.
    const QByteArray Damaged = R"({"format": "qvform", "version": 1, "form": {"class": "TForm",
        "name": "Form9"}, "components": [{"class": "TQVHTMLButton", "name": "B",
        "properties": {"Width": "wide"}}]})";
    const std::pair<const char*, QString> Cases[] = {
        {"damaged.qvform", "B.Width: expected a whole number, found a string"},
        {"missing.qvform", "Cannot open file"},
    };
    Write(Path("damaged.qvform"), Damaged);
    const Platform::TForm* Before = &Window->Form();
    for (const auto& [File, Message] : Cases) {
        // Cleared for each case so that the count of one below belongs to this file alone.
        Errors.clear();
        Platform::TestSeam::QueueFileAnswer(Path(File));
        Trigger("FileOpen");
        ASSERT_EQ(Errors.size(), 1u);
        EXPECT_TRUE(Errors[0].contains(Path(File))) << Errors[0].toStdString();
        EXPECT_TRUE(Errors[0].contains(Message)) << Errors[0].toStdString();
        // A file that fails to load must leave the open form untouched: the same object, its 15
        // components and no star.
        EXPECT_EQ(&Window->Form(), Before);
        EXPECT_EQ(Window->Designer().Components().size(), 15u);
        EXPECT_EQ(Window->windowTitle(), "Form1 - QV HTML Designer");
    }
}

TEST_F(DesignerFilesTest, CopyAndPasteRenamesAndOffsetsCutRemoves) {
    auto* Label = Find("QVHTMLLabel1");
    auto* Storage = Find("QVHTMLStorage1");
    Window->Designer().Select(Label);
    // The second argument adds the storage to the selection instead of replacing the label, so a
    // visual and a non-visual component are copied together.
    Window->Designer().Select(Storage, true);
    Trigger("EditCopy");
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(Data->hasFormat(Ide::FormComponentsMimeType));
    // The same bytes are offered as plain text, so copied components can be pasted into a text
    // editor.
    EXPECT_EQ(Data->text().toUtf8(), Data->data(Ide::FormComponentsMimeType));
    EXPECT_FALSE(Window->Designer().IsModified());

    Trigger("EditPaste");
    auto* Pasted = Find("QVHTMLLabel2");
    ASSERT_TRUE(Pasted);
    ASSERT_TRUE(Find("QVHTMLStorage2"));
    EXPECT_EQ(Pasted->property("Caption").toString(), Label->property("Caption").toString());
    // The original still occupies its place and its name, so the copy is moved by 8 pixels each
    // way and numbered 2.
    EXPECT_EQ(Pasted->property("Left").toInt(), Label->property("Left").toInt() + 8);
    EXPECT_EQ(Pasted->property("Top").toInt(), Label->property("Top").toInt() + 8);
    EXPECT_EQ(Window->Designer().Selection(),
              (std::vector<QObject*>{Pasted, Find("QVHTMLStorage2")}));
    EXPECT_TRUE(Window->Designer().IsModified());
    // 15 components plus the two pasted ones; the cut below brings it to 16.
    EXPECT_EQ(Window->Designer().Components().size(), 17u);

    Window->Designer().Select(Pasted);
    Trigger("EditCut");
    EXPECT_FALSE(Find("QVHTMLLabel2"));
    EXPECT_EQ(Window->Designer().Components().size(), 16u);
    // Pasted back where it was cut from, with its name free again.
    Trigger("EditPaste");
    ASSERT_TRUE(Find("QVHTMLLabel2"));
    // Still 8 pixels from the first label and not 16: after a cut the place is free, so no further
    // offset is added.
    EXPECT_EQ(Find("QVHTMLLabel2")->property("Left").toInt(), Label->property("Left").toInt() + 8);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(DesignerFilesTest, CuttingAGroupTakesTheControlsOnIt) {
    auto* Group = dynamic_cast<Platform::TWinControl*>(Find("QVHTMLGroupBox1"));
    auto* Inner = dynamic_cast<Platform::TControl*>(Find("QVHTMLButton1"));
    // The button is put on the group directly, without an undo step. Only the group is selected
    // for the cut, so the button can reach the clipboard only as its child.
    Inner->SetParent(Group);
    Window->Designer().Select(Group);
    Trigger("EditCut");
    EXPECT_FALSE(Find("QVHTMLGroupBox1"));
    EXPECT_FALSE(Find("QVHTMLButton1"));
    Trigger("EditPaste");
    auto* Back = dynamic_cast<Platform::TControl*>(Find("QVHTMLButton1"));
    ASSERT_TRUE(Back);
    // The cut freed both names, so the pasted controls get them back, and the button must be on
    // the new group and not on the form.
    EXPECT_EQ(Back->Parent(), Find("QVHTMLGroupBox1"));
}

TEST_F(DesignerFilesTest, PlainTextOnTheClipboardPastesNothing) {
    // Setting text replaces whatever the clipboard held, including components from an earlier
    // copy. Foreign text is not an error: the paste leaves the form alone and reports nothing.
    QGuiApplication::clipboard()->setText("just words");
    Trigger("EditPaste");
    EXPECT_EQ(Window->Designer().Components().size(), 15u);
    EXPECT_TRUE(Errors.empty());
}

} // namespace
} // namespace QV::Tests
