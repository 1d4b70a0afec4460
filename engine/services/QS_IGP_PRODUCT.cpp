/*
 * Fills a product record from one XML element, reducing its type attribute to the first letter:
 * "consumable" and "C" both give 0, "nonconsumable" gives 1 and "subscription" gives 2.
 */
#include "engine/services/QS_IGP_PRODUCT.h"

uint8_t QS_IGP_PRODUCT::TypeFromText(std::string_view text) {
    if (text.empty()) return kOther;
    switch (text.front()) {
        case 'C':
        case 'c':
            return kConsumable;
        case 'N':
        case 'n':
            return kNonConsumable;
        default:
            return kOther;
    }
}

QS_IGP_PRODUCT QS_IGP_PRODUCT::FromXml(pugi::xml_node item) {
    QS_IGP_PRODUCT product;
    product.type = TypeFromText(item.attribute("type").value());
    product.name = item.attribute("name").value();
    product.productId = item.attribute("product_id").value();
    return product;
}
