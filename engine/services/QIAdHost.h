#pragma once

class QIAdDelegate;

// What an ad wrapper sees of its manager: where its reports go (null while nobody listens).
class QIAdHost {
public:
    virtual QIAdDelegate* ReportTarget() const = 0;

protected:
    ~QIAdHost() = default;
};
