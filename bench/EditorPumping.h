// Driving a text editor widget the way the screen does, for the benchmarks:
// showing it, painting at once, and waiting for Qt's background layout.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace QV::Bench {

inline void Show(QWidget* Widget) {
    Widget->resize(800, 600);
    Widget->show();
    QApplication::processEvents();
}

// Lets Qt paint what is pending, and the viewport at once.
inline void PaintNow(QTextEdit* Editor) {
    Editor->viewport()->repaint();
    QApplication::processEvents();
}

// Waits for Qt's background layout of the whole document, at most LimitMs.
inline void FinishLayout(QTextEdit* Editor, int LimitMs = 60000) {
    QTextDocument* Doc = Editor->document();
    QElapsedTimer Waited;
    Waited.start();
    while (Doc->lastBlock().layout()->lineCount() == 0 && Waited.elapsed() < LimitMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    QApplication::processEvents();
}

// A new width of a long text is wrapped once the size has rested a moment
// (the scroll bar coming in after a new text counts): waits that out, then
// has Qt lay out the whole document at once.
inline void SettleLayout(QTextEdit* Editor) {
    QElapsedTimer Waited;
    Waited.start();
    while (Waited.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    Editor->document()->pageCount();
    QApplication::processEvents();
}

} // namespace QV::Bench
