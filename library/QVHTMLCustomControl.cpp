/*
 * Gives each HTML control a self-painting window and a rendered document made only when asked for.
 * Document looks in a shared cache keyed by the control's address and, on a miss, renders the HTML
 * with the named values and the window's font. Changing a named value, the font or the caption
 * goes through HTMLChanged, which drops the cached document and asks for a repaint, so the next
 * draw renders afresh.
 */
#include "library/QVHTMLCustomControl.h"

#include "library/QVHTMLPaint.h"
#include "platform/controls/PaintedWindow.h"

#include <QPainter>
#include <QTextDocument>
#include <QWidget>
#include <list>
#include <unordered_map>

namespace QV::Library {
namespace {

// The rendered documents of the controls, the most recently drawn first. A
// form of many thousands of controls keeps only the documents of this many
// in memory; the others are rendered again when they are drawn.
class TDocumentCache {
public:
    static constexpr std::size_t Capacity = 4096;

    static TDocumentCache& Instance() {
        static TDocumentCache Cache;
        return Cache;
    }
    QTextDocument* Find(const void* Owner) {
        const auto It = FByOwner.find(Owner);
        if (It == FByOwner.end())
            return nullptr;
        // Splicing moves the entry to the front without copying it, and the iterator held in the
        // map stays valid.
        FOrder.splice(FOrder.begin(), FOrder, It->second);
        return It->second->second.get();
    }
    QTextDocument& Insert(const void* Owner, std::unique_ptr<QTextDocument> Document) {
        Drop(Owner);
        FOrder.emplace_front(Owner, std::move(Document));
        FByOwner.emplace(Owner, FOrder.begin());
        // The new entry is at the front and the one dropped is at the back, so the returned
        // reference survives. The map entry goes first because its key is read from the list
        // entry.
        if (FOrder.size() > Capacity) {
            FByOwner.erase(FOrder.back().first);
            FOrder.pop_back();
        }
        return *FOrder.front().second;
    }
    void Drop(const void* Owner) {
        const auto It = FByOwner.find(Owner);
        if (It == FByOwner.end())
            return;
        FOrder.erase(It->second);
        FByOwner.erase(It);
    }

private:
    using TEntry = std::pair<const void*, std::unique_ptr<QTextDocument>>;
    std::list<TEntry> FOrder;
    std::unordered_map<const void*, std::list<TEntry>::iterator> FByOwner;
};

} // namespace

TQVHTMLCustomControl::TQVHTMLCustomControl(Platform::TComponent* AOwner)
    : TWinControl(AOwner, new Platform::TPaintedWindow([this](QPainter& P) { Paint(P); })) {}

TQVHTMLCustomControl::~TQVHTMLCustomControl() {
    // A later control may be allocated at the same address and would otherwise find this one's
    // document.
    TDocumentCache::Instance().Drop(this);
}

void TQVHTMLCustomControl::SetNamedValue(const String& Name, const String& Value) {
    FValues.insert(Name, Value);
    HTMLChanged();
}

void TQVHTMLCustomControl::SetFont(const Platform::TFont& Value) {
    TWinControl::SetFont(Value);
    // The font is built into the rendered document, so a repaint alone would still show the old
    // one.
    HTMLChanged();
}

void TQVHTMLCustomControl::HTMLChanged() {
    TDocumentCache::Instance().Drop(this);
    Invalidate();
}

QTextDocument& TQVHTMLCustomControl::Document() const {
    TDocumentCache& Cache = TDocumentCache::Instance();
    if (QTextDocument* Cached = Cache.Find(this))
        return *Cached;
    auto Rendered = std::make_unique<QTextDocument>();
    Rendered->setUndoRedoEnabled(false);
    QVHTMLPrepareDocument(*Rendered, GetHTMLText(), FValues, Widget()->font());
    return Cache.Insert(this, std::move(Rendered));
}

String TQVHTMLCustomControl::RenderedText() const {
    return Document().toPlainText();
}

QColor TQVHTMLCustomControl::TextColor() const {
    // An enabled control uses the Active group even in an inactive window, so its text keeps its
    // colour when the window loses activation.
    return Widget()->palette().color(Widget()->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                     QPalette::WindowText);
}

void TQVHTMLCaptionControl::SetHTMLCaption(const TQVHTMLCaption& Value) {
    FCaption = Value;
    HTMLChanged();
}

} // namespace QV::Library
