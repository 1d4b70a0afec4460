#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// One product of the in-app file as the purchase service knows it. The price fields stay empty
// until the service reports the product.
struct QS_IGP_PRODUCT {
    // Types by the first letter of the "type" attribute.
    static constexpr uint8_t kConsumable = 0;     // 'C' or 'c'
    static constexpr uint8_t kNonConsumable = 1;  // 'N' or 'n'
    static constexpr uint8_t kOther = 2;          // anything else, or no type

    static uint8_t TypeFromText(std::string_view text);
    // An "item" element's "name", "product_id" and "type"; absent ones read as "".
    static QS_IGP_PRODUCT FromXml(pugi::xml_node item);

    uint8_t available = 0;
    uint8_t type = kOther;
    std::string name;       // the game's name of the product
    std::string productId;  // its id at the store
    std::string price;      // for display
    std::string priceValueText;
    double priceValue = 0.0;
};
