// The text object model of the rich edit: a document, ranges of it and the
// character format of a range, with the platform's result-code calling
// convention. Positions count characters, one per paragraph mark.
#pragma once

#include "platform/core/Classes.h"
#include "platform/core/SysUtils.h"

#include <memory>

namespace Platform {

class ITextFont;
class ITextRange;

// Undo counts with a special meaning.
constexpr qint32 tomSuspend = -9999995;
constexpr qint32 tomResume = -9999994;
// Colour values that are not a colour.
constexpr qint32 tomAutoColor = -9999997; // the text's default colour
constexpr qint32 tomUndefined = -9999999; // the characters differ

// The document of a window that has been destroyed.
constexpr HRESULT CO_E_RELEASED = qint32(0x800401FDu);

class ITextDocument : public virtual TObject {
public:
    // A range between two positions, in either order; clamped to the story.
    virtual HRESULT Range(qint32 cpActive, qint32 cpAnchor,
                          std::shared_ptr<ITextRange>* ppRange) = 0;
    // Holds back display updates until every Freeze has its Unfreeze.
    virtual HRESULT Freeze(qint32* pCount) = 0;
    virtual HRESULT Unfreeze(qint32* pCount) = 0;
    // Undoes Count steps, or with tomSuspend and tomResume stops and restarts
    // undo collection.
    virtual HRESULT Undo(qint32 Count, qint32* pCount) = 0;
};

class ITextRange : public virtual TObject {
public:
    // The range's text; paragraph marks read as CR.
    virtual HRESULT GetText(String* pbstr) = 0;
    // The character format of the range; it follows later changes of the range.
    virtual HRESULT GetFont(std::shared_ptr<ITextFont>* ppFont) = 0;
    virtual HRESULT SetRange(qint32 cpAnchor, qint32 cpActive) = 0;
};

class ITextFont : public virtual TObject {
public:
    // The text colour (0x00BBGGRR), tomAutoColor, or tomUndefined when mixed.
    virtual HRESULT GetForeColor(qint32* pValue) = 0;
    virtual HRESULT SetForeColor(qint32 Value) = 0;
};

} // namespace Platform
