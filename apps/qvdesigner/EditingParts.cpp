// The designer window's editing parts: the palette, the structure list, the
// Edit menu with undo and redo, and the status bar's account of the selection.
#include "apps/qvdesigner/DesignerWindow.h"
#include "apps/qvdesigner/FindInHTMLDialog.h"
#include "apps/qvdesigner/PaletteBar.h"
#include "apps/qvdesigner/StructureView.h"

#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QUndoStack>

namespace QV::Apps {

void TDesignerWindow::CreateEditingParts() {
    FPalette = new TPaletteBar(this);
    addToolBar(Qt::TopToolBarArea, FPalette);

    FStructure = new TStructureView;
    auto* Dock = new QDockWidget(tr("Structure"), this);
    Dock->setObjectName(QStringLiteral("StructureDock"));
    Dock->setFeatures(QDockWidget::DockWidgetMovable);
    Dock->setWidget(FStructure);
    addDockWidget(Qt::LeftDockWidgetArea, Dock, Qt::Vertical);

    FEditMenu = menuBar()->addMenu(tr("&Edit"));
    FSelectionStatus = new QLabel(this);
    statusBar()->addWidget(FSelectionStatus, 1);
}

void TDesignerWindow::BindEditingParts() {
    Ide::TFormDesigner* D = FDesigner.get();
    FPalette->SetDesigner(D);
    FStructure->SetDesigner(D);
    FillEditMenu();
    connect(D, &Ide::TFormDesigner::SelectionChanged, this,
            &TDesignerWindow::UpdateSelectionStatus);
    connect(D, &Ide::TFormDesigner::Changed, this, &TDesignerWindow::UpdateSelectionStatus);
    connect(D, &Ide::TFormDesigner::ModifiedChanged, this, &TDesignerWindow::UpdateTitle);
    // The hits of Find in HTML follow the form: an edit, an undo or a redo
    // lists them anew.
    connect(D, &Ide::TFormDesigner::Changed, this, [this] {
        if (FFindInHTML && FFindInHTML->isVisible())
            FFindInHTML->FindAll();
    });
    // A drag shows where the selection is as it goes.
    connect(D, &Ide::TFormDesigner::SelectionMoving, this, [this] {
        FPropertyGrid->UpdateValues();
        UpdateSelectionStatus();
    });
}

// Undo and Redo belong to the designed form's history, so they are made anew
// for each form in the place of the old ones; the rest of the menu stays.
void TDesignerWindow::FillEditMenu() {
    QUndoStack& Stack = FDesigner->UndoStack();
    QAction* Undo = Stack.createUndoAction(this, tr("&Undo"));
    Undo->setShortcut(QKeySequence::Undo);
    QAction* Redo = Stack.createRedoAction(this, tr("&Redo"));
    Redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    if (FUndoAction) {
        FEditMenu->insertActions(FUndoAction, {Undo, Redo});
        delete FUndoAction;
        delete FRedoAction;
    } else {
        // The clipboard's commands are there already; history goes first.
        QAction* First = FEditMenu->actions().value(0);
        FEditMenu->insertActions(First, {Undo, Redo});
        FEditMenu->insertSeparator(First);
        QAction* Delete = FEditMenu->addAction(tr("&Delete"));
        Delete->setObjectName(QStringLiteral("EditDelete"));
        Delete->setShortcut(QKeySequence::Delete);
        ScopeToForm(Delete);
        connect(Delete, &QAction::triggered, this, [this] { FDesigner->DeleteSelection(); });
        QAction* All = FEditMenu->addAction(tr("Select &All"));
        All->setObjectName(QStringLiteral("EditSelectAll"));
        All->setShortcut(QKeySequence::SelectAll);
        ScopeToForm(All);
        connect(All, &QAction::triggered, this, [this] { FDesigner->SelectAll(); });
        FEditMenu->addSeparator();
        QAction* Find = FEditMenu->addAction(tr("&Find in HTML..."));
        Find->setObjectName(QStringLiteral("EditFindInHTML"));
        Find->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
        connect(Find, &QAction::triggered, this, [this] {
            TFindInHTMLDialog& Dialog = FindInHTML();
            Dialog.show();
            Dialog.raise();
            Dialog.activateWindow();
            Dialog.FindEdit()->setFocus();
            Dialog.FindEdit()->selectAll();
        });
    }
    FUndoAction = Undo;
    FRedoAction = Redo;
}

// The keys of commands on the form's components work where the form or its
// structure list has the focus, not in the tool windows and the property
// grid, whose own Delete, Ctrl+A and clipboard keys must reach them.
void TDesignerWindow::ScopeToForm(QAction* Action) {
    Action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    FSurface->addAction(Action);
    FStructure->addAction(Action);
}

TFindInHTMLDialog& TDesignerWindow::FindInHTML() {
    if (!FFindInHTML) {
        FFindInHTML = new TFindInHTMLDialog(this);
        // Hits of a form that is gone would lead nowhere.
        connect(this, &TDesignerWindow::FormChanged, FFindInHTML, [this] {
            if (FFindInHTML->isVisible())
                FFindInHTML->FindAll();
        });
    }
    return *FFindInHTML;
}

QString TDesignerWindow::SelectionStatus() const {
    return FSelectionStatus->text();
}

void TDesignerWindow::UpdateSelectionStatus() {
    const std::vector<QObject*> Selected = FDesigner->Selection();
    QString Text;
    if (Selected.size() > 1) {
        Text = tr("%1 components selected").arg(Selected.size());
    } else if (Selected.size() == 1) {
        const QObject* C = Selected.front();
        Text = QStringLiteral("%1: %2").arg(
            C->objectName(),
            QString::fromLatin1(C->metaObject()->className()).section(QStringLiteral("::"), -1));
        // The form's place is the window's business, not the design's.
        if (C == FDesigner->GetRoot())
            Text +=
                QStringLiteral(" (%1 x %2)").arg(FForm->ClientWidth()).arg(FForm->ClientHeight());
        else if (auto* Control = dynamic_cast<const Platform::TControl*>(C))
            Text += QStringLiteral(" (%1, %2, %3 x %4)")
                        .arg(Control->Left())
                        .arg(Control->Top())
                        .arg(Control->Width())
                        .arg(Control->Height());
    }
    FSelectionStatus->setText(Text);
}

} // namespace QV::Apps
