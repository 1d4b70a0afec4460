/*
 * Reports the sign-in once, setting the flag before the callback so a nested Update cannot repeat
 * it.
 */
#include "engine/services/QCGameCenter.h"

#include "engine/services/QCGameCenter_Delegate.h"

void QCGameCenter::Update() {
    if (reported_ || !signInWanted || !delegate) return;
    reported_ = true;
    delegate->OnSignedIn();
}
