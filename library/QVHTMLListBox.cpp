#include "library/QVHTMLListBox.h"

#include "library/QVHTMLRender.h"

#include <QAbstractTextDocumentLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QTextDocument>

namespace QV::Library {
namespace {

constexpr int HtmlRole = Qt::UserRole + 1;

// The colour group a style fills an item's row from, so that the text drawn
// on it comes from the same group.
QPalette::ColorGroup RowColorGroup(QStyle::State State) {
    if (!(State & QStyle::State_Enabled))
        return QPalette::Disabled;
    return State & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
}

// Draws each item's HTML through the library's renderer.
class THTMLItemDelegate : public QStyledItemDelegate {
public:
    // The list box owns the delegate; the list widget only uses it.
    explicit THTMLItemDelegate(TQVHTMLListBox* Owner) : QStyledItemDelegate(Owner), FOwner(Owner) {}

    void paint(QPainter* P, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        QStyleOptionViewItem Opt = Option;
        initStyleOption(&Opt, Index);
        Opt.text.clear();
        Opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &Opt, P, Opt.widget);
        QTextDocument Doc;
        Doc.setDefaultFont(Opt.font);
        Doc.setDocumentMargin(1);
        QVHTMLRenderInto(Doc, Index.data(HtmlRole).toString(), FOwner->NamedValues());
        P->save();
        P->translate(Opt.rect.topLeft());
        P->setClipRect(QRect(QPoint(0, 0), Opt.rect.size()));
        QAbstractTextDocumentLayout::PaintContext Ctx;
        const bool Selected = Opt.state & QStyle::State_Selected;
        const QPalette::ColorGroup Group = RowColorGroup(Opt.state);
        Ctx.palette.setColor(
            QPalette::Text,
            Opt.palette.color(Group, Selected ? QPalette::HighlightedText : QPalette::Text));
        if (Selected) {
            // The item's own colours (grey qualifiers, coloured words, text
            // backgrounds) could not be read on the highlight; the whole row
            // is drawn as selected text instead.
            QAbstractTextDocumentLayout::Selection All;
            All.cursor = QTextCursor(&Doc);
            All.cursor.select(QTextCursor::Document);
            All.format.setForeground(Opt.palette.brush(Group, QPalette::HighlightedText));
            All.format.setBackground(Opt.palette.brush(Group, QPalette::Highlight));
            Ctx.selections.append(All);
        }
        Doc.documentLayout()->draw(P, Ctx);
        P->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        if (FOwner->ItemHeight() > 0 && Index.isValid() &&
            !Index.data(Qt::SizeHintRole).isValid()) {
            QTextDocument Doc;
            Doc.setDefaultFont(Option.font);
            QVHTMLRenderInto(Doc, Index.data(HtmlRole).toString(), FOwner->NamedValues());
            return QSize(int(Doc.idealWidth()), FOwner->ItemHeight() + FOwner->LineGap());
        }
        return QStyledItemDelegate::sizeHint(Option, Index);
    }

private:
    TQVHTMLListBox* FOwner;
};

void SetItemHtml(QListWidgetItem* Item, const String& S) {
    Item->setData(HtmlRole, S);
    Item->setData(Qt::AccessibleTextRole, QVHTMLToText(S).trimmed());
}

} // namespace

TQVHTMLListBox::TQVHTMLListBox(Platform::TComponent* AOwner)
    : TWinControl(AOwner, new QListWidget), FItems(std::make_unique<TQVHTMLStrings>()) {
    FItems->OnChange = [this](Platform::TObject*) { ShowItems(); };
    List()->setItemDelegate(new THTMLItemDelegate(this));
    List()->setUniformItemSizes(true);
    // Mouse clicks land on the viewport; they are the list box's messages too.
    List()->viewport()->installEventFilter(this);
}

bool TQVHTMLListBox::eventFilter(QObject* Watched, QEvent* Event) {
    // The type is tested first: the viewport still sends events while the
    // list widget around it is being destroyed.
    if (Event->type() == QEvent::MouseButtonDblClick && Watched == List()->viewport()) {
        // The item under the pointer is the current one before the click is reported.
        const QPoint At = static_cast<QMouseEvent*>(Event)->position().toPoint();
        if (QListWidgetItem* Item = List()->itemAt(At))
            List()->setCurrentItem(Item);
        if (DispatchEvent(Event))
            return true;
    }
    return TWinControl::eventFilter(Watched, Event);
}

TQVHTMLListBox::~TQVHTMLListBox() = default;

// Brings the shown rows in line with the items, touching only rows that
// differ, so that adding items one by one stays cheap.
void TQVHTMLListBox::ShowItems() {
    QListWidget* L = List();
    const int N = FItems->Count();
    while (L->count() > N)
        delete L->takeItem(L->count() - 1);
    for (int I = 0; I < N; ++I) {
        const String S = FItems->Get(I);
        if (I < L->count()) {
            if (L->item(I)->data(HtmlRole).toString() != S)
                SetItemHtml(L->item(I), S);
        } else {
            auto* Item = new QListWidgetItem;
            SetItemHtml(Item, S);
            L->addItem(Item);
        }
    }
}

void TQVHTMLListBox::SetNamedValue(const String& Name, const String& Value) {
    FValues.insert(Name, Value);
    List()->viewport()->update();
}

QListWidget* TQVHTMLListBox::List() const {
    return static_cast<QListWidget*>(Widget());
}

int TQVHTMLListBox::ItemIndex() const {
    return List()->currentRow();
}

void TQVHTMLListBox::SetItemIndex(int Value) {
    List()->setCurrentRow(Value);
}

void TQVHTMLListBox::UpdateItemSizes() {
    List()->doItemsLayout();
}

void TQVHTMLListBox::SetAutoItemHeight(bool Value) {
    FAutoItemHeight = Value;
    UpdateItemSizes();
}

void TQVHTMLListBox::SetItemHeight(int Value) {
    FItemHeight = Value;
    UpdateItemSizes();
}

void TQVHTMLListBox::SetLineGap(int Value) {
    FLineGap = Value;
    UpdateItemSizes();
}

void TQVHTMLListBox::SetFocusBevelColors(TColor Light, TColor Dark) {
    List()->setStyleSheet(
        QStringLiteral("QListWidget::item:focus { border: 1px dotted %1; border-bottom-color: %2; "
                       "border-right-color: %2; }")
            .arg(Platform::ToQColor(Light).name(), Platform::ToQColor(Dark).name()));
}

void TQVHTMLListBox::SetBorderNone() {
    List()->setFrameShape(QFrame::NoFrame);
}

void TQVHTMLListBox::WndProc(Platform::TMessage& Message) {
    if (Message.Msg == Platform::WM_KEYDOWN && Message.WParam == Platform::VK_RETURN &&
        Platform::KeyDataToShiftState(Message.LParam).Bits == 0 && OnEnterKey) {
        RunGuarded([this] { OnEnterKey(this); });
        return;
    }
    TWinControl::WndProc(Message);
}

} // namespace QV::Library
