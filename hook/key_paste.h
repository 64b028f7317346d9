// Types Control+V into whatever window has the keyboard focus, through the
// X server's XTest extension: the clipboard palette's paste.
#pragma once

namespace kakikomi::hook {

// Waits until no pointer button is held, so that the click that chose the
// field is over, then presses Control, V, releases V, Control. False where
// there is no X11 display or no XTest, in a Wayland session, or when a
// button is still held after a few seconds.
bool PressControlV();

}  // namespace kakikomi::hook
