#pragma once

// What the game does when the platform's game service has answered its sign-in.
class QCGameCenter_Delegate {
public:
    virtual ~QCGameCenter_Delegate() = default;
    virtual void OnSignedIn() = 0;
    virtual void OnSignInFailed() = 0;
};
