#pragma once

// Whether the window has somewhere to be drawn. Where it has not (a Unix
// session without X11 or Wayland), says so on standard error, with how to get
// a virtual display, and returns false; programName names the program there.
bool DisplayAvailable(const char *programName);
