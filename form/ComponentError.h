#pragma once

#include "Exceptions.h"

// A stored layout that does not fit the class it is loaded into, or a
// component of it that cannot do what the layout asks (a skin that cannot be
// read, a setting it does not know).
class EComponentError : public Exception
{
public:
    using Exception::Exception;
};
