/*
 * Ties one designed form to the panes, menus and title around it. The constructor builds the
 * lasting parts once, then hands the form to SetForm, which also serves each later change of form:
 * it detaches the panes, drops the old designer, embeds the new form's window and connects a new
 * designer. From then on the designer's signals drive the property grid, the title and a timer
 * that writes recovery copies. Theme choice and moving the focus between panes work on whichever
 * form is current.
 */
#include "apps/qvdesigner/DesignerWindow.h"

#include "apps/qvdesigner/PackagesDialog.h"
#include "apps/qvdesigner/PaletteBar.h"
#include "apps/qvdesigner/RecoveryCopy.h"
#include "apps/qvdesigner/StructureView.h"

#include "ide/FormStreaming.h"
#include "library/QVIdeTheming.h"
#include "platform/controls/Dialogs.h"

#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>

namespace QV::Apps {

bool DesktopIsDark() {
    // Captured on the first call and kept, so that call has to come before the application palette
    // is replaced. Dark means the window colour is less light than its text: 40 against 230, for
    // example.
    static const QPalette Desktop = QApplication::palette();
    return Desktop.color(QPalette::Window).lightness() <
           Desktop.color(QPalette::WindowText).lightness();
}

TDesignerWindow::TDesignerWindow(std::unique_ptr<Platform::TForm> AForm, QWidget* Parent)
    : QMainWindow(Parent), FSurface(new QScrollArea), FPropertyGrid(new Ide::TPropertyGrid) {
    FSurface->setBackgroundRole(QPalette::Dark);
    FSurface->setAlignment(Qt::AlignCenter);
    setCentralWidget(FSurface);

    auto* Dock = new QDockWidget(tr("Properties"), this);
    Dock->setObjectName(QStringLiteral("PropertyGrid"));
    Dock->setFeatures(QDockWidget::DockWidgetMovable);
    Dock->setWidget(FPropertyGrid);
    addDockWidget(Qt::LeftDockWidgetArea, Dock);
    resizeDocks({Dock}, {300}, Qt::Horizontal);

    // The order counts: menus appear in the bar as they are created, and CreateEditMenu needs the
    // Edit menu and structure list that CreateEditingParts makes.
    CreateFileMenu();
    CreateEditingParts();
    CreateEditMenu();
    CreateComponentMenu();
    CreateViewMenu();
    resize(1120, 720);
    FRecoveryTimer = new QTimer(this);
    FRecoveryTimer->setSingleShot(true);
    FRecoveryTimer->setInterval(2000);
    connect(FRecoveryTimer, &QTimer::timeout, this, [this] {
        Platform::TControl::RunGuarded([this] {
            // Checked when the timer fires, because the form may have returned to its saved state
            // since the change; the copy is then removed instead of written.
            if (FDesigner->IsModified())
                WriteRecoveryCopy(Ide::WriteForm(*FDesigner), FFileName);
            else
                RemoveRecoveryCopy();
        });
    });
    // Comes last, since it uses the panes, the Edit menu and the recovery timer.
    SetForm(std::move(AForm));
}

TDesignerWindow::~TDesignerWindow() {
    // The property grid's editors and the designer refer to the form's components.
    FPropertyGrid->SetSelection(nullptr, {});
    // The panes are child widgets, which the base class deletes after this class's members are
    // gone, so they must let go of the designer first.
    FStructure->SetDesigner(nullptr);
    FDesigner.reset();
}

void TDesignerWindow::SetForm(std::unique_ptr<Platform::TForm> AForm) {
    // Everything that refers to the old designer is detached before it is destroyed, and the
    // designer goes before the form it works on.
    FPropertyGrid->SetSelection(nullptr, {});
    FPalette->SetDesigner(nullptr);
    FStructure->SetDesigner(nullptr);
    FDesigner.reset();
    // The scroll area would delete the old form's window, which its form owns.
    if (QWidget* Old = FSurface->takeWidget())
        Old->setParent(nullptr);
    FForm = std::move(AForm);

    // The form's window is designed in place rather than shown on its own.
    QWidget* FormWindow = FForm->Widget();
    // Qt::Widget replaces the window flags, so the form becomes an ordinary child. Changing the
    // parent hides a widget, hence the show() below.
    FormWindow->setParent(FSurface, Qt::Widget);
    // A widget without a role of its own takes its parent's, which would paint the form in the
    // surface's Dark.
    FormWindow->setBackgroundRole(QPalette::Window);
    FormWindow->setAutoFillBackground(true);
    FSurface->setWidget(FormWindow);
    FormWindow->show();

    FDesigner = std::make_unique<Ide::TFormDesigner>(FForm.get());
    FDesigner->ShowNonVisualComponents();
    FDesigner->RecordInheritedValues();
    connect(FDesigner.get(), &Ide::TFormDesigner::SelectionChanged, this,
            &TDesignerWindow::SelectionChanged);
    // Changes are copied for recovery a moment after they come, at most
    // once per interval however fast they come.
    connect(FDesigner.get(), &Ide::TFormDesigner::Changed, this, [this] {
        FPropertyGrid->UpdateValues();
        UpdateTitle();
        // A running timer is not restarted: changes at 0, 0.5 and 1.9 seconds lead to one write at
        // 2 seconds. Restarting would put the write off for as long as changes kept coming.
        if (!FRecoveryTimer->isActive())
            FRecoveryTimer->start();
    });
    // A pending write or existing copy belongs to the form just replaced.
    FRecoveryTimer->stop();
    RemoveRecoveryCopy();
    connect(FDesigner.get(), &Ide::TFormDesigner::MethodShown, this, [this](const QString& Name) {
        statusBar()->showMessage(
            tr("Event handler %1 (no code editor in this designer)").arg(Name));
    });
    BindEditingParts();
    // Selected after the connections are made, so the grid and status bar hear of it.
    FDesigner->Select(FForm.get());
    UpdateTitle();
    // Emitted last, when Designer() and the panes already serve the new form.
    emit FormChanged();
}

void TDesignerWindow::OfferRecovery() {
    const std::vector<TRecoveryCopy> Left = LeftRecoveryCopies();
    if (Left.empty())
        return;
    const TRecoveryCopy& Copy = Left.front();
    const QString Name = Copy.Source.isEmpty() ? tr("a new form") : Copy.Source;
    using Platform::TMsgDlgBtn;
    const TMsgDlgBtn Answer = Platform::MessageDlg(
        tr("The designer did not close properly. Recover the unsaved changes to %1 (%2)?")
            .arg(Name, QLocale().toString(Copy.Written.toLocalTime(), QLocale::ShortFormat)),
        {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo});
    // A copy that cannot be read is reported and kept for another try.
    bool Done = Answer != TMsgDlgBtn::mbYes;
    if (!Done)
        Platform::TControl::RunGuarded([&] {
            // If loading throws, the current form stays and Done remains false, so the copy is
            // kept.
            Ide::TFormDesign Design = Ide::LoadForm(Copy.FileName);
            SetForm(std::move(Design.Form));
            Ide::ApplyDesign(*FDesigner, Design);
            FDesigner->UndoStack().clear();
            // Set after SetForm, which has already written the title, so the title is updated
            // again below.
            FFileName = Copy.Source;
            // The recovered content is not in the source file yet, and with the undo history
            // cleared nothing else would mark it as changed.
            FDesigner->MarkUnsaved();
            UpdateTitle();
            Done = true;
        });
    if (Done)
        RemoveRecoveryCopy(Copy);
}

void TDesignerWindow::CreateComponentMenu() {
    QMenu* Component = menuBar()->addMenu(tr("&Component"));
    Component->addAction(tr("&Packages..."), this, &TDesignerWindow::ShowPackages);
}

void TDesignerWindow::ShowPackages() {
    // Used when no package list was set. A vector of unique_ptr cannot be copied, so the
    // conditional needs a lasting object to refer to.
    static const std::vector<std::unique_ptr<Ide::TPackageModule>> None;
    TPackagesDialog Dialog(FPackages ? FPackages->Items() : None, this);
    Dialog.exec();
}

void TDesignerWindow::CreateViewMenu() {
    QMenu* View = menuBar()->addMenu(tr("&View"));
    QAction* Next = View->addAction(tr("&Next Pane"), this, [this] { FocusPane(1); });
    Next->setObjectName(QStringLiteral("ViewNextPane"));
    Next->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    QAction* Previous = View->addAction(tr("&Previous Pane"), this, [this] { FocusPane(-1); });
    Previous->setObjectName(QStringLiteral("ViewPreviousPane"));
    // Shift+Tab can arrive as Key_Backtab, so both forms are listed.
    Previous->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F6),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
    QMenu* Theme = View->addMenu(tr("&Theme"));
    // An action group is exclusive by default, so checking one theme unchecks the others.
    auto* Group = new QActionGroup(this);
    const std::pair<TThemeChoice, QString> Entries[] = {
        {TThemeChoice::Light, tr("&Light")},
        {TThemeChoice::Dark, tr("&Dark")},
        {TThemeChoice::Desktop, tr("&Follow the desktop")},
    };
    for (const auto& [Choice, Text] : Entries) {
        QAction* A = Theme->addAction(Text);
        A->setCheckable(true);
        Group->addAction(A);
        // triggered comes from the user's choice and not from setChecked, so a theme set in code
        // does not emit ThemeChosen.
        connect(A, &QAction::triggered, this, [this, Choice = Choice] {
            SetThemeChoice(Choice);
            emit ThemeChosen(Choice);
        });
        // Indexed by the enum's value: Light 0, Dark 1, Desktop 2. A new choice needs a larger
        // array.
        FThemeActions[int(Choice)] = A;
    }
    FThemeActions[int(FThemeChoice)]->setChecked(true);
}

void TDesignerWindow::FocusPane(int Step) {
    // This order is the order in which the keys step through the panes.
    QWidget* const Panes[] = {FPalette, FSurface, FStructure, FPropertyGrid};
    const int Count = int(std::size(Panes));
    int Current = -1;
    if (QWidget* Focus = QApplication::focusWidget())
        for (int I = 0; I < Count; ++I)
            if (Panes[I] == Focus || Panes[I]->isAncestorOf(Focus))
                Current = I;
    // Adding Count keeps the remainder from going negative: back from pane 0 gives (0 - 1 + 4) % 4
    // = 3, the property grid. With the focus in none of the panes, stepping forward starts at the
    // first and backward at the last.
    const int Next = Current < 0 ? (Step > 0 ? 0 : Count - 1) : (Current + Step + Count) % Count;
    if (Panes[Next] == FPalette)
        FPalette->TakeFocus();
    else if (Panes[Next] == FSurface)
        FForm->Widget()->setFocus(Qt::ShortcutFocusReason);
    else
        Panes[Next]->setFocus(Qt::ShortcutFocusReason);
}

QAction* TDesignerWindow::ThemeAction(TThemeChoice Choice) const {
    return FThemeActions[int(Choice)];
}

// The windows that are not forms (this one, the property grid, message boxes)
// take the theme's palette from the application; the theming service themes
// the forms and runs their callbacks.
void TDesignerWindow::SetThemeChoice(TThemeChoice Value) {
    // Read before setPalette below and even when Value is Light, so the first call still sees the
    // desktop's own palette.
    const bool DesktopDark = DesktopIsDark();
    FThemeChoice = Value;
    FThemeActions[int(Value)]->setChecked(true);
    const bool Dark =
        Value == TThemeChoice::Dark || (Value == TThemeChoice::Desktop && DesktopDark);
    // The theme is switched before its palette is fetched for the application.
    Library::TQVIdeTheming::SetDarkTheme(Dark);
    QApplication::setPalette(Library::TQVIdeTheming::Palette());
    // The designed form is no window of the designer's, but its system
    // colours (clBtnFace, clWindowText) follow the theme as the designer's do.
    FForm->SysColorsChanged();
}

void TDesignerWindow::SelectionChanged() {
    FPropertyGrid->SetSelection(FDesigner.get(), FDesigner->Selection());
}

void TDesignerWindow::UpdateTitle() {
    // Gives "Form1* - QV HTML Designer" for a modified form without a file. Both arguments are
    // filled in one pass, so a "%2" inside a file name stays as it is.
    setWindowTitle(
        QStringLiteral("%1%2 - QV HTML Designer")
            .arg(DocumentName(), FDesigner->IsModified() ? QStringLiteral("*") : QString()));
}

} // namespace QV::Apps
