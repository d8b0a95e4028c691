// Whole files for tests: written from bytes and read back as bytes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>

namespace QV::Tests {

inline void Write(const QString& Path, const QByteArray& Bytes) {
    QFile F(Path);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly)) << Path.toStdString();
    F.write(Bytes);
}

// The file's bytes; empty when it cannot be read.
inline QByteArray Read(const QString& Path) {
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

} // namespace QV::Tests
