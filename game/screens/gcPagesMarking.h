#pragma once

class QCPagesItem;

// The mark on the tile to play next, for grids of packs and levels: walking the items in order,
// the first one that is not open shows, on the item before it, the control its own "gui_active"
// names (with its children). An item's own "gui_active" is hidden by its refresh, so each item is
// visited after its predecessor's refresh and before its own.
class gcPagesMarking {
public:
    void Visit(QCPagesItem& item, bool open);

private:
    QCPagesItem* previous_ = nullptr;
    bool marked_ = false;
};
