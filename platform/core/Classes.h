// The object and component model (owner owns what it creates), notify events
// and the string lists with their file format.
#pragma once

#include "platform/core/SysUtils.h"

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <functional>

namespace Platform {

// The root class of the platform's objects.
class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// A component: owned by its owner, which frees it when it is freed itself.
class TComponent : public QObject, public TObject {
    Q_OBJECT
    // Where a form designer shows a component that has no window; null
    // until a person puts it somewhere. No value of the component itself.
    Q_PROPERTY(QPoint DesignInfo READ DesignInfo WRITE SetDesignInfo DESIGNABLE false STORED false)
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const;
    String Name() const { return objectName(); }
    void SetName(const String& Value) { setObjectName(Value); }
    QPoint DesignInfo() const { return FDesignInfo; }
    void SetDesignInfo(const QPoint& Value) { FDesignInfo = Value; }

private:
    QPoint FDesignInfo;
};

// The platform's line break, written after every line of a string list.
inline const String sLineBreak = QStringLiteral("\r\n");

// CR, LF and the Unicode line and paragraph separators: what breaks a line.
inline bool IsLineBreak(QChar C) {
    return C == QLatin1Char('\r') || C == QLatin1Char('\n') || C == QChar::LineSeparator ||
           C == QChar::ParagraphSeparator;
}

// Splits a text at CR LF, CR, LF and the Unicode line and paragraph
// separators; a final line break ends the last line instead of starting an
// empty one.
QStringList SplitLines(const String& Text);

// An abstract list of strings with whole-text access.
class TStrings : public TObject {
public:
    virtual int Count() const = 0;
    virtual String Get(int Index) const = 0;
    virtual void Clear() = 0;
    virtual void Add(const String& S) = 0;

    // Every line followed by the platform's line break.
    virtual String Text() const;
    // Replaces all lines by the lines of Value.
    virtual void SetText(const String& Value);
    virtual void Assign(const TStrings& Source);

    String operator[](int Index) const { return Get(Index); }

    // Reads a file: a UTF-8 or UTF-16 byte-order mark selects the encoding;
    // without one, valid UTF-8 sequences are read as UTF-8 and other bytes as
    // Windows-1252 (DecodeTextFile). Raises EFOpenError.
    void LoadFromFile(const String& FileName);
    // Writes every line followed by CR LF, UTF-8 without byte-order mark,
    // replacing the file atomically. Raises EFCreateError.
    void SaveToFile(const String& FileName) const;
};

class TStringList : public TStrings {
public:
    TStringList() = default;
    int Count() const override { return int(FItems.size()); }
    String Get(int Index) const override { return FItems.at(Index); }
    void Clear() override { FItems.clear(); }
    void Add(const String& S) override { FItems.append(S); }
    void SetText(const String& Value) override { FItems = SplitLines(Value); }
    const QStringList& Items() const { return FItems; }

private:
    QStringList FItems;
};

// Decodes file bytes as LoadFromFile does.
String DecodeText(const QByteArray& Bytes);
// The whole content of a file. Raises EFOpenError.
QByteArray ReadFileBytes(const String& FileName);
// Writes bytes to a file without ever losing the old content: a temporary
// file in the same folder is renamed over the target once fully written.
// A symbolic link is followed; the target's permission bits are kept.
void WriteFileAtomically(const String& FileName, const QByteArray& Bytes);

} // namespace Platform

namespace Platform {

// Interface and class casts: Supports answers whether an object implements
// an interface; the checked casts raise the platform's errors when not.
template <class I> I* Supports(TObject* Obj) {
    return dynamic_cast<I*>(Obj);
}

template <class I> I& InterfaceCast(TObject* Obj) {
    if (auto* P = dynamic_cast<I*>(Obj))
        return *P;
    throw EIntfCastError(QStringLiteral("Interface not supported"));
}

template <class T> T& ObjectCast(TObject* Obj) {
    if (auto* P = dynamic_cast<T*>(Obj))
        return *P;
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
}

} // namespace Platform
