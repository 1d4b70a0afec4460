#pragma once
#include <string>
#include <string_view>

class QIIgpHost;

// A platform purchase service. It reports to its manager's delegate (QC_IGP_DELEGATE); the game
// updates and draws it every frame.
class QC_IGP_WRAPPER_I {
public:
    virtual ~QC_IGP_WRAPPER_I() = default;

    // Keeps the application key and the manager; the window is not kept. True.
    virtual bool Init(std::string_view key, void* window, QIIgpHost* host);
    // Asks the store for the products' prices; they become available as it answers.
    virtual void RequestProducts() = 0;
    virtual void RestorePurchases() = 0;
    // Buys the product of that store id; an id the manager does not list does nothing.
    virtual void Purchase(std::string_view productId) = 0;
    virtual void Draw() = 0;
    virtual void Update() = 0;

    QIIgpHost* manager = nullptr;
    std::string key;
};
