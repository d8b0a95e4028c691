// Finding the paragraph at a height of a laid-out Qt document without Qt's
// hit test, which visits every paragraph below the point it is given.
#pragma once

#include <QTextBlock>

class QTextDocument;

namespace Platform {

// The paragraph whose laid-out place covers Y (document coordinates), or the
// nearest one to it: a binary search over the places Qt gave the paragraphs,
// then a walk of the last steps. Only paragraphs down to Y get laid out.
QTextBlock BlockAtHeight(const QTextDocument* Document, qreal Y);

} // namespace Platform
