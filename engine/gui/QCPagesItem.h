#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/QCPropertyMap.h"
#include "engine/graphics/QC_BASE.h"
#include "engine/graphics/QS_TRANSFORM3.h"

class QCGuiContainer;
class QCProperty;
class QCStringTable;

// One cell of a paged grid: a small GUI of its own and a property map. Levels, packs and the
// game's shop and trophy entries derive from it. The item's index lives in the id tag.
class QCPagesItem : public QC_BASE {
public:
    QCPagesItem();
    // "size", then the children "GUI" (localised when a string table is given) and "property".
    QCPagesItem(pugi::xml_node node, int32_t index, const QCStringTable* strings);
    ~QCPagesItem() override;

    // Reads "size", "GUI" and "property" of the node into this item, over what it holds.
    void ReadItem(pugi::xml_node node, const QCStringTable* strings);

    int32_t HandleMessage(int32_t id, float x, float y, float z, intptr_t data) override;
    virtual void UnmountData();
    // Null for a key the item does not carry.
    virtual QCProperty* GetProperty(std::string_view key);
    virtual const QCProperty* GetPropertyConst(std::string_view key) const;
    virtual void AcquireResources();
    virtual void ReleaseResources();
    virtual void Draw();
    virtual void Update();
    // -109 when the release hit the item (a widget's event, or the item's rectangle).
    virtual int32_t OnMouseUp(int32_t key);
    virtual int32_t OnMouseDown(int32_t key);
    virtual int32_t OnMouseMove();
    virtual void Refresh();

    // Shows or hides the control with that id and its children.
    void SetControlVisible(int32_t controlId, bool visible);
    int32_t Index() const { return static_cast<int32_t>(idTag); }

    int32_t width = 0;
    int32_t height = 0;
    QCPropertyMap properties;
    std::unique_ptr<QCGuiContainer> gui;
    QS_TRANSFORM3 transform;
};
