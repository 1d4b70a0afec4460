#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/gui/QCPagesItem.h"

class QCStringTable;

// One article of the shop's grid: the item node's "type" names the store item sold, at the tier
// the player's count of it reaches. It shows the article's name, annotation, price and picture,
// and a buy button that is usable only when the article can be bought now.
// GUI ids: 1 buy button, 2 name, 3 annotation, 4 price, 5 picture, 6 marker of a missing article.
class gcPagesItem_Shop : public QCPagesItem {
public:
    enum class State { kNormal, kLoading, kMissing };

    static constexpr int32_t kBuyButton = 1;
    static constexpr int32_t kName = 2;
    static constexpr int32_t kAnnotation = 3;
    static constexpr int32_t kPrice = 4;
    static constexpr int32_t kPicture = 5;
    static constexpr int32_t kMissingMarker = 6;

    gcPagesItem_Shop(pugi::xml_node node, int32_t index, const QCStringTable* strings);

    void AcquireResources() override;
    void ReleaseResources() override;
    // A release that clicks the buy button plays "buyclick" and takes the release, so that the
    // grid hands the click to the shop.
    int32_t OnMouseUp(int32_t key) override;
    void Refresh() override;

    // The buy button at frame 0 when the article is affordable and known and the player may buy
    // it now, else at frame 4 (where it takes no hover and no press).
    void UpdateBuyButton(bool affordable);

    std::u16string defaultAnnotation;
    std::string defaultImage;
    std::string type;
    int32_t price = 0;
    std::u16string priceText;
    std::u16string annotation;
    std::string image;
    uint8_t acquired = 0;
    uint8_t gameplayOnly = 0;
    uint8_t known = 1;
    State state = State::kNormal;

private:
    // The article of the type at the player's tier, its texts and its state.
    void UpdateItem();
    void FillTexts();
    void ApplyState(State next);

    const QCStringTable* strings;
};
