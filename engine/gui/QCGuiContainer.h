#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gui/QC_GUI_OBJECT.h"

// The widgets of a window, a grid item or an on-screen control: a tree under a root with id 0,
// and one flat list per depth through which the tree is drawn level by level, widgets of the
// same texture next to each other within a level. The owner dispatches input and updates through
// the root's tree operations and keeps the answer in lastAnswer.
class QCGuiContainer {
public:
    QCGuiContainer();
    QCGuiContainer(const QCGuiContainer&) = delete;
    QCGuiContainer& operator=(const QCGuiContainer&) = delete;
    // Deletes the root and with it every widget.
    ~QCGuiContainer();

    // One widget per child element that names a widget kind, attached to the root in document
    // order; then the depth lists are rebuilt. A second load replaces the widgets of the first.
    void LoadFromXml(pugi::xml_node element);
    // Every widget's own Draw, depth by depth from the top level down; each widget decides
    // whether it draws while hidden.
    void Draw();
    void AcquireResources();
    void ReleaseResources();

    // Appends the widget's children to list depth + 1 (creating it when needed) and recurses,
    // each child's subtree before the next child. Called with -1 and the root.
    void BuildDepthLists(int32_t depth, QC_GUI_OBJECT* widget);
    // Within each list, widgets that answer the same texture are brought next to each other.
    void GroupByTexture();
    // Empties the lists and builds them again from the root, grouped.
    void RebuildDepthLists();

    QS_GUI_ANSWER* lastAnswer = nullptr;
    std::unique_ptr<QC_GUI_OBJECT> root;
    std::vector<std::vector<QC_GUI_OBJECT*>> depthLists;

private:
    std::vector<QC_GUI_OBJECT*> drawList;  // reused, so that a frame's drawing allocates nothing
};
