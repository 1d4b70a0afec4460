/*
 * Drives the renderer's texture calls against a recording device, so that the renderer's own table
 * can be compared with what the device really holds. A texture made on the test's main thread gets
 * its device handle at once. One made on another thread enters the table at once but keeps handle
 * 0 until the main thread runs BeginFrame, and a release from another thread likewise leaves the
 * device texture alive until then. That is why several tests run an empty frame before they look
 * at the device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"

namespace {
// A file that cannot be opened gives an empty vector, not an error, so a missing fixture shows up
// only in the checks that follow.
std::vector<char> ReadFixture(const std::string& name) {
    std::ifstream file(std::string(QOR_FIXTURES_DIR) + "/platform/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class RendererTextures : public testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<QCRecordingDevice>();
        // Taken before the move, which leaves owned empty. The renderer owns the device from then
        // on; this pointer only looks at it.
        device = owned.get();
        ASSERT_EQ(renderer.InitDevice(0.1f, 0.0f, std::move(owned)), 1);
    }

    // Asks the device, not the renderer's table: the two differ while an upload or a release waits
    // for the main thread.
    bool Live(uint32_t handle) const {
        return std::find(device->liveTextures.begin(), device->liveTextures.end(), handle) !=
               device->liveTextures.end();
    }

    QCRecordingDevice* device = nullptr;
    QCRenderer renderer;
};

TEST_F(RendererTextures, TheDefaultTextureIsInTheTableAndNeverReleasedByTheCheckedCall) {
    QS_TEXTURE* fallback = renderer.defaultTexture;
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(renderer.HasTexture(fallback));
    EXPECT_EQ(renderer.ReleaseTextureChecked(fallback), -1);
    EXPECT_TRUE(renderer.HasTexture(fallback));
    EXPECT_TRUE(Live(fallback->handle));
}

TEST_F(RendererTextures, ReleaseResults) {
    QS_TEXTURE* texture = renderer.CreateTexture(8, 4);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 8);
    EXPECT_EQ(texture->height, 4);
    // Copied out so that the check after the release need not read through the released texture.
    const uint32_t handle = texture->handle;
    EXPECT_TRUE(Live(handle));
    // The new texture and the default one, which counts too.
    EXPECT_EQ(renderer.TextureCount(), 2u);
    EXPECT_EQ(renderer.ReleaseTextureChecked(texture), 1);
    EXPECT_FALSE(Live(handle));
    EXPECT_EQ(renderer.TextureCount(), 1u);

    // Never entered in the table, so the checked call answers -1 and the plain one false, as both
    // do for null.
    QS_TEXTURE stranger;
    EXPECT_EQ(renderer.ReleaseTextureChecked(&stranger), -1);
    EXPECT_EQ(renderer.ReleaseTextureChecked(nullptr), -1);
    EXPECT_FALSE(renderer.ReleaseTexture(nullptr));
    EXPECT_FALSE(renderer.ReleaseTexture(&stranger));
}

TEST_F(RendererTextures, BlankTexturesOfImpossibleSizesAreRefused) {
    // Each call pairs one good side, 16, with one bad side, so the bad one alone must cause the
    // refusal.
    EXPECT_EQ(renderer.CreateTexture(0, 16), nullptr);
    EXPECT_EQ(renderer.CreateTexture(16, -1), nullptr);
    EXPECT_EQ(renderer.CreateTexture(100000, 16), nullptr);
}

TEST_F(RendererTextures, PicturesLoadWithTheirOwnSize) {
    QS_TEXTURE* fromFile = renderer.LoadTexture(std::string(QOR_FIXTURES_DIR) + "/platform/quadrants.png");
    // A failed load gives the default texture, not null, so this comparison is what tells success.
    ASSERT_NE(fromFile, renderer.defaultTexture);
    EXPECT_EQ(fromFile->width, 4);
    EXPECT_EQ(fromFile->height, 4);
    const std::vector<char> bytes = ReadFixture("quadrants.png");
    QS_TEXTURE* fromMemory = renderer.LoadTextureFromMemory(bytes.data(), bytes.size());
    ASSERT_NE(fromMemory, renderer.defaultTexture);
    EXPECT_EQ(fromMemory->width, 4);
    EXPECT_NE(fromMemory, fromFile);
}

// Only a picture whose every texel is white goes to the device as its alphas, made on either thread.
TEST_F(RendererTextures, APictureOfWhiteTexelsGoesToTheDeviceAsItsAlphas) {
    struct Case {
        const char* name;
        std::vector<uint8_t> rgba;
        bool whiteAlpha;
    };
    // Each picture is 2 by 2 texels of four bytes, 16 in all, alpha last. In the second case only
    // the red of texel two is off, 254 for 255; in the third that texel has alpha 0, yet its blue
    // of 0 still counts.
    const std::vector<Case> cases = {
        {"white, each alpha", {255, 255, 255, 0, 255, 255, 255, 128, 255, 255, 255, 255, 255, 255, 255, 7}, true},
        {"one red texel short of white", {255, 255, 255, 0, 254, 255, 255, 128, 255, 255, 255, 255, 255, 255, 255, 7}, false},
        {"a blue texel, though transparent", {255, 255, 255, 9, 255, 255, 0, 0, 255, 255, 255, 255, 255, 255, 255, 7}, false},
        {"black", std::vector<uint8_t>(16, 0), false},
    };
    for (const bool onWorker : {false, true}) {
        for (const Case& c : cases) {
            QS_IMAGE image;
            image.width = image.height = 2;
            image.rgba = c.rgba;
            QS_TEXTURE* texture = nullptr;
            if (onWorker)
                std::thread([&] { texture = renderer.CreateTextureFromImage(image); }).join();
            else
                texture = renderer.CreateTextureFromImage(image);
            ASSERT_NE(texture, nullptr) << c.name;
            // The handle read below is 0 for a texture made on the worker until this frame uploads
            // it.
            ASSERT_EQ(renderer.BeginFrame(), 1);
            renderer.EndFrame();
            const bool heldAsAlphas = std::count(device->whiteAlphaTextures.begin(), device->whiteAlphaTextures.end(),
                                                 texture->handle) == 1;
            EXPECT_EQ(texture->whiteAlpha, c.whiteAlpha) << c.name << (onWorker ? ", on the worker" : "");
            EXPECT_EQ(heldAsAlphas, c.whiteAlpha) << c.name << (onWorker ? ", on the worker" : "");
        }
    }
    QS_TEXTURE* blank = renderer.CreateTexture(4, 4);
    EXPECT_FALSE(blank->whiteAlpha);
}

TEST_F(RendererTextures, MissingOrBrokenPicturesGiveTheDefaultTexture) {
    const size_t count = renderer.TextureCount();
    EXPECT_EQ(renderer.LoadTexture(""), renderer.defaultTexture);
    EXPECT_EQ(renderer.LoadTexture("/no/such/picture.png"), renderer.defaultTexture);
    EXPECT_EQ(renderer.LoadTexture(std::string(QOR_FIXTURES_DIR) + "/platform/corrupt.png"), renderer.defaultTexture);
    const std::vector<char> corrupt = ReadFixture("corrupt.png");
    EXPECT_EQ(renderer.LoadTextureFromMemory(corrupt.data(), corrupt.size()), renderer.defaultTexture);
    const std::vector<char> good = ReadFixture("quadrants.png");
    // Valid at its start but cut in half: a partly decoded picture must not become a texture.
    EXPECT_EQ(renderer.LoadTextureFromMemory(good.data(), good.size() / 2), renderer.defaultTexture);
    EXPECT_EQ(renderer.LoadTextureFromMemory(nullptr, 10), renderer.defaultTexture);
    EXPECT_EQ(renderer.LoadTextureFromMemory(good.data(), 0), renderer.defaultTexture);
    EXPECT_EQ(renderer.TextureCount(), count);
}

TEST_F(RendererTextures, WithoutADefaultTextureAFailedLoadGivesNone) {
    // Never given a device, so it has no default texture to fall back on.
    QCRenderer bare;
    EXPECT_EQ(bare.LoadTexture("/no/such/picture.png"), nullptr);
}

TEST_F(RendererTextures, ReleasingTheBoundTextureFlushesItsBatchFirst) {
    QS_TEXTURE* texture = renderer.CreateTexture(4, 4);
    ASSERT_EQ(renderer.BeginFrame(), 1);
    const QS_VERTEX quad[4] = {};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    const uint32_t word = 0x2432;
    renderer.Draw(quad, texture, &word, 4, indices, 6);
    const uint32_t handle = texture->handle;
    EXPECT_TRUE(renderer.ReleaseTexture(texture));
    // Checked before EndFrame, which could otherwise submit the batch itself and hide a release
    // that did not flush.
    ASSERT_EQ(device->batches.size(), 1u);
    EXPECT_EQ(device->batches[0].texture, handle);
    EXPECT_EQ(renderer.currentTexture, nullptr);
    renderer.EndFrame();
}

TEST_F(RendererTextures, TheWorkerDecodesAndTheMainThreadUploadsAndReleases) {
    const std::vector<char> bytes = ReadFixture("quadrants.png");
    QS_TEXTURE* created = nullptr;
    QS_TEXTURE* blank = nullptr;
    std::thread worker([&] {
        created = renderer.LoadTextureFromMemory(bytes.data(), bytes.size());
        blank = renderer.CreateTexture(32, 16);
    });
    worker.join();
    ASSERT_NE(created, nullptr);
    ASSERT_NE(created, renderer.defaultTexture);
    // The size is known at once; the device has not seen the texture yet.
    EXPECT_EQ(created->width, 4);
    EXPECT_EQ(blank->width, 32);
    EXPECT_EQ(created->handle, 0u);
    EXPECT_TRUE(renderer.HasTexture(created));
    const size_t liveBefore = device->liveTextures.size();
    ASSERT_EQ(renderer.BeginFrame(), 1);
    renderer.EndFrame();
    EXPECT_NE(created->handle, 0u);
    EXPECT_NE(blank->handle, 0u);
    EXPECT_EQ(device->liveTextures.size(), liveBefore + 2);

    const uint32_t handle = created->handle;
    std::thread releaser([&] {
        EXPECT_TRUE(renderer.ReleaseTexture(created));
        EXPECT_EQ(renderer.ReleaseTextureChecked(blank), 1);
    });
    releaser.join();
    EXPECT_FALSE(renderer.HasTexture(blank));
    // Off the main thread, a release empties the table entry at once, but the device texture stays
    // until the next frame.
    EXPECT_TRUE(Live(handle));
    ASSERT_EQ(renderer.BeginFrame(), 1);
    renderer.EndFrame();
    EXPECT_FALSE(Live(handle));
    EXPECT_EQ(device->liveTextures.size(), liveBefore);
}

TEST_F(RendererTextures, ATextureReleasedBeforeItsUploadNeverReachesTheDevice) {
    const size_t liveBefore = device->liveTextures.size();
    std::thread worker([&] {
        QS_TEXTURE* texture = renderer.CreateTexture(8, 8);
        // Released while its upload is still waiting, so the next frame must find nothing to
        // create.
        EXPECT_TRUE(renderer.ReleaseTexture(texture));
    });
    worker.join();
    ASSERT_EQ(renderer.BeginFrame(), 1);
    renderer.EndFrame();
    EXPECT_EQ(device->liveTextures.size(), liveBefore);
    EXPECT_EQ(renderer.TextureCount(), 1u);
}
// The device hook runs in the middle of an upload and has a second thread create a texture. If the
// upload held the table's lock, that thread would block, the wait would time out and madeMeanwhile
// would stay false.
TEST_F(RendererTextures, TheWorkerGoesOnMakingTexturesWhileTheMainThreadUploads) {
    std::thread first([&] { renderer.CreateTexture(8, 8); });
    first.join();
    std::promise<void> made;
    std::future<void> madeSoon = made.get_future();
    std::thread second;
    bool madeMeanwhile = false;
    bool asked = false;
    device->onCreateTexture = [&](int32_t, int32_t) {
        // The exchange returns the old value, so only the first upload goes on. A second pass
        // would assign over a running thread, which ends the process.
        if (std::exchange(asked, true)) return;
        second = std::thread([&] {
            renderer.CreateTexture(4, 4);
            made.set_value();
        });
        // A bounded wait, not a join: if the upload does block the second thread, joining here
        // would hang for good.
        madeMeanwhile = madeSoon.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    };
    // EXPECT and not ASSERT, since returning early would destroy a thread not yet joined and end
    // the process.
    EXPECT_EQ(renderer.BeginFrame(), 1);
    renderer.EndFrame();
    second.join();
    EXPECT_TRUE(madeMeanwhile) << "the upload held the texture table";
    // The one made meanwhile is uploaded with the next frame.
    const size_t liveBefore = device->liveTextures.size();
    // The hook is still set, but asked is now true, so it returns at once.
    ASSERT_EQ(renderer.BeginFrame(), 1);
    renderer.EndFrame();
    EXPECT_EQ(device->liveTextures.size(), liveBefore + 1);
}
}  // namespace
