#include "Display.h"

#include <QtGlobal>

#include <cstdio>

// Qt aborts with a terse plugin error when there is nowhere to draw; say what
// is missing and how to get a display instead.
bool DisplayAvailable(const char *programName)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return true;
    std::fprintf(stderr,
                 "torvelund: no graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                 "Start it on a desktop, or on a virtual display with:\n"
                 "    xvfb-run -a %s\n",
                 programName ? programName : "torvelund");
    return false;
}
