#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/gListener.h"
#include "engine/gui/QCPages.h"
#include "engine/gui/QCWindow.h"

class QCProperty;

// "Shop": the store's articles in a grid of gcPagesItem_Shop (the description's child "gPages"
// names the grid file), sold for the player's coins or, in an edition with an in-app store,
// through the purchase service. It pauses a running level while open and follows the player's
// money. Buttons: 1 close, 7 restore purchases (in-app editions), 9 the offerwall; label 2 shows
// the money.
class gcWindow_Shop : public QCWindow, public QIPagesDelegate, public gListener {
public:
    static constexpr const char* kTypeName = "GG_WINDOW_SHOP";
    static constexpr int32_t kClose = 1;
    static constexpr int32_t kMoney = 2;
    static constexpr int32_t kRestore = 7;
    static constexpr int32_t kOfferwall = 9;

    gcWindow_Shop();
    ~gcWindow_Shop() override;

    void LoadExtra(pugi::xml_node window) override;
    QCPagesItem* CreateItem(pugi::xml_node node, int32_t index) override;
    void OnItemClicked(QCPagesItem* item) override;
    void OnOpenBegin() override;
    void OnOpened() override;
    void OnClosed() override;
    void Refresh() override;
    void OnButton(int32_t controlId) override;

    // Sells the article of the type at the player's tier: through the purchase service in an
    // in-app edition, else for coins when the player has enough.
    void Buy(std::string_view type);

    QCPages* grid;  // owned by guiBots

private:
    void RefreshShop();
    void OnPropertyChanged(std::string name, QCProperty* property);
};
