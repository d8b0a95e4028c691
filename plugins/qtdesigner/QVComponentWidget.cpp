#include "plugins/qtdesigner/QVComponentWidget.h"

#include "library/QVHTMLControl.h"
#include "library/QVHTMLPaint.h"
#include "library/QVHTMLRender.h"
#include "platform/controls/Controls.h"
#include "platform/core/SysUtils.h"

#include <QEvent>
#include <QMetaClassInfo>
#include <QTextDocument>
#include <QtMath>

namespace QV::QtDesigner {

QString StoredText(QString Text) {
    return Text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

TQVComponentWidget::TQVComponentWidget(const QMetaObject& ComponentClass, QWidget* Parent,
                                       bool Container)
    : QWidget(Parent), FOwner(std::make_unique<Platform::TComponent>(nullptr)),
      FContainer(Container) {
    QObject* Made = ComponentClass.newInstance(Q_ARG(Platform::TComponent*, FOwner.get()));
    FComponent = qobject_cast<Platform::TComponent*>(Made);
    if (!FComponent) {
        delete Made;
        throw Platform::Exception(
            QStringLiteral("%1 is not a component").arg(QLatin1String(ComponentClass.className())));
    }
    // Editors title their windows with the component's name.
    connect(this, &QObject::objectNameChanged, this,
            [this](const QString& Name) { FComponent->SetName(Name); });
    // The component's window fills the widget from below whatever else it
    // holds, without a layout: a container's layout belongs to the widgets it
    // holds, and a layout would answer for the widget's height for a width.
    auto* Control = dynamic_cast<Platform::TControl*>(FComponent);
    if (QWidget* Window = Control ? Control->Widget() : nullptr) {
        Window->setParent(this);
        Window->lower();
        Window->show();
    }
}

bool IsContainerClass(const QMetaObject& WidgetClass) {
    const int Info = WidgetClass.indexOfClassInfo("QVContainer");
    return Info >= 0 && qstrcmp(WidgetClass.classInfo(Info).value(), "true") == 0;
}

void TQVComponentWidget::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    if (auto* Control = dynamic_cast<Platform::TControl*>(FComponent); Control && Control->Widget())
        Control->Widget()->setGeometry(rect());
}

// The owner deletes the component, and the component its window, while this
// widget still holds that window as a child.
TQVComponentWidget::~TQVComponentWidget() = default;

std::vector<std::pair<QString, QVariant>> TQVComponentWidget::Changes() const {
    std::vector<std::pair<QString, QVariant>> Changed;
    for (const QString& Name : DesignProperties())
        if (QVariant Live = LiveValue(Name); Live != FSettled.value(Name))
            Changed.emplace_back(Name, std::move(Live));
    return Changed;
}

void TQVComponentWidget::Settled(const QString& Name) {
    FSettled.insert(Name, LiveValue(Name));
}

QVHTMLControl::QVHTMLControl(const QMetaObject& ComponentClass, const TQVSizing& Sizing,
                             QWidget* Parent)
    : TQVComponentWidget(ComponentClass, Parent, Sizing.Container),
      FHtml(LiveValue(QStringLiteral("html")).toString()), FSizing(Sizing) {
    Settled(QStringLiteral("html"));
    setSizePolicy(FSizing.Horizontal, FSizing.Vertical);
    if (FSizing.Container) {
        const int Margin = 6;
        setContentsMargins(Margin, FSizing.Captioned ? fontMetrics().height() + Margin : Margin,
                           Margin, Margin);
    }
    // Keys go to the component's window, which answers them.
    setFocusPolicy(FSizing.Focus);
    if (auto* Control = dynamic_cast<Platform::TControl*>(Component());
        Control && Control->Widget() && FSizing.Focus != Qt::NoFocus) {
        Control->Widget()->setFocusPolicy(FSizing.Focus);
        setFocusProxy(Control->Widget());
    }
}

QVHTMLControl::~QVHTMLControl() = default;

// Sets the component too when the value is unchanged: that is how a change
// made by an editor is taken back.
void QVHTMLControl::setHtml(const QString& Value) {
    FHtml = Value;
    Platform::InterfaceCast<Library::IQVHTMLControl>(Component()).SetHTMLText(Value);
    Settled(QStringLiteral("html"));
    FRendered.reset();
    updateGeometry();
}

QSize QVHTMLControl::TextSize(int Width) const {
    if (!FRendered) {
        FRendered = std::make_unique<QTextDocument>();
        FRendered->setDefaultFont(font());
        FRendered->setDocumentMargin(0);
        Library::QVHTMLRenderInto(*FRendered, FHtml);
    }
    Library::QVHTMLSetTextWidth(*FRendered, Width);
    const QSizeF Size = FRendered->size();
    return {qCeil(Size.width()), qCeil(Size.height())};
}

QSize QVHTMLControl::sizeHint() const {
    if (!FSizing.FitsText)
        return FSizing.Box;
    return TextSize() + FSizing.Chrome;
}

// A text does not shrink below itself, as a label without word wrap does not;
// a wrapping one goes down to its longest word.
QSize QVHTMLControl::minimumSizeHint() const {
    if (!FSizing.FitsText)
        return FSizing.Smallest;
    if (!hasHeightForWidth())
        return sizeHint();
    const int Narrowest = TextSize(0).width() + FSizing.Chrome.width();
    return {Narrowest, heightForWidth(sizeHint().width())};
}

bool QVHTMLControl::hasHeightForWidth() const {
    return FWraps && FSizing.FitsText;
}

int QVHTMLControl::heightForWidth(int Width) const {
    if (!hasHeightForWidth())
        return QWidget::heightForWidth(Width);
    return TextSize(std::max(0, Width - FSizing.Chrome.width())).height() + FSizing.Chrome.height();
}

void QVHTMLControl::SetWraps(bool Value) {
    FWraps = Value;
    QSizePolicy Policy = sizePolicy();
    Policy.setHeightForWidth(hasHeightForWidth());
    setSizePolicy(Policy);
    updateGeometry();
}

void QVHTMLControl::changeEvent(QEvent* Event) {
    if (Event->type() == QEvent::FontChange) {
        FRendered.reset();
        updateGeometry();
    }
    TQVComponentWidget::changeEvent(Event);
}

QStringList QVHTMLControl::DesignProperties() const {
    return {QStringLiteral("html")};
}

QVariant QVHTMLControl::LiveValue(const QString& Name) const {
    if (Name == QLatin1String("html"))
        return StoredText(
            Platform::InterfaceCast<Library::IQVHTMLControl>(Component()).GetHTMLText());
    return {};
}

} // namespace QV::QtDesigner
