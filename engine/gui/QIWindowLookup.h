#pragma once
#include <string_view>

class QCWindow;

// The window manager's open list as the windows see it: a dialog looks itself up there to close.
class QIWindowLookup {
public:
    virtual QCWindow* FindOpen(std::string_view name) = 0;

protected:
    ~QIWindowLookup() = default;
};
