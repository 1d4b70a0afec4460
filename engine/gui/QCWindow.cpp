/*
 * Takes a window from its XML description through opening, running and closing. LoadFromXml fills
 * the settings, ComputePositions derives the start, rest and end places from them, and Open and
 * Close queue bots that move, fade or recolour the window towards those places. Update ticks the
 * bots until a timed one calls OnOpenFinished or OnCloseFinished, which set the final state and
 * run the hooks. The GUI root hangs under the current transform, so moving that one transform
 * moves all widgets. While inTransition is set, mouse input does not reach them.
 */
#include "engine/gui/QCWindow.h"

#include <string_view>

#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/core/QS_COLOR.h"
#include "engine/core/QS_VECTOR2.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/QCBot.h"
#include "engine/graphics/QC_BOT.h"
#include "engine/gui/QCBot_Gui.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QC_GUI_IMAGE.h"
#include "engine/gui/QORGuiXml.h"
#include "engine/resources/QCResourceManager.h"

namespace {
// The match is exact and case-sensitive. Any other text gives SH_UNKNOWN, for which
// ComputePositions makes start and end equal to rest, so the window opens in place but still takes
// its full show time.
int32_t TransitionType(std::string_view text) {
    if (text == "SH_MOMENTAL") return QCWindow::SH_MOMENTAL;
    if (text == "SH_FADE") return QCWindow::SH_FADE;
    if (text == "SH_MOVE_UP") return QCWindow::SH_MOVE_UP;
    if (text == "SH_MOVE_DOWN") return QCWindow::SH_MOVE_DOWN;
    if (text == "SH_MOVE_LEFT") return QCWindow::SH_MOVE_LEFT;
    if (text == "SH_MOVE_RIGHT") return QCWindow::SH_MOVE_RIGHT;
    return QCWindow::SH_UNKNOWN;
}

uint32_t ParseColour(const char* text, uint32_t fallback) {
    QS_COLOR c;
    // The channels are preloaded from the fallback, packed as ARGB: 0xFF102030 gives a = FF, r =
    // 10, g = 20, b = 30.
    c.b = uint8_t(fallback), c.g = uint8_t(fallback >> 8), c.r = uint8_t(fallback >> 16), c.a = uint8_t(fallback >> 24);
    c.Parse(text);
    return c.GetARGB();
}

float Width() { return static_cast<float>(QOR::gLayoutWidth); }
float Height() { return static_cast<float>(QOR::gLayoutHeight); }

// Only the fractions and the position derived from them.
void PlaceByFractions(QS_TRANSFORM3_AUTO& t, float fx, float fy) {
    // On a 1024 x 768 layout the fractions 0.5 and 0.25 give the position 512, 192. The z value is
    // left as it was.
    t.auto_x = fx;
    t.auto_y = fy;
    t.position.x = Width() * fx;
    t.position.y = Height() * fy;
}
}  // namespace

QCWindow::QCWindow() : gui(new QCGuiContainer), current(new QS_TRANSFORM3_AUTO) {
    gui->root->transform.parent = current;
    // The records carry this window's address as an integer for the static callbacks, so the
    // window has to stay at one address while a bot may still fire them.
    closedRecord.userData = reinterpret_cast<intptr_t>(this);
    closedRecord.function = OnCloseFinished;
    openedRecord.userData = reinterpret_cast<intptr_t>(this);
    openedRecord.function = OnOpenFinished;
}

QCWindow::~QCWindow() {
    // The bots point into the GUI and the transforms: they go first.
    transitionBots.DeleteAll();
    descriptionBots.DeleteAll();
    guiBots.DeleteAll();
    // Retired bots have already left transitionBots, so the DeleteAll above does not reach them.
    for (QC_BASE* bot : retiredBots_) delete bot;
    // The GUI goes before current, because its root holds current as the parent transform.
    delete gui;
    delete background;
    delete current;
}

// Back to front: the background lies under the widgets, the GUI bots (grids among them) over both,
// and whatever OnDrawn paints comes on top.
void QCWindow::Draw() {
    if (background) background->Draw();
    gui->Draw();
    guiBots.Draw();
    OnDrawn();
}

int32_t QCWindow::OnMouseDown(int32_t button) {
    if (inTransition) return QC_BASE::kTaken;
    lastEvent = gui->root->DispatchMouseDown();
    gui->lastAnswer = lastEvent;
    guiBots.SendMessage(QC_BASE::kMouseDown, 0, 0, 0, button, 0);
    // A widget can answer kClick on the press already; this runs the virtual hook alone, while the
    // sound and the onButton callback belong to the release.
    if (lastEvent && lastEvent->eventCode == QC_GUI_OBJECT::kClick) OnButton(lastEvent->id);
    return lastEvent ? 1 : 0;
}

QS_GUI_ANSWER* QCWindow::OnMouseUp(int32_t button) {
    if (inTransition) return nullptr;
    lastEvent = gui->root->DispatchMouseUp();
    gui->lastAnswer = lastEvent;
    guiBots.SendMessage(QC_BASE::kMouseUp, 0, 0, 0, button, 0);
    if (!lastEvent) return nullptr;
    // The answer pair belongs to a widget that the handlers below may hide or replace: keep its
    // values.
    const int32_t id = lastEvent->id;
    const int32_t code = lastEvent->eventCode;
    if (code == QC_GUI_OBJECT::kClick) {
        PlaySound(id);
        OnButton(id);
        onButton(id);
    } else if (code == 0) {
        // Code 0 still plays the widget's sound but runs no button handler; any other code does
        // neither.
        PlaySound(id);
    }
    return lastEvent;
}

QS_GUI_ANSWER* QCWindow::OnMouseMove() {
    if (inTransition) return nullptr;
    // The bots see a move before the widgets do, the reverse of presses and releases.
    guiBots.SendMessage(QC_BASE::kMouseMove, 0, 0, 0, 0, 0);
    lastEvent = gui->root->DispatchMouseMove();
    gui->lastAnswer = lastEvent;
    return lastEvent;
}

void QCWindow::LoadExtra(pugi::xml_node) {}
void QCWindow::OnGuiLoaded(pugi::xml_node) {}
void QCWindow::LoadSettings(pugi::xml_node) {}
void QCWindow::OnOpenBegin() {}
void QCWindow::OnOpenStarted() {}
void QCWindow::OnOpened() {}
void QCWindow::OnCloseBegin() {}
// This value becomes the result of Close unless an onCloseStarted callback replaces it.
int32_t QCWindow::OnCloseStarted() { return kCloseStarted; }
void QCWindow::OnClosed() {}
void QCWindow::OnFocusLost() {}
void QCWindow::OnFocusGained() {}
void QCWindow::Refresh() {}
void QCWindow::OnResourcesLoaded() {}
void QCWindow::OnResourcesReleased() {}
void QCWindow::OnDrawn() {}
void QCWindow::OnUpdate() {}
void QCWindow::OnSecond() {}
void QCWindow::ReservedHook(intptr_t, intptr_t) {}

int32_t QCWindow::Update() {
    if (closed) return kClosedNow;
    descriptionBots.Update();
    TickTransitionBots();
    gui->lastAnswer = gui->root->DispatchUpdate();
    // The closing bot may have finished within this very tick. A window that has just closed gets
    // no OnUpdate, and its caller learns of it in the same frame.
    if (closed) return kClosedNow;
    OnUpdate();
    guiBots.Update();
    secondClock += QOR::gHooks.frameTime.load();
    // The clock restarts from zero and does not carry the rest over: at 1.3 OnSecond runs once and
    // 0.3 is dropped.
    if (secondClock >= 1.0f) {
        OnSecond();
        secondClock = 0.0f;
    }
    return kRunning;
}

void QCWindow::LoadFromXml(pugi::xml_node window) {
    if (pugi::xml_attribute a = window.attribute("_name")) name = a.value();
    if (pugi::xml_attribute a = window.attribute("_typeOpen")) openType = TransitionType(a.value());
    if (pugi::xml_attribute a = window.attribute("_typeClose")) closeType = TransitionType(a.value());
    if (pugi::xml_attribute a = window.attribute("_typePos")) {
        const std::string_view text = a.value();
        // Any other text means placement by fractions of the layout.
        positionType = text == "POS_MIDDLE_SCREEN" ? POS_MIDDLE_SCREEN : text == "POS_IN_PIX" ? POS_IN_PIX : POS_FRACTIONS;
    }
    // The transition types must be read before the times, since a momental opening ignores
    // _timeShow. The value serves both directions until _timeHide replaces it: _timeShow 0.5 alone
    // gives 0.5 and 0.5, with _timeHide 0.2 it gives 0.5 and 0.2.
    if (pugi::xml_attribute a = window.attribute("_timeShow"); a && openType != SH_MOMENTAL)
        showTime = hideTime = QOR::ToFloat(a.value());
    if (pugi::xml_attribute a = window.attribute("_timeHide"); a && closeType != SH_MOMENTAL)
        hideTime = QOR::ToFloat(a.value());
    if (pugi::xml_attribute a = window.attribute("_delayHide")) hideDelay = QOR::ToFloat(a.value());
    if (pugi::xml_attribute a = window.attribute("_delayShow")) showDelay = QOR::ToFloat(a.value());
    if (pugi::xml_attribute a = window.attribute("_modal")) modal = QOR::GuiBool(a.value()) ? 1 : 0;
    if (pugi::xml_attribute a = window.attribute("layer")) layer = QOR::ToInt(a.value());
    // Read second, so _layer wins when both spellings are present.
    if (pugi::xml_attribute a = window.attribute("_layer")) layer = QOR::ToInt(a.value());
    // A window placed in the middle of the screen ignores this attribute; ComputePositions sets
    // its place.
    if (pugi::xml_attribute a = window.attribute("_position")) {
        QS_VECTOR2 p;
        p.Parse(a.value());
        if (positionType == POS_IN_PIX) {
            rest.position = {p.x, p.y, 0.0f};
        } else if (positionType == POS_FRACTIONS) {
            PlaceByFractions(rest, p.x, p.y);
        }
    }
    // Runs after the window's attributes but before its widgets are loaded. Code that needs the
    // widgets belongs in OnGuiLoaded.
    LoadExtra(window);
    if (pugi::xml_node element = window.child("GUI")) {
        gui->LoadFromXml(element);
        OnGuiLoaded(element);
    }
    if (pugi::xml_node element = window.child("background")) LoadBackground(element);
    if (pugi::xml_node element = window.child("bots")) {
        for (pugi::xml_node description = element.first_child(); description; description = description.next_sibling()) {
            if (description.type() != pugi::node_element) continue;
            // Only the description is kept here. StartBots builds fresh bots from it at each
            // opening.
            botDescriptions.emplace_back();
            botDescriptions.back().LoadXml(description);
        }
    }
    if (pugi::xml_node element = window.child("sounds")) LoadSounds(element);
    pugi::xml_node settings = window.child("settings");
    // The upper-case spelling is tried only when the lower-case element is absent.
    if (!settings) settings = window.child("SETTINGS");
    if (settings) LoadSettings(settings);
}

void QCWindow::LoadBackground(pugi::xml_node element) {
    delete background;
    background = new G_SPRITE(std::string_view(element.child_value()));
    if (pugi::xml_attribute a = element.attribute("START_COLOR")) startColour = ParseColour(a.value(), startColour);
    if (pugi::xml_attribute a = element.attribute("END_COLOR")) endColour = ParseColour(a.value(), endColour);
    if (pugi::xml_attribute a = element.attribute("SIZE")) {
        // The sprite's own size is the starting value for the parse.
        QOR::IntPair size{static_cast<int32_t>(background->width), static_cast<int32_t>(background->height)};
        QOR::ParseIntPair(size, a.value());
        background->SetSize(static_cast<float>(size.x), static_cast<float>(size.y));
    }
    // With equal start and end colours neither Open nor Close touches the vertices again, so this
    // colour stays.
    QOR::SetVertexColours(background->quad, 4, startColour);
    background->transform->position = {Width() / 2, Height() / 2, 0.0f};
    background->SetHotSpot(4, 0, 0);
}

void QCWindow::LoadSounds(pugi::xml_node element) {
    for (pugi::xml_node item = element.child("item"); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) continue;
        // A later entry with the same id replaces the earlier one.
        sounds[QOR::ToInt(item.attribute("id").value())] = item.attribute("sound").value();
    }
}

void QCWindow::ComputePositions() {
    if (positionType == POS_MIDDLE_SCREEN) PlaceByFractions(rest, 0.5f, 0.5f);
    // A pixel-placed window slides relative to its own place, as a fraction-placed one does.
    if (positionType == POS_IN_PIX) {
        // A layout of zero width or height gives the fraction 0 instead of a division by zero.
        rest.auto_x = Width() != 0 ? rest.position.x / Width() : 0.0f;
        rest.auto_y = Height() != 0 ? rest.position.y / Height() : 0.0f;
    }
    const float fx = rest.auto_x;
    const float fy = rest.auto_y;
    // The window travels twice its own fraction. With fy = 0.5 on a layout 768 high, SH_MOVE_UP
    // starts at y = 1152, rests at 384 and, when used for closing, ends at -384. Types without
    // travel start at rest.
    switch (openType) {
        case SH_MOVE_UP: PlaceByFractions(start, fx, 3 * fy); break;
        case SH_MOVE_DOWN: PlaceByFractions(start, fx, -fy); break;
        case SH_MOVE_LEFT: PlaceByFractions(start, 3 * fx, fy); break;
        case SH_MOVE_RIGHT: PlaceByFractions(start, -fx, fy); break;
        default: start.Assign(rest); break;
    }
    // The factors are swapped against the opening, so that the same direction name carries the
    // window on past its rest place instead of back where it came from.
    switch (closeType) {
        case SH_MOVE_UP: PlaceByFractions(end, fx, -fy); break;
        case SH_MOVE_DOWN: PlaceByFractions(end, fx, 3 * fy); break;
        case SH_MOVE_LEFT: PlaceByFractions(end, -fx, fy); break;
        case SH_MOVE_RIGHT: PlaceByFractions(end, 3 * fx, fy); break;
        default: end.Assign(rest); break;
    }
    // Open gives the move bot only a target, so current has to stand at the start place
    // beforehand.
    PlaceByFractions(*current, start.auto_x, start.auto_y);
}

void QCWindow::LoadResources() {
    if (resourcesLoaded) return;
    resourcesLoaded = 1;
    gui->AcquireResources();
    if (background) background->AcquireTexture();
    guiBots.SendMessage(QC_BASE::kPicturesAcquired, 0, 0, 0, 0, 0);
    OnResourcesLoaded();
}

void QCWindow::ReleaseResources() {
    // Cleared first: this release also settles one that was waiting for the window to close.
    unloadPending = 0;
    resourcesLoaded = 0;
    gui->ReleaseResources();
    if (background) background->ReleaseTexture();
    guiBots.SendMessage(QC_BASE::kPicturesReleased, 0, 0, 0, 0, 0);
    OnResourcesReleased();
    // The purge comes after the GUI, the background and the bots have let go of their resources.
    QOR::PurgeResources();
}

// Returns 1 when an opening begins and 0 when the window is already open. The window counts as
// open from here on, though onOpened follows only when the transition has run.
int32_t QCWindow::Open(bool immediately) {
    if (open) return 0;
    // May be reached from a hook that one of these very bots has called, hence not a plain
    // DeleteAll.
    ClearTransitionBots();
    const bool fading = openType == SH_FADE && !immediately;
    // A window that faded out shows again at full opacity when it opens without a fade.
    if (!fading && gui->root->alpha != 1.0f) OnFadeAlpha(1.0f);
    OnOpenBegin();
    onOpenBegin();
    closed = 0;
    open = 1;
    inTransition = 1;
    closePending_ = false;
    float d = showTime;
    if (openType == SH_MOMENTAL || immediately) {
        // Parked outside the layout so that the window does not show during showDelay; the bot
        // carries rest as the place to take afterwards.
        current->position = {-1000.0f, -1000.0f, 0.0f};
        transitionBots.Add(new QT_BOT_SLEEP<QS_TRANSFORM3_AUTO>(current, rest, showDelay));
        // Without a visible transition the background colour and the opened record must not wait
        // for showTime.
        d = 0.0f;
    } else if (fading) {
        // A fading window already stands at its rest place, so only the opacity runs. Setting it
        // to zero now keeps the widgets hidden through showDelay.
        OnFadeAlpha(0.0f);
        transitionBots.Add(new QCBot_LerpTick<float>(d, 0.0f, 1.0f, showDelay, FadeStep()));
    } else {
        transitionBots.Add(new QC_BOT_MOVE(d, 0.0f, current, rest.position.x, rest.position.y, 0.0f, showDelay));
    }
    if (background && startColour != endColour) {
        QOR::SetVertexColours(background->quad, 4, startColour);
        transitionBots.Add(QOR::CreateColorBot(background, d, showDelay, endColour));
    }
    // Marks the end of the whole transition: showDelay 0.2 and showTime 0.5 make the window opened
    // after 0.7.
    transitionBots.Add(new QC_BOT_SLEEP(showDelay + d, &openedRecord));
    StartBots();
    OnOpenStarted();
    onOpenStarted();
    return 1;
}

// Closes whatever open window the manager finds under this name; without a lookup or a match
// nothing happens.
void QCWindow::CloseOwnListing() {
    if (!manager.lookup) return;
    if (QCWindow* self = manager.lookup->FindOpen(name)) self->Close(false);
}

int32_t QCWindow::Close(bool immediately) {
    // A second Close before the first has finished would end the window twice.
    if (!open || closePending_) return 0;
    OnCloseBegin();
    onCloseBegin();
    inTransition = 1;
    closePending_ = true;
    float d = hideTime;
    // Even an immediate close waits for hideDelay and finishes in a later tick: open stays 1 until
    // OnCloseFinished has run.
    if (closeType == SH_MOMENTAL || immediately) {
        transitionBots.Add(new QT_BOT_SLEEP<QS_TRANSFORM3_AUTO>(current, end, hideDelay));
        d = 0.0f;
    } else if (closeType == SH_FADE) {
        transitionBots.Add(new QCBot_LerpTick<float>(d, 1.0f, 0.0f, hideDelay, FadeStep()));
    } else {
        transitionBots.Add(new QC_BOT_MOVE(d, 0.0f, current, end.position.x, end.position.y, 0.0f, hideDelay));
    }
    if (background && startColour != endColour) {
        // The background runs the opening's colour change backwards, from endColour to
        // startColour.
        QOR::SetVertexColours(background->quad, 4, endColour);
        transitionBots.Add(QOR::CreateColorBot(background, d, hideDelay, startColour));
    }
    transitionBots.Add(new QC_BOT_SLEEP(hideDelay + d, &closedRecord));
    int32_t result = OnCloseStarted();
    // Both the hook and the callback run, and a callback that is set decides the result.
    if (onCloseStarted) result = onCloseStarted();
    return result;
}

const std::string& QCWindow::GetControlSound(int32_t controlId) const {
    // Static, so the returned reference stays valid for a control without an entry.
    static const std::string kNone;
    const auto found = sounds.find(controlId);
    return found == sounds.end() ? kNone : found->second;
}

void QCWindow::PlaySound(int32_t controlId) const {
    // The callback also runs for controls that have no entry in sounds.
    onSound(GetControlSound(controlId));
}

void QCWindow::OnFadeAlpha(float value) {
    // Open reads this field to tell whether an earlier fade left the window dimmed.
    gui->root->alpha = value;
    gui->root->SetAlphaTree(value);
    gui->root->SetAlpha(value);
    // The paged grids among the GUI bots fade with the window.
    guiBots.SendMessage(QC_BASE::kSetAlpha, value, 0, 0, 0, 0);
}

Callback<void(const float&)> QCWindow::FadeStep() {
    // Bound to this window, so a fade bot holding it must not outlive the window; the destructor
    // deletes the bots first.
    return Callback<void(const float&)>::Of<&QCWindow::OnFadeAlpha>(this);
}

int32_t QCWindow::OnOpenFinished(intptr_t data) {
    QCWindow* window = reinterpret_cast<QCWindow*>(data);
    // Cleared before the hooks, so that they find a window that takes input again.
    window->inTransition = 0;
    window->OnOpened();
    window->onOpened();
    return 1;
}

int32_t QCWindow::OnCloseFinished(intptr_t data) {
    QCWindow* window = reinterpret_cast<QCWindow*>(data);
    // Runs inside the tick of transitionBots. All state is reset before the hooks because they may
    // call Open again, which refuses while open is set.
    window->closed = 1;
    window->inTransition = 0;
    window->open = 0;
    window->closePending_ = false;
    // Back to the start place, so that a reopened window slides in from there.
    PlaceByFractions(*window->current, window->start.auto_x, window->start.auto_y);
    window->OnClosed();
    window->onClosed();
    // Reopened from a hook: the release waits for the next close.
    if (window->unloadPending && window->resourcesLoaded && !window->inTransition) window->ReleaseResources();
    return 1;
}

void QCWindow::StartBots() {
    // Bots of the previous opening go first, or a second opening would run each description twice.
    descriptionBots.DeleteAll();
    for (const QCPropertyMap& description : botDescriptions) {
        const std::string& type = description.GetString("type");
        if (type == "show" || type == "hide") {
            std::vector<std::string> ids;
            // Show and hide accept several controls: "3|7" makes one bot for control 3 and one for
            // control 7. The other types take a single id.
            QOR::SplitString(true, description.GetString("gui"), ids, '|');
            for (const std::string& id : ids) {
                QC_GUI_OBJECT* control = gui->root->FindById(QOR::ToInt(id));
                // A description naming no control of this window is skipped.
                if (!control) continue;
                if (type == "show")
                    descriptionBots.Add(QCBot_GuiShow::CreateFromProperties(description, control));
                else
                    descriptionBots.Add(QCBot_GuiHide::CreateFromProperties(description, control));
            }
            continue;
        }
        QC_GUI_OBJECT* control = gui->root->FindById(description.GetInt("gui"));
        if (!control) continue;
        if (type == "move") {
            descriptionBots.Add(QCBot_Move::CreateFromProperties(description, &control->transform));
        } else if (type == "move_loop") {
            descriptionBots.Add(QCBot_MoveLoop::CreateFromProperties(description, &control->transform));
        } else if (type == "animation") {
            // Only an image that has an animation gets this bot; for other controls the
            // description has no effect.
            QC_GUI_IMAGE* image = dynamic_cast<QC_GUI_IMAGE*>(control);
            if (image && image->animation)
                descriptionBots.Add(QCBot_Animation::CreateFromProperties(description, image->animation.get()));
        }
    }
}

// Empties the list in a way that also works from within its own tick. There the bot that led to
// this call is still running, so the bots are set aside in retiredBots_ instead of being deleted
// under it.
void QCWindow::ClearTransitionBots() {
    if (!tickingTransitions_) {
        transitionBots.DeleteAll();
        return;
    }
    for (QC_BASE* bot : transitionBots.bots) retiredBots_.push_back(bot);
    transitionBots.bots.clear();
    // The list's walk pointers are reset as well, so they no longer refer to bots that are about
    // to be deleted.
    transitionBots.current = nullptr;
    transitionBots.previous = nullptr;
}

void QCWindow::TickTransitionBots() {
    // Tells ClearTransitionBots that a bot may be on the call stack, from a finish record through
    // a hook to Open.
    tickingTransitions_ = true;
    transitionBots.Update();
    tickingTransitions_ = false;
    if (retiredBots_.empty()) return;
    // The tick is over and no retired bot is running any more, so they can be deleted now.
    for (QC_BASE* bot : retiredBots_) delete bot;
    retiredBots_.clear();
}
