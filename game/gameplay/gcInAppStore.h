#pragma once
#include <string>
#include <string_view>

// The in-app store as the gameplay uses it, implemented above the gameplay and installed with
// gcGameplay::SetStore. Without one, no product is known and nothing can be bought.
class gcInAppStore {
public:
    virtual ~gcInAppStore() = default;
    // The price text of a product the store knows; false when it does not know the name.
    virtual bool FindPrice(std::string_view product, std::u16string& price) = 0;
    // Starts buying a product the store offers; false, with nothing started, when it is not
    // available. A bought product comes back as the command words "gameplay", "buy" and its item.
    virtual bool Purchase(std::string_view product) = 0;
};
