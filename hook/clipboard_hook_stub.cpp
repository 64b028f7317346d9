// Stand-in for the clipboard hook until the pointer watcher is in: nothing
// can be watched, so the palette offers drag and drop.
#include "hook/system_hook.h"

namespace kakikomi {

PointerEvent::PointerEvent(int message, QPoint global_position)
    : QEvent(static_cast<QEvent::Type>(message)), global_position_(global_position) {}

QPoint PointerEvent::globalPosition() const { return global_position_; }

bool CSystemHook::SetClipBoardHook(QObject*, QObject*) { return false; }
void CSystemHook::UnSetClipBoardHook() {}
bool CSystemHook::PasteClipboard() { return false; }

}  // namespace kakikomi
