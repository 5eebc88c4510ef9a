#include "Display.h"

// Every Windows session that can start a GUI program has a desktop to draw on.
bool DisplayAvailable(const char *)
{
    return true;
}
