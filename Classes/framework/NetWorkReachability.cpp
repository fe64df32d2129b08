/*
 * Provides the one process-wide network status object, whose delegate starts out as the view
 * manager.
 */
#include "framework/NetWorkReachability.h"

#include "framework/ViewManager.h"

NetWorkReachability::NetWorkReachability()
    : m_delegate(ViewManager::GetInstance())
{
}

NetWorkReachability* NetWorkReachability::SharedInstance()
{
    static NetWorkReachability instance;
    return &instance;
}
