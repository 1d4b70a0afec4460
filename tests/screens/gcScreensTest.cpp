// The screens' window classes are where the window manager looks for them.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>

#include "engine/gui/QCWindow.h"
#include "engine/gui/QORWindowTypes.h"
#include "game/app/gcCreateWindow.h"
#include "game/screens/gcScreens.h"
#include "game/screens/gcWindow_ConfirmEx.h"

namespace {
std::unique_ptr<QCWindow> Create(const std::string& type) {
    pugi::xml_document description;
    description.load_string(("<window _type=\"" + type + "\" _name=\"W\"/>").c_str());
    QCWindow* window = QOR::CreateWindowFromXml(description);
    return std::unique_ptr<QCWindow>(window ? window : gcCreateWindow(description));
}

template <typename Window>
bool Makes(const std::string& type) {
    std::unique_ptr<QCWindow> window = Create(type);
    return dynamic_cast<Window*>(window.get()) != nullptr && window->name == "W";
}

TEST(gcScreens, EveryTypeMakesItsClass) {
    gcRegisterScreens();
    gcRegisterScreens();
    EXPECT_TRUE(Makes<gcWindow_ConfirmEx>("GG_WINDOW_CONFIRM_EX"));
}
}  // namespace
