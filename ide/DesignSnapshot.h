// The published values of some objects, taken before and after a designer
// edit so that the edit can be undone: plain values as they are, string
// lists by their text, collections by their items' values.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QVariant>
#include <map>
#include <utility>
#include <vector>

namespace QV::Ide {

struct TObjectValues {
    QPointer<QObject> Object;
    std::map<QByteArray, QVariant> Values;
};

using TSnapshot = std::vector<TObjectValues>;

// Every published property of each object that the designer can write back.
TSnapshot TakeSnapshot(const std::vector<QObject*>& Objects);
// Only the named properties of each object.
TSnapshot TakeSnapshot(const std::vector<QObject*>& Objects, const std::vector<QByteArray>& Names);
// The values that differ between two snapshots of the same objects, before
// and after; both empty when nothing changed.
std::pair<TSnapshot, TSnapshot> SnapshotDifference(const TSnapshot& Before, const TSnapshot& After);
// Writes the values back; objects that are gone are passed over.
void RestoreSnapshot(const TSnapshot& Snapshot);

} // namespace QV::Ide
