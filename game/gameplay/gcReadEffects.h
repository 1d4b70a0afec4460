#pragma once
#include <pugixml.hpp>

class GG_EFFECT_BONUS;
class QCFontManager;
class QCStringTable;
class gcLevelSettings;
struct gcHintFlight;

// Reads the first element of the effects resource: the effect animations by name (each texture
// taken at once), the selection text style, the effect settings, the hint flight (kept as it
// was when "hint_fly" is absent) and the bonus template. The "hint" animation then turns
// invisible until a hint flies.
void gcReadEffects(pugi::xml_node root, gcLevelSettings& settings, gcHintFlight& hint, GG_EFFECT_BONUS& bonus,
                   const QCFontManager* fonts, const QCStringTable* strings);
