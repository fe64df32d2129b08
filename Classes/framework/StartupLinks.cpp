#include "framework/StartupLinks.h"

StartupLinks::Links StartupLinks::defaults()
{
    Links links;
    return links;
}

StartupLinks::Links& StartupLinks::links()
{
    static Links links = defaults();
    return links;
}

void StartupLinks::resetLinks()
{
    links() = defaults();
}
