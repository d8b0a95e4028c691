// Typing into a source pane for the benchmarks: where a letter can go
// without changing the colouring's runs, and the keystroke itself.
#pragma once

#include "design/highlighter/QV.Design.HTML.Highlighter.Tokenizer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <cstdlib>

namespace QV::Bench {

// A position in plain text, where typing a letter changes no run's class:
// the one nearest to Fraction of the way through the text (0 the top, 1 the
// end). Positions count a paragraph mark as one, as the document does.
inline int PlainTextNear(const QString& Source, double Fraction) {
    using QV::Design::HTML::THtmlTokenizer;
    const QString Text = QString(Source).replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    const auto Target = qsizetype(double(Text.size()) * Fraction);
    const auto* Base = reinterpret_cast<const char16_t*>(Text.utf16());
    qsizetype Found = -1;
    THtmlTokenizer::Parse(Base, THtmlTokenizer::tOther,
                          [&](const char16_t* Start, const char16_t* End, auto Token) {
                              const qsizetype At = Start - Base + 1;
                              if (Token == THtmlTokenizer::tOther && End - Start > 2 &&
                                  (Found < 0 || std::abs(At - Target) < std::abs(Found - Target)))
                                  Found = At;
                          });
    return int(Found);
}

inline void TypeLetter(QWidget* Target) {
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(Target, &Press);
    QKeyEvent Release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(Target, &Release);
}

} // namespace QV::Bench
