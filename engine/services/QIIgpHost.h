#pragma once
#include <deque>
#include <string_view>

#include "engine/services/QS_IGP_PRODUCT.h"

class QC_IGP_DELEGATE;

// What a purchase service sees of its manager: the product records, which stay where they are
// while more are appended, and where its reports go (null while nobody listens).
class QIIgpHost {
public:
    virtual std::deque<QS_IGP_PRODUCT>& Products() = 0;
    virtual QS_IGP_PRODUCT* FindByProductId(std::string_view productId) = 0;
    virtual QC_IGP_DELEGATE* ReportTarget() const = 0;

protected:
    ~QIIgpHost() = default;
};
