#pragma once
#include <pugixml.hpp>

#include <memory>
#include <string_view>

class QC_GUI_BUTTON5;
struct QS_TRANSFORM3;

// The "BUTTON5" child of a control's element, made by the GUI factory and hung under the
// control's transform; null (reported against the resource) when there is none or it is no
// push button.
std::unique_ptr<QC_GUI_BUTTON5> gcReadControlButton(pugi::xml_node element, QS_TRANSFORM3& parent,
                                                    std::string_view resourceName);
