#pragma once

class QCGameCenter_Delegate;

// The platform's game service as the desktop has it: there is none. The stand-in signs in only
// when the game asks for it (a setting), and then reports once to the delegate; until then the
// game's advertising waits, as it would for a real service.
class QCGameCenter {
public:
    // Once per frame; reports the sign-in at the first call after it was asked for.
    void Update();

    QCGameCenter_Delegate* delegate = nullptr;
    bool signInWanted = false;

private:
    bool reported_ = false;
};
