#pragma once

// Told by the dispatcher when the answer to an account registration has reached the session store. The
// registration dialog sets itself as the dispatcher's delegate while it is shown and clears it when it
// leaves.
class AccountRegisterDelegate
{
public:
    virtual void onAccountRegisteCallBack() = 0;

protected:
    ~AccountRegisterDelegate() = default;
};
