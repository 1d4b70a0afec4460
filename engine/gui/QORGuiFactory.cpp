#include "engine/gui/QORGuiFactory.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/QORParse.h"
#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/gui/QC_GUI_OBJECT.h"

namespace {
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

bool Has(pugi::xml_node element, const char* name) {
    return static_cast<bool>(element.attribute(name));
}

std::string_view Text(pugi::xml_node element, const char* name) {
    return element.attribute(name).value();
}

int32_t Int(pugi::xml_node element, const char* name) {
    return QOR::ToInt(Text(element, name));
}

// Whether the text holds at least `count` pieces between single spaces (a short text leaves the
// value it would set alone).
bool HasPieces(std::string_view text, int count) {
    if (text.empty()) return false;
    int pieces = 1;
    for (char c : text)
        if (c == ' ') ++pieces;
    return pieces >= count;
}

QC_GUI_OBJECT* LoadButton(pugi::xml_node element) {
    if (!Has(element, "ID") || !Has(element, "TEXTURE")) return nullptr;
    auto* button = new QC_GUI_BUTTON5(Int(element, "ID"), Text(element, "TEXTURE"));
    QOR::ApplyCommonGuiAttributes(button, element);
    if (pugi::xml_attribute enable = element.attribute("ENABLE"); enable && !QOR::GuiBool(enable.value()))
        button->SetFrame(QC_GUI_BUTTON5::kDisabled);
    return button;
}

using Loader = QC_GUI_OBJECT* (*)(pugi::xml_node);
struct Kind {
    const char* name;
    Loader load;
};
// In the order the names are compared.
const Kind kKinds[] = {
    {"BUTTON5", LoadButton},
};
}  // namespace

namespace QOR {
pugi::xml_node GuiChild(pugi::xml_node element, std::string_view name) {
    for (pugi::xml_node node = element.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_element && SameName(node.name(), name)) return node;
    return {};
}

bool GuiBool(std::string_view text) {
    if (text.empty()) return false;
    const char c = text.front();
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

QC_GUI_OBJECT* CreateGuiObject(pugi::xml_node element) {
    if (element.type() != pugi::node_element) return nullptr;
    for (const Kind& kind : kKinds)
        if (SameName(element.name(), kind.name)) return kind.load(element);
    return nullptr;
}

void ApplyCommonGuiAttributes(QC_GUI_OBJECT* widget, pugi::xml_node element) {
    if (pugi::xml_attribute enable = element.attribute("ENABLE")) widget->SetEnabled(GuiBool(enable.value()) ? 1 : 0);
    if (pugi::xml_attribute visible = element.attribute("VISIBLE")) {
        const uint8_t flag = GuiBool(visible.value()) ? 1 : 0;
        widget->visible = flag;
        for (QC_GUI_OBJECT* child : widget->children) child->visible = flag;
    }
    if (pugi::xml_node transform = GuiChild(element, "TRANSFORM")) widget->transform.Parse(transform.child_value());
    if (pugi::xml_node size = GuiChild(element, "SIZE"); size && HasPieces(size.child_value(), 2)) {
        IntPair pair;
        ParseIntPair(pair, size.child_value());
        widget->SetSize(pair.x, pair.y);
    }
    if (pugi::xml_node position = GuiChild(element, "POSITION"); position && HasPieces(position.child_value(), 2)) {
        IntPair pair;
        ParseIntPair(pair, position.child_value());
        widget->SetPosition(static_cast<float>(pair.x), static_cast<float>(pair.y), 0.0f);
    }
    if (pugi::xml_node context = GuiChild(element, "CONTEXT")) {
        for (pugi::xml_node node = context.first_child(); node; node = node.next_sibling())
            if (QC_GUI_OBJECT* child = CreateGuiObject(node)) widget->Attach(child);
    }
}
}  // namespace QOR
