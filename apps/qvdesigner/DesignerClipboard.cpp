// The designer window's Edit menu: components cut, copied and pasted through
// the system clipboard as form-file JSON.
#include "apps/qvdesigner/DesignerWindow.h"

#include "ide/FormStreaming.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>

namespace QV::Apps {
namespace {

std::vector<Platform::TComponent*> SelectedComponents(const Ide::TFormDesigner& Designer) {
    std::vector<Platform::TComponent*> Selected;
    for (QObject* O : Designer.Selection())
        if (auto* C = qobject_cast<Platform::TComponent*>(O); C && C != Designer.GetRoot())
            Selected.push_back(C);
    return Selected;
}

} // namespace

void TDesignerWindow::CreateEditMenu() {
    QMenu* Edit = FEditMenu;
    const struct {
        const char* Name;
        QString Text;
        QKeySequence Keys;
        void (TDesignerWindow::*Run)();
    } Entries[] = {
        {"EditCut", tr("Cu&t"), QKeySequence::Cut, &TDesignerWindow::Cut},
        {"EditCopy", tr("&Copy"), QKeySequence::Copy, &TDesignerWindow::Copy},
        {"EditPaste", tr("&Paste"), QKeySequence::Paste, &TDesignerWindow::Paste},
    };
    for (const auto& E : Entries) {
        QAction* A = Edit->addAction(E.Text, this, E.Run);
        A->setObjectName(QString::fromLatin1(E.Name));
        A->setShortcut(E.Keys);
        ScopeToForm(A);
    }
}

void TDesignerWindow::Copy() {
    const std::vector<Platform::TComponent*> Selected = SelectedComponents(*FDesigner);
    if (Selected.empty())
        return;
    Platform::TControl::RunGuarded([&] {
        const QByteArray Json = Ide::WriteComponents(*FDesigner, Selected);
        auto* Data = new QMimeData;
        Data->setData(Ide::FormComponentsMimeType, Json);
        Data->setText(QString::fromUtf8(Json));
        QGuiApplication::clipboard()->setMimeData(Data);
    });
}

void TDesignerWindow::Cut() {
    const std::vector<Platform::TComponent*> Selected = SelectedComponents(*FDesigner);
    if (Selected.empty())
        return;
    Copy();
    // Children go before the controls they lie on.
    std::vector<Platform::TComponent*> Doomed = Ide::WithChildren(*FDesigner, Selected);
    std::reverse(Doomed.begin(), Doomed.end());
    FDesigner->DeleteComponents(Doomed);
}

void TDesignerWindow::Paste() {
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    if (!Data)
        return;
    // Text is taken too, as components in a form file's JSON, but ordinary
    // text on the clipboard is no error.
    const QByteArray Json = Data->hasFormat(Ide::FormComponentsMimeType)
                                ? Data->data(Ide::FormComponentsMimeType)
                                : Data->text().toUtf8();
    if (!Json.trimmed().startsWith('{'))
        return;
    // Pasted controls go into a selected panel or group box, else beside the
    // selected control, on its parent.
    Platform::TWinControl* Parent = FForm.get();
    const std::vector<QObject*> Selected = FDesigner->Selection();
    if (auto* Control =
            Selected.size() == 1 ? dynamic_cast<Platform::TControl*>(Selected.front()) : nullptr;
        Control && Control != FForm.get()) {
        if (Ide::TFormDesigner::HoldsControls(Control))
            Parent = static_cast<Platform::TWinControl*>(Control);
        else if (Control->Parent())
            Parent = Control->Parent();
    }
    Platform::TControl::RunGuarded(
        [&] { FDesigner->InsertComponents(Ide::ReadComponents(Json, *FDesigner, *Parent)); });
}

} // namespace QV::Apps
