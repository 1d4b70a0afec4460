/*
 * Shows splash pictures and then a background, logo and animation while a second thread builds the
 * game. The constructor reads the description and starts one decoding thread for each usable
 * splash; AcquirePictures turns the results into quads, Update times and fades them, and Draw
 * paints them with the current splash on top. gcLoaderThreadMain shares two values with the
 * screen, result and progress; once progress passes 99 and the splashes are over, IsDone opens the
 * fade window, whose hook ends the screen.
 */
#include "game/app/gcLoaderScreen.h"

#include <pugixml.hpp>

#include <string>

#include "engine/core/QORParse.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/core/QS_COLOR.h"
#include "engine/core/QS_VECTOR2.h"
#include "engine/graphics/QC_BOT.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QORFileSystem.h"
#include "engine/platform/QORShaderWarmUp.h"
#include "engine/platform/QS_APP_SETTINGS.h"
#include "engine/platform/QS_IMAGE.h"
#include "engine/resources/QCXmlHandle.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/gameplay/gcStartAnimation.h"

namespace {
// The top byte is the alpha, as the masks in Draw show, so this is white at alpha 0: a splash
// fading to it ends fully transparent.
constexpr uint32_t kFadedWhite = 0x00FFFFFFu;
// Pixels along each side; the plate has a single colour, so this tiny picture can be stretched
// over the screen.
constexpr int32_t kPlateSize = 2;
}  // namespace

gcLoaderScreen::gcLoaderScreen(QCWindowManager* windowManager) : windows(windowManager) {
    workerFunction = &gcLoaderThreadMain;
    LoadDescription();
}

gcLoaderScreen::~gcLoaderScreen() {
    // The worker reads this screen's progress and result: it ends before they go.
    StopWorker();
    // Splashes still being decoded are waited for and moved into the list, so the loop below
    // releases their textures too.
    TakeSplashes();
    if (plateTexture && QOR::gRenderer) QOR::gRenderer->ReleaseTexture(plateTexture);
    plateTexture = nullptr;
    for (const auto& splash : splashes)
        if (QOR::gRenderer && splash->texture != QOR::gRenderer->defaultTexture) QOR::gRenderer->ReleaseTexture(splash->texture);
    // The fades hold plain pointers to the splash quads, so they go while the quads still exist;
    // the members are destroyed after this body.
    bots.DeleteAll();
}

void gcLoaderScreen::LoadDescription() {
    const QCXmlHandle description(kDescription);
    if (!description) return;
    const pugi::xml_node root = description.Root();
    background.LoadFromXml(root.child("background"));
    logo.LoadFromXml(root.child("logo"));
    if (pugi::xml_node element = root.child("animation")) animation.LoadFromXml(element);
    const pugi::xml_node list = root.child("splashes");
    // Without the attribute the splash time stays at its default of 2.0.
    if (pugi::xml_attribute time = list.attribute("time_per_splash")) {
        // An empty text is no time at all: every splash fades at once.
        splashTime = 0.0f;
        QOR::ParseFloat(splashTime, time.value());
    }
    if (pugi::xml_attribute time = list.attribute("time_fade")) QOR::ParseFloat(fadeTime, time.value());
    if (pugi::xml_attribute colour = list.attribute("back_color")) LoadBackPlate(colour.value());
    // Comments and text between the elements are nodes too; the type test passes them over.
    for (pugi::xml_node splash = list.first_child(); splash; splash = splash.next_sibling())
        if (splash.type() == pugi::node_element) LoadSplash(splash);
}

void gcLoaderScreen::LoadBackPlate(const char* colourText) {
    if (!QOR::gRenderer) return;
    QS_COLOR colour;
    colour.Parse(colourText);
    QS_IMAGE image;
    image.width = kPlateSize;
    image.height = kPlateSize;
    // Four pixels of four bytes each, 16 bytes in the order red, green, blue, alpha.
    for (int32_t pixel = 0; pixel < kPlateSize * kPlateSize; ++pixel)
        image.rgba.insert(image.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    plateTexture = QOR::gRenderer->CreateTextureFromImage(std::move(image));
    if (!plateTexture) return;
    const QS_APP_SETTINGS& settings = *QOR::gSettings;
    backPlate.SetTextureHandle(plateTexture);
    backPlate.SetSize(static_cast<float>(settings.width), static_cast<float>(settings.height));
    if (backPlate.hotSpot >= 0 && backPlate.hotSpot <= 8) backPlate.SetHotSpot(backPlate.hotSpot, 0.0f, 0.0f);
    // The middle of the screen: for settings of 1024 by 768 the position is 512, 384.
    backPlate.transform->position = {static_cast<float>(settings.width) / 2.0f, static_cast<float>(settings.height) / 2.0f, 0.0f};
}

// An entry without a usable file is left out altogether, so it takes no time slot. The decoding
// lambda holds its own copy of the path because it can outlive this call.
void gcLoaderScreen::LoadSplash(pugi::xml_node splash) {
    // A path below the Resources folder, read from the disk itself rather than the repository.
    const std::string file = splash.child("FILE").text().get();
    if (file.empty() || !QOR::IsFile(file) || !QOR::gRenderer) return;
    PendingSplash pending;
    // A splash is as large as the screen: its decoding goes on beside the other pictures'.
    pending.texture = std::async(std::launch::async, [file] { return QOR::gRenderer->LoadTexture(file); });
    if (pugi::xml_node position = splash.child("POS")) {
        QS_VECTOR2 at;
        at.Parse(position.text().get());
        pending.position = at;
    }
    // The element's presence alone centres the splash; its content is not read.
    pending.centred = static_cast<bool>(splash.child("HOT_SPOT"));
    pendingSplashes.push_back(std::move(pending));
}

// The futures are read in file order, so the splashes keep that order whichever decoding ends
// first. The pending list is emptied afterwards, because a future gives its result once; a second
// call, as from the destructor, then finds nothing to do.
void gcLoaderScreen::TakeSplashes() {
    for (PendingSplash& pending : pendingSplashes) {
        auto quad = std::make_unique<QCQuad>();
        quad->SetTexture(pending.texture.get(), nullptr);
        if (pending.position) quad->transform->position = {pending.position->x, pending.position->y, 0.0f};
        if (pending.centred) quad->SetHotSpot(4, 0.0f, 0.0f);
        splashes.push_back(std::move(quad));
    }
    pendingSplashes.clear();
}

// To be called before the first Update: until then the splash list is empty and AllSplashesShown
// answers true (0 >= 0).
void gcLoaderScreen::AcquirePictures() {
    background.AcquireTexture();
    logo.AcquireTexture();
    animation.AcquireTexture();
    TakeSplashes();
}

// The splash and plate textures are not released here; they stay until the destructor.
void gcLoaderScreen::ReleasePictures() {
    background.ReleaseTexture();
    logo.ReleaseTexture();
    animation.ReleaseTexture();
}

bool gcLoaderScreen::Start() {
    const bool prioritySet = QC_LOADER::Start();
    gcStartAnimation(animation);
    return prioritySet;
}

// With a splash time of 2.0 and frames of 0.5, the fourth frame starts the fade and moves the
// index on. The next splash is timed from 0 while the previous one is still fading. The bots run
// before the early return and so finish the last fade as well. The windows get no updates until
// the splashes are over.
void gcLoaderScreen::Update() {
    animation.Update();
    bots.Update();
    if (!AllSplashesShown()) {
        splashElapsed += QOR::gHooks.frameTime.load(std::memory_order_relaxed);
        if (splashElapsed >= splashTime) {
            splashElapsed = 0.0f;
            FadeCurrentSplash();
            ++splashIndex;
        }
        return;
    }
    if (windows) windows->Update();
}

// The index is left to the callers, who move it on after the fade has started.
bool gcLoaderScreen::FadeCurrentSplash() {
    if (splashIndex < 0 || AllSplashesShown()) return false;
    QCQuad* splash = splashes[static_cast<size_t>(splashIndex)].get();
    bots.Add(new QC_BOT_COLOR(splash, fadeTime, 0.0f, kFadedWhite));
    return true;
}

// The index may run past the end here; AllSplashesShown compares with >= and still answers true.
void gcLoaderScreen::SkipSplash() {
    splashElapsed = 0.0f;
    FadeCurrentSplash();
    ++splashIndex;
}

void gcLoaderScreen::Draw() {
    if (AllSplashesShown() && windows) windows->Draw();
    background.Draw();
    logo.Draw();
    animation.Draw();
    // From last to first, so that splash 0 is painted on top: three splashes are drawn 2, 1, 0.
    // Faded ones are still drawn, at alpha 0.
    for (size_t i = splashes.size(); i-- > 0;) {
        QCQuad& splash = *splashes[i];
        if (plateTexture) {
            // The plate fades with its splash, so the one behind shows through.
            const uint32_t alpha = splash.quadVertices[0].colour & 0xFF000000u;
            // The plate's own colour with the splash's alpha: plate 0xFF102030 and splash alpha
            // 0x80 give 0x80102030.
            const uint32_t plate = (backPlate.quad[0].colour & 0x00FFFFFFu) | alpha;
            QOR::SetVertexColours(backPlate.quad, 4, plate);
            backPlate.Draw();
        }
        splash.Draw();
    }
    // Once the worker is done, only the clock waits on the frames until the first screen.
    if (progress > 99 && QOR::gRenderer) QOR::WarmUpNextTextureShape(*QOR::gRenderer);
}

// A refused load also reaches progress 100, so an answer of true says nothing of success; result
// does.
bool gcLoaderScreen::IsDone() {
    if (progress > 99 && AllSplashesShown() && !fadeFinished) {
        QCWindow* fade = windows ? windows->Open(kFadeWindow, false) : nullptr;
        // Without a fade window there is no hook to wait for, so the screen is done at once.
        if (!fade) return true;
        fade->onOpened = QCWindow::Hook::Of<&gcLoaderScreen::OnFadeOpened>(this);
    }
    return fadeFinished != 0;
}

void gcLoaderScreen::OnFadeOpened() {
    fadeFinished = 1;
    if (QCWindow* fade = windows->FindOpen(kFadeWindow)) {
        fade->Close(false);
        // The hook points at this screen, which may go before the window does.
        fade->onOpened = {};
    }
}

int32_t gcLoaderThreadMain(intptr_t argument) {
    auto* loader = reinterpret_cast<gcLoaderScreen*>(argument);
    gcGame* game = gcApplication::Get().core->game;
    loader->progress = 10;
    if (!game->Init()) {
        loader->result = QOR::kRefused;
        loader->progress = 100;
        // Progress was set to 100 here too, or IsDone would wait for ever.
        return QOR::kRefused;
    }
    loader->progress = 40;
    game->PrepareWindowPictures();
    loader->result = QOR::kSuccess;
    loader->progress = 100;
    return QOR::kSuccess;
}
