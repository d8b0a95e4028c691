#include "ide/FormDesigner.h"

#include "ide/Registration.h"
#include "platform/core/ObjectMetaType.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace QV::Ide {
namespace {

// Draws the grab handles of the selected components over the form.
class TSelectionMarks : public QWidget {
public:
    TSelectionMarks(QWidget* Form, std::function<std::vector<QRect>()> Rects)
        : QWidget(Form), FRects(std::move(Rects)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        const std::vector<QRect> Rects = FRects();
        const QColor Color = Rects.size() > 1 ? Qt::gray : Qt::black;
        for (const QRect& R : Rects) {
            const QRect Outer = R.adjusted(-2, -2, 2, 2);
            const int Xs[] = {Outer.left(), Outer.center().x(), Outer.right()};
            const int Ys[] = {Outer.top(), Outer.center().y(), Outer.bottom()};
            for (int X : Xs)
                for (int Y : Ys)
                    if (X != Outer.center().x() || Y != Outer.center().y())
                        P.fillRect(QRect(X - 2, Y - 2, 5, 5), Color);
        }
    }

private:
    std::function<std::vector<QRect>()> FRects;
};

bool IsObjectValued(const QMetaType& Type) {
    return (Type.flags() & QMetaType::PointerToQObject) ||
           QMetaType::canConvert(Type, QMetaType::fromType<Platform::TObject*>());
}

} // namespace

TFormDesigner::TFormDesigner(Platform::TForm* ARoot, QObject* Parent)
    : QObject(Parent), FRoot(ARoot) {
    FMarks = new TSelectionMarks(FRoot->Widget(), [this] {
        std::vector<QRect> Rects;
        QWidget* Form = FRoot ? FRoot->Widget() : nullptr;
        for (QObject* C : Selection()) {
            if (auto* Control = dynamic_cast<Platform::TControl*>(C)) {
                if (C != FRoot.data() && Control->Widget())
                    Rects.push_back(QRect(Control->Widget()->mapTo(Form, QPoint(0, 0)),
                                          Control->Widget()->size()));
                continue;
            }
            for (const auto& [Icon, Owner] : FIcons)
                if (Owner == C && Icon)
                    Rects.push_back(Icon->geometry());
        }
        return Rects;
    });
    qApp->installEventFilter(this);
    UpdateMarks();
}

TFormDesigner::~TFormDesigner() {
    qApp->removeEventFilter(this);
    for (const auto& [Icon, Owner] : FIcons)
        delete Icon.data();
    delete FMarks.data();
}

std::vector<Platform::TComponent*> TFormDesigner::Components() const {
    std::vector<Platform::TComponent*> Result;
    if (!FRoot)
        return Result;
    for (QObject* Child : FRoot->children())
        if (auto* C = qobject_cast<Platform::TComponent*>(Child))
            Result.push_back(C);
    return Result;
}

Platform::TComponent* TFormDesigner::FindComponent(const String& Name) const {
    for (Platform::TComponent* C : Components())
        if (C->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return C;
    return nullptr;
}

std::vector<QObject*> TFormDesigner::Selection() const {
    std::vector<QObject*> Result;
    for (const auto& C : FSelection)
        if (C)
            Result.push_back(C);
    return Result;
}

void TFormDesigner::Select(QObject* Component, bool Add) {
    std::erase_if(FSelection, [](const QPointer<QObject>& C) { return C.isNull(); });
    if (!Component)
        return;
    const bool IsRoot = Component == FRoot.data();
    // The form is never selected together with its components.
    if (Add && !IsRoot) {
        std::erase_if(FSelection, [this](const QPointer<QObject>& C) { return C == FRoot.data(); });
        const auto It = std::find(FSelection.begin(), FSelection.end(), Component);
        if (It != FSelection.end())
            FSelection.erase(It);
        else
            FSelection.emplace_back(Component);
        if (FSelection.empty())
            FSelection.emplace_back(FRoot.data());
    } else {
        FSelection.assign(1, Component);
    }
    UpdateMarks();
    emit SelectionChanged();
}

void TFormDesigner::Modified() {
    FModified = true;
    UpdateMarks();
    emit Changed();
}

void TFormDesigner::MarkSaved() {
    FModified = false;
    emit Changed();
}

QVariant TFormDesigner::GetInheritedValue(QObject* Component, const String& PropName) const {
    const auto C = FInherited.find(Component);
    if (C == FInherited.end())
        return {};
    const auto V = C->second.find(PropName);
    return V == C->second.end() ? QVariant() : V->second;
}

void TFormDesigner::RecordInheritedValues() {
    FInherited.clear();
    std::vector<QObject*> All{FRoot.data()};
    for (Platform::TComponent* C : Components())
        All.push_back(C);
    for (QObject* C : All) {
        const QMetaObject* M = C->metaObject();
        auto& Values = FInherited[C];
        for (int I = QObject::staticMetaObject.propertyCount(); I < M->propertyCount(); ++I) {
            const QMetaProperty P = M->property(I);
            if (P.isReadable() && P.isWritable() && !IsObjectValued(P.metaType()))
                Values[QString::fromLatin1(P.name())] = P.read(C);
        }
    }
}

String TFormDesigner::GetEventHandler(QObject* Component, const String& Event) const {
    const auto C = FEventHandlers.find(Component);
    if (C == FEventHandlers.end())
        return {};
    const auto E = C->second.find(Event);
    return E == C->second.end() ? String() : E->second;
}

std::map<String, String> TFormDesigner::EventHandlers(QObject* Component) const {
    std::map<String, String> Bound;
    if (const auto C = FEventHandlers.find(Component); C != FEventHandlers.end())
        for (const auto& [Event, Method] : C->second)
            if (!Method.isEmpty())
                Bound.emplace(Event, Method);
    return Bound;
}

void TFormDesigner::SetEventHandler(QObject* Component, const String& Event, const String& Method) {
    String& Bound = FEventHandlers[Component][Event];
    if (Bound == Method)
        return;
    // The handlers go with their component.
    if (FEventHandlers[Component].size() == 1 && Bound.isEmpty())
        connect(Component, &QObject::destroyed, this,
                [this, Component] { FEventHandlers.erase(Component); });
    Bound = Method;
    Modified();
}

bool TFormDesigner::MethodExists(const String& Name) const {
    return FMethods.count(Name) > 0;
}

void TFormDesigner::CreateMethod(const String& Name) {
    FMethods.insert(Name);
    Modified();
}

void TFormDesigner::ShowMethod(const String& Name) {
    emit MethodShown(Name);
}

QObject* TFormDesigner::ComponentAt(QWidget* W) const {
    const std::vector<Platform::TComponent*> All = Components();
    for (QWidget* X = W; X; X = X->parentWidget()) {
        for (const auto& [Icon, Owner] : FIcons)
            if (Icon == X && Owner)
                return Owner;
        for (Platform::TComponent* C : All)
            if (auto* Control = dynamic_cast<Platform::TControl*>(C);
                Control && Control->Widget() == X)
                return C;
        if (FRoot && X == FRoot->Widget())
            return FRoot;
    }
    return FRoot;
}

QWidget* TFormDesigner::WidgetOf(QObject* Component) const {
    if (auto* Control = dynamic_cast<Platform::TControl*>(Component))
        return Control->Widget();
    for (const auto& [Icon, Owner] : FIcons)
        if (Owner == Component)
            return Icon;
    return nullptr;
}

void TFormDesigner::ShowNonVisualComponents() {
    QWidget* Form = FRoot->Widget();
    int X = 8;
    for (const auto& [Icon, Owner] : FIcons)
        if (Icon)
            X = std::max(X, Icon->geometry().right() + 9);
    for (Platform::TComponent* C : Components()) {
        if (dynamic_cast<Platform::TControl*>(C) || WidgetOf(C))
            continue;
        auto* Icon = new QLabel(C->Name(), Form);
        Icon->setFrameShape(QFrame::Box);
        Icon->setAlignment(Qt::AlignCenter);
        Icon->setAutoFillBackground(true);
        Icon->setToolTip(
            QString::fromLatin1(C->metaObject()->className()).section(QStringLiteral("::"), -1));
        Icon->adjustSize();
        Icon->resize(Icon->width() + 12, 26);
        Icon->move(X, Form->height() - Icon->height() - 8);
        Icon->show();
        X += Icon->width() + 8;
        FIcons.emplace_back(Icon, C);
    }
    UpdateMarks();
}

void TFormDesigner::InsertComponents(const std::vector<Platform::TComponent*>& Created) {
    if (Created.empty())
        return;
    ShowNonVisualComponents();
    FSelection.clear();
    for (Platform::TComponent* C : Created)
        FSelection.emplace_back(C);
    Modified();
    emit SelectionChanged();
}

void TFormDesigner::DeleteComponents(const std::vector<Platform::TComponent*>& Doomed) {
    if (Doomed.empty())
        return;
    // Whoever shows the selection lets go of the doomed components first.
    FSelection.assign(1, FRoot.data());
    emit SelectionChanged();
    for (Platform::TComponent* C : Doomed) {
        if (!C || C == FRoot.data())
            continue;
        std::erase_if(FIcons, [C](const auto& Icon) {
            if (Icon.second != C)
                return false;
            delete Icon.first.data();
            return true;
        });
        delete C;
    }
    Modified();
}

bool TFormDesigner::OnForm(QWidget* W) const {
    QWidget* Form = FRoot ? FRoot->Widget() : nullptr;
    return Form && W && (W == Form || Form->isAncestorOf(W));
}

void TFormDesigner::MousePressed(QObject* Component, QMouseEvent* Event) {
    const bool Ctrl = Event->modifiers() & Qt::ControlModifier;
    const std::vector<QObject*> Current = Selection();
    const bool Selected = std::find(Current.begin(), Current.end(), Component) != Current.end();
    if (Ctrl)
        Select(Component, true);
    else if (!Selected || Event->button() == Qt::LeftButton)
        Select(Component, false);
    if (Event->button() != Qt::RightButton)
        return;
    auto* C = qobject_cast<Platform::TComponent*>(Component);
    if (!C || Component == FRoot.data())
        return;
    std::unique_ptr<TComponentEditor> Editor = DesignRegistry().CreateComponentEditor(C, this);
    // The component editor's verbs come first, in its order, then the
    // designer's own entries.
    QMenu Menu;
    for (int I = 0; I < Editor->GetVerbCount(); ++I)
        Menu.addAction(Editor->GetVerb(I), [&Editor, I] {
            Platform::TControl::RunGuarded([&] { Editor->ExecuteVerb(I); });
        });
    if (!Menu.isEmpty())
        Menu.addSeparator();
    auto* Control = dynamic_cast<Platform::TControl*>(C);
    QAction* Front = Menu.addAction(tr("Bring to Front"), [this, Control] {
        Control->Widget()->raise();
        Modified();
    });
    QAction* Back = Menu.addAction(tr("Send to Back"), [this, Control] {
        Control->Widget()->lower();
        Modified();
    });
    Front->setEnabled(Control);
    Back->setEnabled(Control);
    Menu.exec(Event->globalPosition().toPoint());
}

void TFormDesigner::EditComponent(QObject* Component) {
    auto* C = qobject_cast<Platform::TComponent*>(Component);
    if (!C || Component == FRoot.data())
        return;
    // The double-clicked component is the one the property grid shows.
    if (Selection() != std::vector<QObject*>{Component})
        Select(Component);
    Platform::TControl::RunGuarded(
        [&] { DesignRegistry().CreateComponentEditor(C, this)->Edit(); });
}

void TFormDesigner::UpdateMarks() {
    if (!FMarks || !FRoot)
        return;
    FMarks->setGeometry(FRoot->Widget()->rect());
    FMarks->raise();
    FMarks->show();
    FMarks->update();
}

bool TFormDesigner::eventFilter(QObject* Watched, QEvent* Event) {
    auto* W = qobject_cast<QWidget*>(Watched);
    if (!W || !OnForm(W))
        return QObject::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::Resize:
        if (W == FRoot->Widget())
            UpdateMarks();
        return false;
    case QEvent::MouseButtonPress:
        MousePressed(ComponentAt(W), static_cast<QMouseEvent*>(Event));
        return true;
    case QEvent::MouseButtonDblClick:
        EditComponent(ComponentAt(W));
        return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

} // namespace QV::Ide
