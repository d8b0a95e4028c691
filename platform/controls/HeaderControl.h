// The header control: a bar of sections side by side, each with a text and
// a width, kept in the platform's header-section collection.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/controls/ImgList.h"
#include "platform/core/Collections.h"

class QPainter;

namespace Platform {

class THeaderControl;

class THeaderSection : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
public:
    Q_INVOKABLE explicit THeaderSection(Platform::TCollection* ACollection);

    String Text() const { return FText; }
    void SetText(const String& Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    String DisplayName() const override;

private:
    String FText;
    int FWidth = 50;
};

class THeaderSections : public TCollection {
    Q_OBJECT
public:
    explicit THeaderSections(THeaderControl* AHeaderControl);
    THeaderSection* Items(int Index) const;
    THeaderSection* Add();
};

class THeaderControl : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(Platform::THeaderSections* Sections READ Sections)
    Q_PROPERTY(Platform::TImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(bool CheckBoxes READ CheckBoxes WRITE SetCheckBoxes)
    Q_PROPERTY(THeaderStyle Style READ Style WRITE SetStyle)
public:
    enum THeaderStyle { hsButtons, hsFlat };
    Q_ENUM(THeaderStyle)

    explicit THeaderControl(TComponent* AOwner);
    ~THeaderControl() override;

    THeaderSections* Sections() const { return FSections; }
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* Value);
    bool CheckBoxes() const { return FCheckBoxes; }
    void SetCheckBoxes(bool Value);
    THeaderStyle Style() const { return FStyle; }
    void SetStyle(THeaderStyle Value);

    // Draws the whole bar; called by the control's window.
    void PaintSections(QPainter& P);

protected:
    // Draws the content of one section inside its frame; the base draws the
    // text as it stands.
    virtual void DrawSection(QPainter& P, THeaderSection* Section, const QRect& Rect);

private:
    THeaderSections* FSections;
    QPointer<TImageList> FImages;
    bool FCheckBoxes = false;
    THeaderStyle FStyle = hsButtons;
};

} // namespace Platform
