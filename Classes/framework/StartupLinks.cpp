/*
 * Holds the one shared set of links, created on first use with each function unset.
 */
#include "framework/StartupLinks.h"

StartupLinks::Links& StartupLinks::links()
{
    static Links links;
    return links;
}
