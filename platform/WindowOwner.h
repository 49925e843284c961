// Which window a dialog belongs to, told to the window system, so that the system keeps the dialog above that
// window and treats the two as one. The windows are native handles as the GUI framework gives them: an X11 window
// id on Linux, a window handle on Windows. Message thread only.
#pragma once

/// Makes `window` belong to `owner`: transient for it on X11, owned by it on Windows. Does nothing where either is
/// null or no window system can be reached. Call it before `window` is first shown.
void setWindowOwner (void* window, void* owner);
