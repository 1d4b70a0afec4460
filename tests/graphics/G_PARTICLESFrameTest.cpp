#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/G_PARTICLES.h"
#include "tests/support/QCPictureScreen.h"

namespace {
using QOR::Test::kBackground;
using QOR::Test::NearARGB;
using ParticleScreen = QCPictureScreen;

struct Blend {
    const char* multiply;
    uint32_t inked;  // a red spark over the background
};

// Three still sparks, 8 pixels wide, emitted one per update at three places: the window's centre
// (the description's area of radius 0), then where the owner moves the area to.
TEST_F(ParticleScreen, SparksShowWhereTheyWereEmittedUntilTheirLifeRunsOut) {
    const std::pair<int, int> places[3] = {{512, 384}, {300, 200}, {700, 600}};
    for (const Blend& blend : {Blend{"1", 0xFFFF4444}, Blend{"0", 0xFFFF0000}}) {
        SCOPED_TRACE(std::string("multiply ") + blend.multiply);
        const std::string xml =
            std::string("<particles_follow texture='graphics spark.png' multiply='") + blend.multiply +
            "' frequency='1000' gravity='0 0' area='0'><lifetime>1</lifetime><velocity>0 0</velocity>"
            "<startSize>8</startSize><endSize>8</endSize><startColor>FFFF0000</startColor>"
            "<averColor>FFFF0000</averColor><endColor>FFFF0000</endColor></particles_follow>";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml.c_str()));
        G_PARTICLES sparks;
        sparks.LoadFromXml(doc.first_child());
        sparks.AcquireTexture();
        ASSERT_EQ(References("graphics spark.png"), 1);
        QC_PARTICLE_SYSTEM& system = sparks.system;
        ASSERT_EQ(system.areaX0, 512.0f);
        ASSERT_EQ(system.areaY0, 384.0f);
        system.StartEmission(0);  // the first spark at once
        int next = 1;
        update = [&] {
            if (next < 3) {
                system.areaX0 = static_cast<float>(places[next].first);
                system.areaY0 = static_cast<float>(places[next].second);
                ++next;
            } else {
                system.emitting = 0;
            }
            system.Update();
        };
        draw = [&] { system.Draw(); };
        Frames(3, 125);
        EXPECT_EQ(system.liveCount, 3);
        for (auto [x, y] : places) {
            for (auto [dx, dy] : {std::pair{0, 0}, {-3, -3}, {2, 2}, {-3, 2}, {2, -3}})
                EXPECT_TRUE(NearARGB(frame.PixelARGB(x + dx, y + dy), blend.inked)) << x + dx << ", " << y + dy;
            for (auto [dx, dy] : {std::pair{-6, 0}, {6, 0}, {0, -6}, {0, 6}})
                EXPECT_EQ(frame.PixelARGB(x + dx, y + dy), kBackground) << x + dx << ", " << y + dy;
        }
        EXPECT_EQ(frame.PixelARGB(400, 300), kBackground);

        // A life of 1 s at 125 ms a frame: a spark's life falls below 0 in its ninth update, it is
        // drawn once more and freed in the tenth. The last one was born in the second update.
        Frames(8, 125);
        EXPECT_EQ(system.liveCount, 1);
        EXPECT_TRUE(NearARGB(frame.PixelARGB(700, 600), blend.inked));
        EXPECT_EQ(frame.PixelARGB(512, 384), kBackground);
        Frames(1, 125);
        EXPECT_EQ(system.liveCount, 0);
        for (auto [x, y] : places) EXPECT_EQ(frame.PixelARGB(x, y), kBackground) << x << ", " << y;
        update = nullptr;
        draw = nullptr;
    }
    EXPECT_EQ(References("graphics spark.png"), 0);
}
}  // namespace
