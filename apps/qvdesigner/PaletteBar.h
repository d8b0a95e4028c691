// The component palette: a tab per registered page with a button for each
// class, in registration order, and the arrow that goes back to selecting.
// A click on a button and then on the form places the class; dragging a
// button onto the form places it where it is dropped.
#pragma once

#include <QPointer>
#include <QToolBar>
#include <QToolButton>

class QButtonGroup;
class QTabWidget;

namespace QV::Ide {
class TFormDesigner;
}

namespace QV::Apps {

// A palette button: pressed it chooses its class, dragged it carries it,
// Enter on it asks to place it.
class TPaletteButton : public QToolButton {
    Q_OBJECT
public:
    TPaletteButton(const QMetaObject* Class, QWidget* Parent);
    const QMetaObject* ComponentClass() const { return FClass; }

signals:
    void PlaceRequested(const QMetaObject* Class);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    const QMetaObject* FClass;
    QPoint FPressPos;
};

class TPaletteBar : public QToolBar {
    Q_OBJECT
public:
    explicit TPaletteBar(QWidget* Parent = nullptr);

    // The designer that the palette places on; nullptr for none.
    void SetDesigner(Ide::TFormDesigner* Designer);
    // Lists the registered classes again (after a package was loaded).
    void Refresh();

    QToolButton* ArrowButton() const { return FArrow; }
    // The button of a class (by its name with namespace), or nullptr.
    TPaletteButton* Button(const QByteArray& ClassName) const;
    QTabWidget* Pages() const { return FPages; }
    // Gives the keyboard to the chosen button, or to the arrow when the
    // chosen one is on another page.
    void TakeFocus();

private:
    void ShowPlacingClass();

    QToolButton* FArrow;
    QTabWidget* FPages;
    QButtonGroup* FGroup;
    QPointer<Ide::TFormDesigner> FDesigner;
};

// The palette image of a class (24 or 16 pixels), its corner colour
// transparent; a drawn stand-in when the package has none.
QPixmap PaletteImage(const QMetaObject& Class, int Size = 24);

} // namespace QV::Apps
