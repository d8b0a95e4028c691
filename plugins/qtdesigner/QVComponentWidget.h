// The widget that Qt Designer places for a QV HTML component: it owns the
// component and shows its window, and keeps the values Qt Designer last set
// apart from what an editor has since done to the component.
#pragma once

#include "platform/core/Classes.h"

#include <QSizePolicy>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

class QTextDocument;

namespace QV::QtDesigner {

// Text as Qt Designer stores it: lines end with "\n". A line end after the
// last line stays, as it may end an empty last line.
QString StoredText(QString Text);

class TQVComponentWidget : public QWidget {
    Q_OBJECT
public:
    ~TQVComponentWidget() override;

    Platform::TComponent* Component() const { return FComponent; }
    // The properties that Qt Designer stores for the component.
    virtual QStringList DesignProperties() const = 0;
    // What the component holds now for a design property, in the form Qt
    // Designer stores it.
    virtual QVariant LiveValue(const QString& Name) const = 0;
    // The design properties that an editor changed on the component since Qt
    // Designer last set them, with their new values.
    std::vector<std::pair<QString, QVariant>> Changes() const;

    // The widget holds widgets of its own.
    bool IsContainer() const { return FContainer; }

protected:
    TQVComponentWidget(const QMetaObject& ComponentClass, QWidget* Parent, bool Container = false);
    // Records what the component holds once Qt Designer set the property.
    void Settled(const QString& Name);
    void resizeEvent(QResizeEvent* Event) override;

private:
    // The component's value of each property when Qt Designer last set it:
    // the component may keep a text in another form than it was given.
    QVariantMap FSettled;
    std::unique_ptr<Platform::TComponent> FOwner;
    Platform::TComponent* FComponent = nullptr;
    bool FContainer;
};

// How a widget sizes itself in a layout and takes the focus, as its Qt
// counterpart does. A widget that fits its text measures the rendered HTML
// and adds Chrome (padding, an indicator); a box asks for Box whatever it
// shows, and goes down to Smallest. A container lays the widgets it holds
// out inside a margin.
struct TQVSizing {
    bool FitsText = true;
    QSize Chrome{0, 0};
    QSize Box{0, 0};
    QSize Smallest{0, 0};
    bool Container = false;
    // A container whose caption runs along its top, above the widgets it holds.
    bool Captioned = false;
    QSizePolicy::Policy Horizontal = QSizePolicy::Preferred;
    QSizePolicy::Policy Vertical = QSizePolicy::Preferred;
    Qt::FocusPolicy Focus = Qt::NoFocus;
};

// Whether widgets of the class hold widgets of their own: the class info
// "QVContainer" tells Qt Designer, as the class's sizing tells its widgets.
bool IsContainerClass(const QMetaObject& WidgetClass);

// A component with the HTML-control interface; its HTML is the property "html".
class QVHTMLControl : public TQVComponentWidget {
    Q_OBJECT
    Q_PROPERTY(QString html READ html WRITE setHtml)
public:
    ~QVHTMLControl() override;
    QString html() const { return FHtml; }
    void setHtml(const QString& Value);

    QStringList DesignProperties() const override;
    QVariant LiveValue(const QString& Name) const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A text that wraps is as high as it needs at the width it gets.
    bool hasHeightForWidth() const override;
    int heightForWidth(int Width) const override;

protected:
    QVHTMLControl(const QMetaObject& ComponentClass, const TQVSizing& Sizing, QWidget* Parent);
    void changeEvent(QEvent* Event) override;
    bool Wraps() const { return FWraps; }
    // Wraps the text at the widget's width (labels); the layout asks again.
    void SetWraps(bool Value);

private:
    // The rendered HTML's size in the widget's font at Width, its natural
    // size at -1. The rendering is kept until the HTML or the font changes.
    QSize TextSize(int Width = -1) const;

    QString FHtml;
    TQVSizing FSizing;
    bool FWraps = false;
    mutable std::unique_ptr<QTextDocument> FRendered;
};

} // namespace QV::QtDesigner
