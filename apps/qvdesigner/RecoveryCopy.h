// Recovery copies of modified forms: written while a designer runs, removed
// when the form is saved or the designer closes cleanly, and offered at the
// next start when a designer went without closing (a crash, a kill).
#pragma once

#include "platform/core/SysUtils.h"

#include <QByteArray>
#include <QDateTime>
#include <vector>

namespace QV::Apps {

struct TRecoveryCopy {
    // The copy itself, a form file.
    Platform::String FileName;
    // The file the form was opened from or saved to; empty for a new form.
    Platform::String Source;
    QDateTime Written;
};

// The folder of the copies: QV_RECOVERY_DIR when set, else the designer's
// own data folder.
Platform::String RecoveryFolder();

// The copy of this designer's form, written atomically over the last one.
void WriteRecoveryCopy(const QByteArray& Form, const Platform::String& Source);
// Removes this designer's copy, if there is one.
void RemoveRecoveryCopy();
// The copies that designers no longer running left behind, newest first.
std::vector<TRecoveryCopy> LeftRecoveryCopies();
// Removes a copy that was offered (recovered or declined).
void RemoveRecoveryCopy(const TRecoveryCopy& Copy);

} // namespace QV::Apps
