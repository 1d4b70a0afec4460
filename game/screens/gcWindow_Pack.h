#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "game/screens/gcPagesWindow.h"

class QCPack;

// "Packs": the ordinary packs as tiles with their lock, star score and the stars they need. An
// open pack opens its levels; a closed one says how it opens; a locked one is offered for coins
// (free editions) or through the store.
class gcWindow_Pack : public gcPagesWindow {
public:
    static constexpr const char* kTypeName = "TWindow_Pack";

    void LoadExtra(pugi::xml_node window) override;
    void OnOpenBegin() override;
    void OnOpened() override;
    void OnCloseBegin() override;
    void Refresh() override;
    void OnItemClicked(QCPagesItem* item) override;

    // Visibility of each tile's parts, the score of open packs, the stars closed ones need, and
    // the mark on the last open pack before the first closed one.
    void RefreshPacks();
    // Answers of "confirm_pack_buy": 1 buy, -1 the other answer, 0 the third.
    void OnCoinPurchase(int32_t result);
    void OnStorePurchase(int32_t result);

    std::string selectedPack;

private:
    QCPack* SelectedPack() const;
};
