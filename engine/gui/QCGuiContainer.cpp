/*
 * Owns a tree of widgets built from XML and draws it level by level, parents before their
 * children. Loading fills the tree under an undrawn root and then rebuilds the depth lists, which
 * hold plain pointers into it. After any other change to the tree, RebuildDepthLists must run
 * before the next Draw.
 */
#include "engine/gui/QCGuiContainer.h"

#include <utility>

#include "engine/gui/QORGuiFactory.h"

QCGuiContainer::QCGuiContainer() : root(std::make_unique<QC_GUI_OBJECT>(0)) {}

QCGuiContainer::~QCGuiContainer() = default;

void QCGuiContainer::LoadFromXml(pugi::xml_node element) {
    for (QC_GUI_OBJECT* child : root->children) delete child;
    root->children.clear();
    // Cleared because the answer may live inside a widget just deleted.
    lastAnswer = nullptr;
    for (pugi::xml_node node = element.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        if (QC_GUI_OBJECT* widget = QOR::CreateGuiObject(node)) root->Attach(widget);
    }
    RebuildDepthLists();
}

void QCGuiContainer::RebuildDepthLists() {
    depthLists.clear();
    // Depth -1 stands for the root, which is not listed itself; its children go into list 0.
    BuildDepthLists(-1, root.get());
    GroupByTexture();
}

void QCGuiContainer::BuildDepthLists(int32_t depth, QC_GUI_OBJECT* widget) {
    const size_t next = static_cast<size_t>(depth + 1);
    if (depthLists.size() == next) depthLists.emplace_back();
    for (QC_GUI_OBJECT* child : widget->children) {
        // Indexed anew each time, since the recursion can grow depthLists and move its elements.
        depthLists[next].push_back(child);
        BuildDepthLists(depth + 1, child);
    }
}

void QCGuiContainer::GroupByTexture() {
    for (std::vector<QC_GUI_OBJECT*>& list : depthLists) {
        size_t i = 0;
        for (size_t j = 0; j < list.size(); ++j) {
            QS_TEXTURE* texture = list[j]->GetTexture();
            // Pulls widgets with the same texture together by swapping, which does not keep their
            // order: textures A B C A become A A C B.
            for (size_t k = i; k < list.size(); ++k) {
                if (list[k]->GetTexture() != texture) continue;
                std::swap(list[i], list[k]);
                ++i;
            }
        }
    }
}

void QCGuiContainer::Draw() {
    for (const std::vector<QC_GUI_OBJECT*>& list : depthLists) {
        // Drawing walks a copy, so a change to this list during a widget's Draw does not upset the
        // inner loop.
        drawList.assign(list.begin(), list.end());
        for (QC_GUI_OBJECT* widget : drawList) widget->Draw();
    }
}

void QCGuiContainer::AcquireResources() {
    root->AcquireResources();
    for (QC_GUI_OBJECT* widget : root->children) widget->AcquireTree();
}

void QCGuiContainer::ReleaseResources() {
    root->ReleaseResources();
    for (QC_GUI_OBJECT* widget : root->children) widget->ReleaseTree();
}
