/*
 * Builds the palette's buttons from the design registry and keeps the checked one in step with the
 * designer's placing class. A click sets the class on the designer, whose change signal leads back
 * to ShowPlacingClass; that checks the matching button, or the arrow when there is none. Dragging
 * a button carries the class name as MIME data instead, and Enter asks the designer to place the
 * component directly. The arrow and the class buttons share one exclusive group across the tab
 * pages, so one of them at a time is checked.
 */
#include "apps/qvdesigner/PaletteBar.h"

#include "ide/FormDesigner.h"
#include "ide/Registration.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>

namespace QV::Apps {
namespace {

// The part after the last "::", so "A::TButton" gives "TButton"; a name without a namespace is
// kept whole.
QString ShortName(const QMetaObject& Class) {
    return QString::fromLatin1(Class.className()).section(QStringLiteral("::"), -1);
}

// Draws a frame with two letters of the class name, leaving out the first: "TButton" gives "Bu".
// At size 24 the frame runs from pixel 1 to 22, which leaves a free pixel on each side, and the
// letters are 9 pixels high.
QPixmap Placeholder(const QMetaObject& Class, int Size) {
    QPixmap Result(Size, Size);
    Result.fill(Qt::transparent);
    QPainter P(&Result);
    P.setPen(Qt::darkGray);
    P.drawRect(1, 1, Size - 3, Size - 3);
    QFont F = P.font();
    F.setPixelSize(Size * 3 / 8);
    P.setFont(F);
    P.drawText(Result.rect(), Qt::AlignCenter, ShortName(Class).mid(1, 2));
    return Result;
}

// The mouse pointer of the arrow button, which goes back to selecting.
QPixmap PointerImage() {
    QPixmap Result(24, 24);
    Result.fill(Qt::transparent);
    QPainter P(&Result);
    P.setRenderHint(QPainter::Antialiasing);
    const QPointF Outline[] = {{7, 3},     {7, 19},    {10.5, 15.5}, {13, 21},
                               {15.5, 20}, {13, 14.5}, {18, 14.5}};
    P.setPen(QPen(Qt::black, 1.2));
    P.setBrush(Qt::white);
    P.drawPolygon(Outline, int(std::size(Outline)));
    return Result;
}

} // namespace

QPixmap PaletteImage(const QMetaObject& Class, int Size) {
    // The file name is the short class name in capitals, followed by the size unless that is 24:
    // "TButton" is looked up as TBUTTON.bmp, and at size 16 as TBUTTON16.bmp.
    QImage Image(
        QStringLiteral(":/dclqvhtml190/palette/%1%2.bmp")
            .arg(ShortName(Class).toUpper(), Size == 24 ? QString() : QString::number(Size)));
    if (Image.isNull())
        return Placeholder(Class, Size);
    // The loop below needs this format: it treats a line as an array of 32-bit pixels and writes
    // an alpha value, which a bitmap with a colour table has no room for.
    Image = Image.convertToFormat(QImage::Format_ARGB32);
    // The bottom left pixel gives the background colour. Pixels of exactly this colour become
    // transparent wherever they are, inside the drawing too.
    const QRgb Corner = Image.pixel(0, Image.height() - 1);
    for (int Y = 0; Y < Image.height(); ++Y) {
        auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        for (int X = 0; X < Image.width(); ++X)
            if (Line[X] == Corner)
                Line[X] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(Image);
}

TPaletteButton::TPaletteButton(const QMetaObject* Class, QWidget* Parent)
    : QToolButton(Parent), FClass(Class) {
    setCheckable(true);
    setAutoRaise(true);
    setIcon(PaletteImage(*Class));
    setIconSize(QSize(24, 24));
    setToolTip(ShortName(*Class));
    setAccessibleName(ShortName(*Class));
}

void TPaletteButton::mousePressEvent(QMouseEvent* Event) {
    // Remembered as the point from which mouseMoveEvent measures whether a drag has begun.
    FPressPos = Event->position().toPoint();
    QToolButton::mousePressEvent(Event);
}

void TPaletteButton::keyPressEvent(QKeyEvent* Event) {
    // Enter places the component at once and is not passed on, so it does not check the button.
    // Space still reaches QToolButton and works as a click.
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)
        emit PlaceRequested(FClass);
    else
        QToolButton::keyPressEvent(Event);
}

void TPaletteButton::mouseMoveEvent(QMouseEvent* Event) {
    // A small movement while clicking must not start a drag. With a start distance of 10, a move
    // by (6, 3) adds up to 9 and remains a click, while (6, 4) starts the drag.
    if (!(Event->buttons() & Qt::LeftButton) ||
        (Event->position().toPoint() - FPressPos).manhattanLength() <
            QApplication::startDragDistance()) {
        QToolButton::mouseMoveEvent(Event);
        return;
    }
    // The drag takes the mouse release for itself, so the button would otherwise keep looking
    // pressed.
    setDown(false);
    auto* Data = new QMimeData;
    // The full name with its namespace is carried, not the short one that the tooltip shows.
    Data->setData(QString::fromLatin1(Ide::TFormDesigner::ComponentClassMimeType),
                  QByteArray(FClass->className()));
    auto* Drag = new QDrag(this);
    // Hands Data over to the drag, which deletes it.
    Drag->setMimeData(Data);
    Drag->setPixmap(icon().pixmap(24, 24));
    Drag->exec(Qt::CopyAction);
}

TPaletteBar::TPaletteBar(QWidget* Parent)
    : QToolBar(tr("Palette"), Parent), FArrow(new QToolButton(this)), FPages(new QTabWidget(this)),
      FGroup(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("Palette"));
    setMovable(false);
    FArrow->setCheckable(true);
    FArrow->setChecked(true);
    FArrow->setAutoRaise(true);
    FArrow->setIcon(PointerImage());
    FArrow->setIconSize(QSize(24, 24));
    FArrow->setToolTip(tr("Select"));
    FGroup->addButton(FArrow);
    addWidget(FArrow);
    FPages->setDocumentMode(true);
    addWidget(FPages);
    // buttonClicked is sent for clicks by the user and not for setChecked(), so ShowPlacingClass
    // can check a button without setting the class again. The arrow is no TPaletteButton: the cast
    // gives nullptr, which ends placing.
    connect(FGroup, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* B) {
        if (!FDesigner)
            return;
        auto* Button = qobject_cast<TPaletteButton*>(B);
        FDesigner->SetPlacingClass(Button ? Button->ComponentClass() : nullptr);
    });
    Refresh();
}

void TPaletteBar::SetDesigner(Ide::TFormDesigner* Designer) {
    // Without this, a designer shown earlier would go on changing the buttons.
    if (FDesigner)
        disconnect(FDesigner, nullptr, this, nullptr);
    FDesigner = Designer;
    if (FDesigner)
        connect(FDesigner, &Ide::TFormDesigner::PlacingClassChanged, this,
                &TPaletteBar::ShowPlacingClass);
    // Takes over the state of the new designer at once; its signal tells only of later changes.
    ShowPlacingClass();
}

void TPaletteBar::Refresh() {
    // buttons() returns a list of its own, so removing from the group inside the loop is allowed.
    // The arrow stays, as it belongs to no page.
    for (QAbstractButton* B : FGroup->buttons())
        if (B != FArrow)
            FGroup->removeButton(B);
    while (FPages->count() > 0) {
        QWidget* Page = FPages->widget(0);
        // removeTab() only takes the page out of the widget. Deleting it then also deletes the
        // buttons on it, which are its children.
        FPages->removeTab(0);
        delete Page;
    }
    for (const auto& Entry : Ide::DesignRegistry().Palette()) {
        int Index = 0;
        // Looks for the entry's page by its title. If there is none, Index ends up equal to
        // count() and a page is added there, so pages appear in the order in which the registry
        // first names them.
        while (Index < FPages->count() && FPages->tabText(Index) != Entry.Page)
            ++Index;
        if (Index == FPages->count()) {
            auto* Page = new QToolBar;
            Page->setIconSize(QSize(24, 24));
            FPages->addTab(Page, Entry.Page);
        }
        auto* Page = static_cast<QToolBar*>(FPages->widget(Index));
        auto* Button = new TPaletteButton(Entry.ComponentClass, Page);
        connect(Button, &TPaletteButton::PlaceRequested, this, [this](const QMetaObject* Class) {
            if (FDesigner)
                Platform::TControl::RunGuarded([&] { FDesigner->PlaceComponent(*Class); });
        });
        FGroup->addButton(Button);
        Page->addWidget(Button);
    }
    // The button that was checked may just have been deleted, so the state is taken from the
    // designer again.
    ShowPlacingClass();
}

TPaletteButton* TPaletteBar::Button(const QByteArray& ClassName) const {
    for (QAbstractButton* B : FGroup->buttons())
        if (auto* Button = qobject_cast<TPaletteButton*>(B);
            Button && ClassName == Button->ComponentClass()->className())
            return Button;
    return nullptr;
}

void TPaletteBar::TakeFocus() {
    // A button on a tab page that is not in front is not visible and could not show the focus.
    QAbstractButton* Chosen = FGroup->checkedButton();
    (Chosen && Chosen->isVisible() ? Chosen : FArrow)->setFocus(Qt::ShortcutFocusReason);
}

void TPaletteBar::ShowPlacingClass() {
    const QMetaObject* Placing = FDesigner ? FDesigner->PlacingClass() : nullptr;
    QAbstractButton* Checked = FArrow;
    // A class may be set for placing without having a button here; the arrow stays checked then.
    if (Placing)
        if (TPaletteButton* B = Button(Placing->className()))
            Checked = B;
    Checked->setChecked(true);
}

} // namespace QV::Apps
