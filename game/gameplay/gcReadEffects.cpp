/*
 * Fills the level settings, the hint flight and the bonus from the children of one XML root. The
 * animations come first because the later look-ups of "money" and "hint" search the map they fill.
 * An absent or faulty part is at most logged, and reading goes on with the next.
 */
#include "game/gameplay/gcReadEffects.h"

#include <string>

#include "engine/core/QORLog.h"
#include "engine/core/QORParse.h"
#include "game/gameplay/GG_EFFECT_BONUS.h"
#include "game/gameplay/gcHintFlight.h"
#include "game/gameplay/gcLevelSettings.h"

namespace {
constexpr uint32_t kInvisible = 0x00FFFFFF;

void ReadAnimations(pugi::xml_node animations, gcLevelSettings& settings) {
    for (pugi::xml_node node : animations.children()) {
        // Text and comment nodes are children too; without this check they would add an entry
        // under the empty name.
        if (node.type() != pugi::node_element) continue;
        // A later one of the same name replaces the earlier; each starts from the defaults.
        G_ANIMATION& animation = settings.animations[node.attribute("name").value()];
        animation = G_ANIMATION();
        // A failed load is not fatal: the entry stays in the map and its texture is still
        // acquired.
        if (!animation.LoadFromXml(node))
            QOR::LogWarning("effects", std::string("the animation \"") + node.attribute("name").value() +
                                           "\" has no \"ANIMATION\" element; it shows one frame");
        animation.AcquireTexture();
    }
}

// The three numbers are overwritten on each call, a missing attribute passing an empty string to
// the converter, while each particle set is loaded only when its element is there.
void ReadHintFlight(pugi::xml_node node, gcHintFlight& hint) {
    hint.deflection1 = QOR::ToInt(node.attribute("deflection1").value());
    hint.deflection2 = QOR::ToInt(node.attribute("deflection2").value());
    hint.speed = QOR::ToFloat(node.attribute("speed").value());
    if (pugi::xml_node finish = node.child("particles_finish")) hint.finishParticles.LoadFromXml(finish);
    if (pugi::xml_node follow = node.child("particles_follow")) hint.followParticles.LoadFromXml(follow);
}
}  // namespace

void gcReadEffects(pugi::xml_node root, gcLevelSettings& settings, gcHintFlight& hint, GG_EFFECT_BONUS& bonus,
                   const QCFontManager* fonts, const QCStringTable* strings) {
    ReadAnimations(root.child("animations"), settings);
    // An absent element is skipped silently; the warning is for one that is there but fails to
    // load.
    if (pugi::xml_node style = root.child("font_selected"); style && !settings.selectedStyle.LoadFromXml(style, fonts))
        QOR::LogWarning("effects", "\"font_selected\" names no known font; selections show no numbers");
    settings.effectSettings.LoadXml(root.child("settings"));
    if (pugi::xml_node flight = root.child("hint_fly")) ReadHintFlight(flight, hint);
    if (pugi::xml_node template_ = root.child("bonus_effect"))
        bonus.Load(template_, settings.FindAnimation("money"), fonts, strings);
    // Looked up with find, since operator[] would add an empty "hint" to a resource that has none.
    auto found = settings.animations.find("hint");
    if (found != settings.animations.end()) QOR::SetVertexColours(found->second.quad, 4, kInvisible);
}
