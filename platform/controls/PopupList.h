// A small frameless list that floats under a spot of another control while
// that control keeps the keyboard focus: typing goes on there. A list that
// offers itself takes only Tab (choose) and Escape (close), so that every
// other key keeps its meaning in the control; a list asked for also takes the
// keys that move through it and Enter.
#pragma once

#include "platform/controls/Controls.h"

#include <QListWidget>
#include <QPointer>
#include <QStringList>

namespace Platform {

class TPopupList : public TComponent {
    Q_OBJECT
public:
    explicit TPopupList(TComponent* AOwner);
    ~TPopupList() override;

    enum TKeys {
        // Tab chooses, Escape closes; nothing else is taken from Target.
        pkOffered,
        // Also Up, Down, Page Up and Page Down move and Enter (without Ctrl
        // or Alt) chooses.
        pkAskedFor
    };
    // Shows Items with the first one chosen, under Below (screen coordinates),
    // or over it where the screen ends; takes the keys Keys names from Target
    // meanwhile. The list closes when Target loses the focus or hides, or its
    // window moves, resizes or hides.
    void Popup(TWinControl* Target, const TRect& Below, const QStringList& Items,
               TKeys Keys = pkOffered);
    // Whether the open list takes this key from Target.
    bool TakesKey(quint16 Key, TShiftState Shift) const;
    // Shows other items, keeping the chosen one when it is among them.
    void SetItems(const QStringList& Items);
    QStringList Items() const;
    void CloseUp();
    bool Active() const;

    // The chosen item; after the list closes, the one it was closed on.
    int ItemIndex() const;
    String Selected() const;

    void SetColors(TColor Background, TColor Text, TColor SelectedBackground, TColor SelectedText);
    void SetFont(const TFont& Value);

    // An item was chosen with a key or a click; the list has closed.
    TNotifyEvent OnAccept;

    // The list's window, for tests.
    QListWidget* List() const { return FList; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Watch(bool On);
    void Move(int Rows);
    void Accept();
    void FitSize(const TRect& Below);

    QPointer<QListWidget> FList;
    QPointer<QWidget> FTarget;
    QPointer<QWidget> FTargetWindow;
    TRect FBelow;
    TKeys FKeys = pkOffered;
    TColor FColors[4] = {clWindow, clWindowText, clHighlight, clHighlightText};
    TFont FFont;
};

} // namespace Platform
