#pragma once

namespace kestrova {

// The environment variable through which the web engine (Qt WebEngine) is told, when it starts,
// to run without its sandbox.
inline constexpr char kWebSandboxOffVariable[] = "QTWEBENGINE_DISABLE_SANDBOX";

// Turns the web engine's sandbox off when runningAsRoot, where Chromium refuses to start with
// it; leaves the environment alone otherwise. Returns whether it turned the sandbox off.
//
// It writes the environment, which libcurl, fontconfig and Qt read on threads of their own:
// call it first thing in main(), before any thread starts, never from the web module when it
// loads.
bool TurnWebSandboxOffForRoot(bool runningAsRoot);

}  // namespace kestrova
