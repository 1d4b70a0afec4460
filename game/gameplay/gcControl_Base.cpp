/*
 * Supplies the default behaviour that concrete controls extend: a level load runs the virtual
 * Reset and SetBlock, and command text is split into words for ExecuteCommand. The default drawing
 * and texture handling concern only the optional background, which ReadCommon creates, so the
 * resource has to be read before textures are acquired. Delegates are told of control events by
 * id.
 */
#include "game/gameplay/gcControl_Base.h"

#include <algorithm>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"
#include "engine/resources/QCSoundLibrary.h"
#include "game/gameplay/gcControlServices.h"
#include "game/gameplay/gcControl_Delegate.h"
#include "game/gameplay/gcGameEvents.h"

gcControl_Base::gcControl_Base(std::string controlName, QCEventDispatcher& dispatcher, const gcControlServices& shared)
    : name(std::move(controlName)), services(shared) {
    transform.scale = {1.0f, 1.0f, 1.0f};
    Listen(GEEvent::kLevelLoaded, Closure<>::Of<&gcControl_Base::OnLevelLoaded>(this));
    dispatcher.AddListener(this);
}

gcControl_Base::~gcControl_Base() = default;

void gcControl_Base::OnLevelLoaded() {
    Reset();
    SetBlock(false);
}

void gcControl_Base::SetBlock(bool flag) { blocked = flag ? 1 : 0; }

void gcControl_Base::Draw() {
    if (background) background->Draw();
}

void gcControl_Base::Update() {}
void gcControl_Base::OnMouseMove() {}
int32_t gcControl_Base::OnMouseUp(int32_t) { return 0; }
int32_t gcControl_Base::OnMouseDown(int32_t) { return 0; }

// Overwrites any x and y read from the resource: an auto_x of 0.5 on a layout 1000 wide puts the
// control at 500.
void gcControl_Base::ApplyAutoPosition() {
    transform.position.x = static_cast<float>(QOR::gLayoutWidth) * transform.auto_x;
    transform.position.y = static_cast<float>(QOR::gLayoutHeight) * transform.auto_y;
}

void gcControl_Base::AcquireResources() {
    if (acquired) return;
    if (background) background->AcquireTexture();
    acquired = 1;
}

void gcControl_Base::ReleaseResources() {
    if (background) background->ReleaseTexture();
    acquired = 0;
}

void gcControl_Base::ExecuteCommand(std::span<const std::string> words) {
    // Three words are needed, as in "hint::visible::0", and further ones are ignored. Blocking
    // goes through the virtual SetBlock so that a derived control can react, while visible is set
    // directly.
    if (words.size() < 3 || words[0] != name) return;
    if (words[1] == "is_block") {
        SetBlock(QOR::ToBool(words[2]));
    } else if (words[1] == "visible") {
        visible = QOR::ToBool(words[2]) ? 1 : 0;
    }
}

void gcControl_Base::ExecuteCommandText(std::string_view text) {
    std::vector<std::string> words;
    QOR::SplitByString(true, text, words, "::");
    ExecuteCommand(words);
}

void gcControl_Base::Reset() {}

void gcControl_Base::ReturnToStart() {
    // Written directly instead of through SetBlock, so an override of SetBlock does not run here.
    blocked = 0;
    visible = 1;
}

void gcControl_Base::AddDelegate(gcControl_Delegate* delegate) {
    // Refusing null and duplicates lets TellDelegates call each entry unchecked and reach each
    // delegate once per event. The pointers are not owned and must stay valid while listed.
    if (delegate != nullptr && std::find(delegates.begin(), delegates.end(), delegate) == delegates.end())
        delegates.push_back(delegate);
}

void gcControl_Base::ReadCommon(pugi::xml_node element) {
    // Dropped first, so reading an element without a background leaves none from an earlier read.
    // The new sprite points at this control's transform, so the control must stay at its address.
    background.reset();
    if (pugi::xml_node picture = element.child("background")) {
        background = std::make_unique<G_SPRITE>(picture);
        background->transform->parent = &transform;
    }
    if (pugi::xml_node placement = element.child("TRANSFORM")) transform.LoadXml(placement);
}

void gcControl_Base::TellDelegates(int32_t controlId) {
    for (gcControl_Delegate* delegate : delegates) delegate->OnControlEvent(controlId);
}

void gcControl_Base::PlaySound(std::string_view sound) const {
    if (services.sounds != nullptr) services.sounds->PlaySound(sound);
}

float gcControl_Base::ReadFloat(pugi::xml_node element, const char* attribute, float value) {
    // The given value stands only when the attribute is absent; one that is present is converted
    // whatever its text.
    if (pugi::xml_attribute found = element.attribute(attribute)) return QOR::ToFloat(found.value());
    return value;
}
