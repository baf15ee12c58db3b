#pragma once

namespace kestrova {

// Makes the OpenGL context that the web engine shares with the window system's, as
// QApplication's constructor would make it for Qt::AA_ShareOpenGLContexts, unless one is there
// already. Call it just before the web engine's module loads, on the GUI thread; the context
// goes when QCoreApplication does.
//
// The engine's libraries need the context before they load. Asked for at QApplication's
// construction, on an X display the graphics driver's start-up (some 100 ms with Mesa) would
// come before the window shows. Like Qt's, the context is kept even where it cannot be created
// (the offscreen platform): the engine then draws without it, where with no context at all it
// crashes.
void MakeSharedOpenGLContext();

}  // namespace kestrova
