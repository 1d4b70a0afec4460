#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"
#include "game/gameplay/gcBoardDecor.h"
#include "game/gameplay/GG_EFFECT_BONUS.h"
#include "game/gameplay/gcControls.h"
#include "game/gameplay/gcGameplayResource.h"
#include "game/gameplay/gcHintFlight.h"
#include "game/gameplay/gcReadEffects.h"
#include "tests/gameplay/gcGameplayTestLevel.h"

// One drawn quad by the corners of the box around its four vertices, with its texture and the
// colour of its first vertex.
struct DrawnBox {
    uint32_t texture;
    float left, top, right, bottom;
    uint32_t colour;

    float CentreX() const { return (left + right) * 0.5f; }
    float CentreY() const { return (top + bottom) * 0.5f; }
};

inline std::vector<DrawnBox> RecordedBoxes(const QCRecordingDevice& device) {
    std::vector<DrawnBox> boxes;
    for (const QCRecordingDevice::Batch& batch : device.batches) {
        for (size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
            const QS_VERTEX* v = &batch.vertices[i];
            DrawnBox box{batch.texture, v[0].x, v[0].y, v[0].x, v[0].y, v[0].colour};
            for (int k = 1; k < 4; ++k) {
                box.left = std::min(box.left, v[k].x), box.right = std::max(box.right, v[k].x);
                box.top = std::min(box.top, v[k].y), box.bottom = std::max(box.bottom, v[k].y);
            }
            boxes.push_back(box);
        }
    }
    return boxes;
}

inline std::vector<DrawnBox> BoxesWith(const std::vector<DrawnBox>& boxes, uint32_t texture) {
    std::vector<DrawnBox> found;
    for (const DrawnBox& box : boxes)
        if (box.texture == texture) found.push_back(box);
    return found;
}

// The fixture level with its decorations and controls, loaded from the fixture resources as the
// gameplay loads them; members in the gameplay's order, so the listeners register as there.
// Without an engine the pictures live on the recording device.
struct BoardLevel {
    explicit BoardLevel(bool useEngine = false, const std::map<std::string, std::string>& files = {})
        : pictures(useEngine, files) {
        services.settings = &pictures.gameplay;
        controls.SetServices(services);
    }

    // The effects once, as at start-up, then the level and its decorations.
    bool Load(const std::string& file = "decor_10x10.xml") {
        {
            gcGameplayResource effects(&pictures.gameplay, "effects");
            gcReadEffects(effects.Root(), t.settings, hint, bonus, &pictures.fonts, nullptr);
        }
        return t.Load(file) && decor.Load(&pictures.gameplay, &pictures.fonts);
    }

    void Acquire() {
        t.settings.AcquireResources();
        decor.AcquireResources();
        controls.AcquireResources();
        t.process.AcquireResources(&pictures.fonts);
    }

    // The level as the gameplay draws it.
    void Draw() {
        decor.DrawBlocks();
        decor.DrawPanels();
        t.process.Draw();
        decor.Draw();
        controls.Draw();
    }

    // One frame on the recording device, presented even when it repeats the last one.
    std::vector<DrawnBox> Drawn() {
        pictures.device->batches.clear();
        pictures.renderer->RedrawNextFrame();
        EXPECT_EQ(pictures.renderer->BeginFrame(), 1);
        Draw();
        pictures.renderer->EndFrame();
        return RecordedBoxes(*pictures.device);
    }

    uint32_t Handle(const std::string& picture) const { return pictures.Handle(picture); }

    FixturePictures pictures;
    TestLevel t;
    gcBoardDecor decor{&t.settings, t.dispatcher};
    gcControlServices services;
    gcControls controls{nullptr, nullptr, t.dispatcher};
    gcHintFlight hint;
    GG_EFFECT_BONUS bonus;
};
