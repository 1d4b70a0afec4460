/*
 * Fades a GUI tree in or out by leaving the alpha changes to a child lerp bot. OnStart adds that
 * child, Tick polls until the child list is empty and then reports kFinished, and Finish writes
 * the end state directly without waiting for the fade.
 */
#include "engine/gui/QCBot_Gui.h"

#include <new>

#include "engine/core/QCPropertyMap.h"
#include "engine/gui/QC_GUI_OBJECT.h"

namespace {
// Both fade bots hand their alpha to the whole tree.
QCBot_LerpTick<float>::ValueCallback AlphaOf(QC_GUI_OBJECT* object) {
    return QCBot_LerpTick<float>::ValueCallback::Of<&QC_GUI_OBJECT::SetAlphaTree>(object);
}
}  // namespace

// --- QCBot_GuiShow

QCBot_GuiShow::QCBot_GuiShow(float seconds, float delay, QC_GUI_OBJECT* target)
    : QCBot(delay), object(target), time(seconds) {
    // Hidden as well as at alpha 0, so the object stays out of sight until OnStart makes it
    // visible.
    if (object) {
        object->SetVisible(0);
        object->SetAlphaTree(0.0f);
    }
}

QCBot_GuiShow* QCBot_GuiShow::CreateFromProperties(const QCPropertyMap& properties, QC_GUI_OBJECT* object) {
    // Null when the allocation fails.
    return new (std::nothrow) QCBot_GuiShow(properties.GetFloat("time"), properties.GetFloat("delay"), object);
}

void QCBot_GuiShow::OnStart() {
    if (!object) return;
    object->SetVisible(1);
    object->SetAlphaTree(0.0f);
    children.Add(new QCBot_LerpTick<float>(time, 0.0f, 1.0f, 0.0f, AlphaOf(object)));
}

int32_t QCBot_GuiShow::Tick(float) {
    // Without an object OnStart added no child, so the first Tick already finishes.
    return children.Empty() ? kFinished : 0;
}

void QCBot_GuiShow::Finish() {
    if (!object) return;
    object->SetVisible(1);
    object->SetAlphaTree(1.0f);
}

// --- QCBot_GuiHide

QCBot_GuiHide::QCBot_GuiHide(float seconds, float delay, QC_GUI_OBJECT* target)
    : QCBot(delay), time(seconds), object(target) {}

QCBot_GuiHide* QCBot_GuiHide::CreateFromProperties(const QCPropertyMap& properties, QC_GUI_OBJECT* object) {
    return new (std::nothrow) QCBot_GuiHide(properties.GetFloat("time"), properties.GetFloat("delay"), object);
}

void QCBot_GuiHide::OnStart() {
    if (!object) return;
    // Time 0 starts no lerp: the end state is set here, and with no child the next Tick finishes.
    if (time != 0.0f) {
        object->SetAlphaTree(1.0f);
        children.Add(new QCBot_LerpTick<float>(time, 1.0f, 0.0f, 0.0f, AlphaOf(object)));
    } else {
        object->SetAlphaTree(0.0f);
        object->SetVisible(0);
    }
}

int32_t QCBot_GuiHide::Tick(float) {
    if (!children.Empty()) return 0;
    // Hiding waits for the empty child list; done earlier it would cut the fade short.
    if (object) object->SetVisible(0);
    return kFinished;
}

void QCBot_GuiHide::Finish() {
    if (!object) return;
    object->SetAlphaTree(0.0f);
    object->SetVisible(0);
}
