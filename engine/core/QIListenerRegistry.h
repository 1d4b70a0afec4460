#pragma once

class gListener;

// What a dying listener tells the dispatcher that registered it, so that it is never called again.
class QIListenerRegistry {
public:
    virtual void ForgetListener(gListener* listener) = 0;

protected:
    ~QIListenerRegistry() = default;
};
