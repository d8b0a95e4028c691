// The designer window's File menu: new, open and save forms, and the
// question before unsaved changes are lost.
#include "apps/qvdesigner/DesignerWindow.h"

#include "apps/qvdesigner/RecoveryCopy.h"
#include "ide/FormStreaming.h"
#include "platform/controls/Dialogs.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QTimer>
#include <QUndoStack>

namespace QV::Apps {
namespace {

// The dialog adds the patterns to the label.
const Platform::String FormFilter = QStringLiteral("QV forms|*.%1");

// Runs Fn; an error goes to the application's report. True when it ran through.
bool Guarded(const std::function<void()>& Fn) {
    // Set after Fn returns, so an exception leaves it false.
    bool Done = false;
    Platform::TControl::RunGuarded([&] {
        Fn();
        Done = true;
    });
    return Done;
}

} // namespace

void TDesignerWindow::CreateFileMenu() {
    QMenu* File = menuBar()->addMenu(tr("&File"));
    const struct {
        const char* Name;
        QString Text;
        QKeySequence Keys;
        // Wrapped in lambdas because the commands differ in return type; the bool from Save and
        // SaveAs is dropped here.
        std::function<void()> Run;
    } Entries[] = {
        {"FileNew", tr("&New"), QKeySequence::New, [this] { NewForm(); }},
        {"FileOpen", tr("&Open..."), QKeySequence::Open, [this] { Open(); }},
        {"FileSave", tr("&Save"), QKeySequence::Save, [this] { Save(); }},
        {"FileSaveAs", tr("Save &As..."), QKeySequence(tr("Ctrl+Shift+S")), [this] { SaveAs(); }},
    };
    for (const auto& E : Entries) {
        QAction* A = File->addAction(E.Text, this, E.Run);
        A->setObjectName(QString::fromLatin1(E.Name));
        A->setShortcut(E.Keys);
    }
    File->addSeparator();
    // Goes through close(), so closeEvent asks about unsaved changes here as well.
    QAction* Exit = File->addAction(tr("E&xit"), this, &QWidget::close);
    Exit->setObjectName(QStringLiteral("FileExit"));
    Exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

Platform::String TDesignerWindow::DocumentName() const {
    return FFileName.isEmpty() ? FForm->Name() : QFileInfo(FFileName).fileName();
}

void TDesignerWindow::OpenFile(const Platform::String& FileName) {
    // Loading comes first: if it throws, the file name and the current form are still untouched.
    Ide::TFormDesign Design = Ide::LoadForm(FileName);
    FFileName = FileName;
    // The name is set before this call because SetForm updates the title from it. The design is
    // applied afterwards, as it needs the designer that SetForm creates.
    SetForm(std::move(Design.Form));
    Ide::ApplyDesign(*FDesigner, Design);
    // What the file holds is where undo stops.
    FDesigner->UndoStack().clear();
    FDesigner->MarkSaved();
}

void TDesignerWindow::SaveFile(const Platform::String& FileName) {
    // A failed write throws here, before the window takes the new name or counts the form as
    // saved.
    Ide::SaveForm(*FDesigner, FileName);
    FFileName = FileName;
    FDesigner->MarkSaved();
    // The file now holds the changes, so neither a pending recovery write nor an earlier copy is
    // needed.
    FRecoveryTimer->stop();
    RemoveRecoveryCopy();
}

void TDesignerWindow::NewForm() {
    if (!ConfirmDiscard())
        return;
    auto Form = std::make_unique<Platform::TForm>(nullptr);
    Form->SetName(QStringLiteral("Form1"));
    Form->SetCaption(QStringLiteral("Form1"));
    Form->SetClientSize(600, 400);
    // Cleared before SetForm, so the title shows Form1 and the next Save asks for a name.
    FFileName.clear();
    SetForm(std::move(Form));
}

void TDesignerWindow::Open() {
    // Asked before the dialog opens. Cancelling the dialog afterwards leaves the current form in
    // place, still modified if the user chose to discard.
    if (!ConfirmDiscard())
        return;
    Platform::TOpenDialog Dialog(nullptr);
    Dialog.Title = tr("Open Form");
    Dialog.Filter = FormFilter.arg(Ide::FormFileExtension);
    Dialog.DefaultExt = Ide::FormFileExtension;
    Dialog.FileName = FFileName;
    if (Dialog.Execute())
        Guarded([&] { OpenFile(Dialog.FileName); });
}

bool TDesignerWindow::Save() {
    if (FFileName.isEmpty())
        return SaveAs();
    return Guarded([this] { SaveFile(FFileName); });
}

bool TDesignerWindow::SaveAs() {
    Platform::TSaveDialog Dialog(nullptr);
    Dialog.Title = tr("Save Form As");
    Dialog.Filter = FormFilter.arg(Ide::FormFileExtension);
    Dialog.DefaultExt = Ide::FormFileExtension;
    // A form without a file is offered under its own name, such as Form1 plus the form extension.
    Dialog.FileName =
        FFileName.isEmpty() ? FForm->Name() + QLatin1Char('.') + Ide::FormFileExtension : FFileName;
    // False both when the dialog is cancelled and when writing fails, which ConfirmDiscard relies
    // on to stop the action that would lose the changes.
    return Dialog.Execute() && Guarded([&] { SaveFile(Dialog.FileName); });
}

// True means the caller may go on. Discarding changes nothing here; the form stays modified until
// the caller replaces it or the window closes.
bool TDesignerWindow::ConfirmDiscard() {
    if (!FDesigner->IsModified())
        return true;
    using Platform::TMsgDlgBtn;
    switch (
        Platform::MessageDlg(tr("Save changes to %1?").arg(DocumentName()),
                             {TMsgDlgBtn::mbSave, TMsgDlgBtn::mbDiscard, TMsgDlgBtn::mbCancel})) {
    case TMsgDlgBtn::mbSave:
        return Save();
    case TMsgDlgBtn::mbDiscard:
        return true;
    // Cancel, or any answer other than Save and Discard, keeps the form.
    default:
        return false;
    }
}

void TDesignerWindow::closeEvent(QCloseEvent* Event) {
    if (ConfirmDiscard()) {
        // A recovery copy is removed once closing is certain. If the user cancels, both the copy
        // and the running timer stay.
        FRecoveryTimer->stop();
        RemoveRecoveryCopy();
        Event->accept();
    } else {
        Event->ignore();
    }
}

} // namespace QV::Apps
