#pragma once
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/QORResult.h"
#include "engine/core/QS_VECTOR2.h"
#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/QCBotList.h"
#include "engine/graphics/QCQuad.h"
#include "engine/shell/QC_LOADER.h"

class QCWindowManager;
struct QS_TEXTURE;

// What the player sees while the game is built on the loading worker: splash pictures, each shown
// for a while and faded out, then a background with a logo and an animation; when the worker is
// done and every splash was shown, "Fade_Transition" opens over it and the screen is done.
class gcLoaderScreen : public QC_LOADER {
public:
    static constexpr const char* kDescription = "data/share/main/other screen_loading.xml";
    static constexpr const char* kFadeWindow = "Fade_Transition";

    // Reads screen_loading.xml (nothing is shown when it is missing) and starts decoding the
    // splashes' files; the background, logo and animation wait for AcquirePictures.
    explicit gcLoaderScreen(QCWindowManager* windows);
    ~gcLoaderScreen() override;

    // Starts the worker and the animation.
    bool Start() override;
    bool IsDone() override;
    void Draw() override;
    void Update() override;

    // The background, logo and animation, decoded while the splashes' files are; then the splashes.
    void AcquirePictures();
    void ReleasePictures();
    // Starts the current splash's fade; false once every splash has been shown.
    bool FadeCurrentSplash();
    // A key or button while loading: the current splash fades now and the next is timed.
    void SkipSplash();
    bool AllSplashesShown() const { return splashIndex >= static_cast<int32_t>(splashes.size()); }

    G_SPRITE background;
    G_SPRITE logo;
    G_ANIMATION animation;
    float fadeTime = 0.2f;
    float splashTime = 2.0f;
    G_SPRITE backPlate;
    std::vector<std::unique_ptr<QCQuad>> splashes;
    uint8_t fadeFinished = 0;
    int32_t splashIndex = 0;
    float splashElapsed = 0.0f;
    QCBotList bots;
    // The worker's result, stored before its progress reaches 100, so that a finished load is
    // never read before its outcome is known.
    std::atomic<int32_t> result{QOR::kStillActive};

private:
    // A splash whose file is being decoded on a thread of its own.
    struct PendingSplash {
        std::future<QS_TEXTURE*> texture;
        std::optional<QS_VECTOR2> position;
        bool centred = false;
    };

    void OnFadeOpened();
    void LoadDescription();
    void LoadBackPlate(const char* colourText);
    void LoadSplash(pugi::xml_node splash);
    // Waits for the splashes' pictures and makes their quads, in file order.
    void TakeSplashes();

    QCWindowManager* windows;
    QS_TEXTURE* plateTexture = nullptr;
    std::vector<PendingSplash> pendingSplashes;
};

// The loading worker: the game's build and its second stage, with the progress 10, 40 and 100.
int32_t gcLoaderThreadMain(intptr_t loader);
