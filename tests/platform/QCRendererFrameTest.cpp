#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/QOREngine.h"
#include "engine/platform/QCGLDevice.h"
#include "engine/platform/QCRenderer.h"

namespace {
// A window of its own with the attributes the application window asks for.
class RendererFrame : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window = SDL_CreateWindow("renderer test", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = std::make_unique<QCRenderer>();
        ASSERT_EQ(renderer->InitDevice(0.1f, 0.0f, std::make_unique<QCGLDevice>(window)), 1);
    }
    void TearDown() override {
        renderer.reset();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<QCRenderer> renderer;
};

TEST_F(RendererFrame, EmptyFrameIsTheClearColour) {
    EXPECT_EQ(QOR::gRenderer, renderer.get());
    ASSERT_EQ(renderer->BeginFrame(), 1);
    QS_IMAGE frame;
    ASSERT_TRUE(renderer->ReadBackBuffer(frame));
    EXPECT_EQ(frame.width, 1024);
    EXPECT_EQ(frame.height, 768);
    EXPECT_EQ(frame.PixelARGB(0, 0), 0xff444444u);
    EXPECT_EQ(frame.PixelARGB(1023, 767), 0xff444444u);
    EXPECT_EQ(renderer->EndFrame(), 0);
}

TEST_F(RendererFrame, FrameResultCodes) {
    EXPECT_EQ(renderer->EndFrame(), -1);
    ASSERT_EQ(renderer->BeginFrame(), 1);
    EXPECT_EQ(renderer->BeginFrame(), -1);
    EXPECT_EQ(renderer->EndFrame(), 0);
    EXPECT_EQ(renderer->EndFrame(), -1);
}
}  // namespace
