/*
 * Returns the program name and QUILLO_VERSION, joined at compile time.
 */
#include "UserAgent.h"

const char *UserAgent()
{
    return "QuilloVela/" QUILLO_VERSION;
}
