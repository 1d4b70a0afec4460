/*
 * Loads a trophy from its XML element and decides when a reported event earns it. LoadFromXml
 * fills in the conditions that Test later evaluates against each event. Once achieved is set, Test
 * stops answering true.
 */
#include "engine/services/G_TROPHY.h"

#include "engine/core/QORLog.h"
#include "engine/core/QORParse.h"

void G_TROPHY::LoadFromXml(pugi::xml_node element) {
    name = element.attribute("name").value();
    gcId = element.attribute("gc_id").value();
    desc = element.attribute("desc").value();
    imageOpen.SetTextureName(element.attribute("image_open").value());
    imageClose.SetTextureName(element.attribute("image_close").value());
    QOR::ParseInt(bonus, element.attribute("bonus").value());
    // The full pictures come after the attributes: without their own texture they clear the name.
    if (pugi::xml_node picture = element.child("image_open")) imageOpen.LoadFromXml(picture);
    if (pugi::xml_node picture = element.child("image_close")) imageClose.LoadFromXml(picture);
    // A missing "condition" child gives an empty node, so the loop simply does not run and the
    // trophy has no conditions.
    for (pugi::xml_node item = element.child("condition").first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) continue;
        QS_TROPHY_CONDITION condition;
        if (condition.LoadFromXml(item))
            conditions.push_back(condition);
        else
            QOR::LogWarning("trophies", "trophy \"" + name + "\": a condition without value_type, value or operator is skipped");
    }
}

bool G_TROPHY::Test(const QS_TROPHY_CONDITION& event) {
    if (achieved || conditions.size() != 1) return false;
    // A result of 0.5 leaves the trophy open, while 1.0 earns it. Since achieved is then set, the
    // same trophy returns true for one event only.
    achieved = QS_TROPHY_CONDITION::Evaluate(conditions.front(), event) >= 1.0 ? 1 : 0;
    return achieved != 0;
}
